#pragma once

#include "support/SimDevice.h"

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mrd::test {

// An MRD-762 card dispenser on the other end of the line. It acknowledges every frame with ACK 06
// (NAK 15 when the check byte is wrong) and carries the command out at the host's ENQ: AP and RF
// answer with the status reply of their unit's state ("SF" and four or three characters); DC, FC,
// CP and RS change that state, a dispense or capture showing busy for the next status reply
// first; a dispensed card stays at the door until a CP. SI answers with the two door bytes, which
// "IN" and two digits set. Misbehaves on request, per command text:
//
//     SimMrd762 unit;
//     unit.setStatus({'0', '0', '0', '1'});       // a card at the door
//     unit.on("AP").replyCut(5);                  // AP: only five bytes of the reply
//     unit.on("DC").silent();                     // DC: no answer at all
//     unit.dispenseErrorAt(3);                    // the third dispense ends in an error
class SimMrd762 final : public SimDevice {
public:
    struct Status {
        char bin = '0';
        char operation = '0';
        char stacker = '0';
        char position = '0';
    };

    class Rule {
    public:
        Rule& silent();                                   // no answer at all
        Rule& nak();                                      // 15 instead of ACK
        Rule& ackBytes(Bytes bytes);                      // any first answer, e.g. 06 and more
        Rule& ackAfter(std::chrono::milliseconds delay);  // the ACK late
        Rule& replyCut(std::size_t count);                // only the first `count` reply bytes
        Rule& replyExtra(Bytes bytes);                    // more bytes after the check byte
        Rule& marker(char first, char second);            // in place of "SF"
        Rule& rawReply(Bytes bytes);                      // exactly these bytes after the ENQ
        Rule& replyAfter(std::chrono::milliseconds delay);

    private:
        friend class SimMrd762;
        bool silent_ = false;
        Bytes ack_{0x06};
        std::chrono::milliseconds ackDelay_{1};
        std::optional<std::size_t> cutAt_;
        Bytes extra_;
        std::string marker_ = "SF";
        std::optional<Bytes> raw_;
        std::chrono::milliseconds replyDelay_{20};
    };

    // The rule for one command text, e.g. "AP" or "FC4".
    Rule& on(const std::string& command);

    void setStatus(Status status);
    const Status& status() const { return status_; }
    // How many status replies show a dispense or capture as busy before its outcome (1 unless set).
    void setBusyReplies(int count) { busyReplies_ = count; }
    // The n-th dispense (DC or FC, counted from the first the unit received) or the n-th capture
    // ends in its error status, the card where it was, until a reset.
    void dispenseErrorAt(int n) { dispenseErrorAt_ = n; }
    void captureErrorAt(int n) { captureErrorAt_ = n; }
    // The door bytes of the SI reply: '0' '0' until a door command sets them.
    const std::array<std::uint8_t, 2>& door() const { return door_; }

    std::vector<Transmission> receive(std::span<const std::uint8_t> bytes) override;

    // The command texts of the frames received, in order.
    const std::vector<std::string>& commands() const { return commands_; }
    int enqCount() const { return enqs_; }

    // A frame as the dispenser sends it: STX, the text, ETX, XOR check byte.
    static Bytes frameFor(std::string_view text);
    // Takes the host's frame from the front of `buffer`, which begins with STX: the frame is
    // complete with the byte after its ETX. Nothing while it is still coming.
    static std::optional<Bytes> takeFrame(Bytes& buffer);

    // What a unit's handshake makes of the byte that leads the host's bytes.
    enum class Lead {
        NotMine,  // no handshake byte: a frame's STX, or a stray byte to drop
        Taken,    // taken from the buffer
        Coming,   // a handshake answer not yet whole: wait for more
    };
    using LeadReader = std::function<Lead(Bytes& buffer, std::vector<Transmission>& out)>;
    using FrameReader = std::function<std::vector<Transmission>(const Bytes& frame)>;
    // Reads the host's bytes at the front of `buffer` in order, as both dispensers do, until they
    // run out or a piece is still coming: `lead` sees the buffer first at each step and takes from
    // its front the handshake bytes it knows (ENQ, an acknowledgement), adding to `out` what they
    // call for; any other byte before an STX is dropped; each whole frame goes to `frame`, whose
    // answer is added. Returns everything added.
    static std::vector<Transmission> readHostBytes(Bytes& buffer, const LeadReader& lead,
                                                   const FrameReader& frame);

private:
    std::vector<Transmission> answerFrame(const Bytes& frame);
    std::vector<Transmission> carryOut(const std::string& command);
    void startOperation(char busyOperation, Status outcome);
    Status statusNow();

    std::map<std::string, Rule> rules_;
    Bytes buffer_;
    std::optional<std::string> awaitingEnq_;
    std::vector<std::string> commands_;
    int enqs_ = 0;

    Status status_;
    int busyReplies_ = 1;
    int busyLeft_ = 0;
    char busyOperation_ = '0';
    std::optional<Status> outcome_;
    int dispenses_ = 0;
    int captures_ = 0;
    int dispenseErrorAt_ = 0;
    int captureErrorAt_ = 0;
    std::array<std::uint8_t, 2> door_{'0', '0'};
};

}  // namespace mrd::test
