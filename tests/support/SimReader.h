#pragma once

#include "support/SimDevice.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace mrd::test {

// A reader on the other end of the line: ACK 06 to each frame it knows, the reply frame after the
// ENQ, from a table of command text -> reply text that each test sets; misbehaves on request.
//
//     SimReader reader;
//     reader.on({0x31, 0x30}).reply("P0Y");      // status: card inside
//     reader.on({0x30, 0x30}).silent();          // reset: no answer at all
//
// A frame whose text is in no rule gets no answer.
class SimReader final : public SimDevice {
public:
    class Rule {
    public:
        // The reply text; the frame around it (STX, LEN, ETX, check byte) is built here.
        Rule& reply(std::string_view text);
        Rule& reply(Bytes text);
        // Exactly these bytes after the ENQ, no frame built around them.
        Rule& rawReply(Bytes bytes);
        Rule& silent();                                  // no answer at all
        Rule& nak();                                     // 15 instead of ACK
        Rule& ackBytes(Bytes bytes);                     // any first answer, e.g. 06 and more
        Rule& ackAfter(std::chrono::milliseconds delay); // ACK late
        Rule& noHeader();                                // ACK, then nothing after the ENQ
        Rule& headerOnly(std::size_t count = 3);         // only the first `count` reply bytes
        Rule& partialBody(std::size_t bodyBytes);        // header and part of the body
        Rule& wrongCheckByte();
        Rule& extraAfterCheckByte(Bytes bytes);          // more bytes in the same burst
        Rule& replyAfter(std::chrono::milliseconds delay);  // the reply, late after the ENQ
        // The reply in two bursts: the first `count` bytes, the rest `delay` later.
        Rule& splitReply(std::size_t count, std::chrono::milliseconds delay);

    private:
        friend class SimReader;
        std::optional<Bytes> reply_;
        bool raw_ = false;
        bool silent_ = false;
        Bytes ack_{0x06};
        std::chrono::milliseconds ackDelay_{1};
        std::chrono::milliseconds replyDelay_{2};
        std::optional<std::size_t> cutAt_;  // send only this many reply bytes
        bool wrongCheck_ = false;
        Bytes extra_;
        std::optional<std::size_t> splitAt_;
        std::chrono::milliseconds splitDelay_{0};
    };

    Rule& on(Bytes commandText);
    // What the reader sends when the host answers an ENQ of its own with ACK (the MRD-617's
    // upload of a swiped card); the ENQ itself is bytes a test injects into the port. Until set,
    // an ACK gets no answer.
    Rule& upload();

    std::vector<Transmission> receive(std::span<const std::uint8_t> bytes) override;

    // The texts of the frames received, in order.
    const std::vector<Bytes>& commands() const { return commands_; }
    int enqCount() const { return enqs_; }

    // The full reply frame for a text: STX, LEN, text, ETX, XOR check byte.
    static Bytes frameFor(const Bytes& text);

private:
    std::vector<Transmission> answerFrame(const Bytes& text);
    std::vector<Transmission> answerEnq();
    static std::vector<Transmission> replyBy(const Rule& rule);

    std::map<Bytes, Rule> rules_;
    Bytes buffer_;
    const Rule* awaitingEnq_ = nullptr;
    std::optional<Rule> upload_;
    std::vector<Bytes> commands_;
    int enqs_ = 0;
};

}  // namespace mrd::test
