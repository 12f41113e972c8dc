#pragma once

#include "support/SimDevice.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mrd::test {

// An MRD-781 card dispenser on the other end of the line, at its own address ("15" unless told).
// It answers only frames to that address: ACK 06 and the address to each (NAK 15 and the address
// when the check byte is wrong); to AP the acknowledgement and the status frame together, ten
// bytes. A DC makes the next status replies show '1' (dispensing), '2' (waiting for the card to
// be taken) and then its outcome, '3' unless told otherwise, which stays until the next DC or RS;
// RS shows '0' again. The host's answers (06 and the address) are counted. Misbehaves on request,
// per command:
//
//     SimMrd781 unit;
//     unit.on("DC").nak();              // DC refused
//     unit.on("AP").replyLength(9);     // AP: the reply one byte short
//     unit.setOutcome('4');             // the next dispenses fail
//     unit.setStatus('0', '2');         // idle with an empty stacker
class SimMrd781 final : public SimDevice {
public:
    explicit SimMrd781(std::string address = "15") : address_(std::move(address)) {}

    class Rule {
    public:
        Rule& silent();                                   // no answer at all
        Rule& nak();                                      // 15 instead of 06
        Rule& fromAddress(std::string address);           // answered as another unit
        Rule& replyLength(std::size_t length);            // cut or padded with 00 to this length
        Rule& answerAfter(std::chrono::milliseconds delay);

    private:
        friend class SimMrd781;
        bool silent_ = false;
        bool nak_ = false;
        std::optional<std::string> from_;
        std::optional<std::size_t> length_;
        std::chrono::milliseconds delay_{5};
    };

    // The rule for one command, e.g. "AP" or "B3" (the address not included).
    Rule& on(const std::string& command) { return rules_[command]; }

    void setStatus(char dispense, char stacker);
    char dispenseState() const { return dispense_; }
    // The dispense state a DC ends in.
    void setOutcome(char outcome) { outcome_ = outcome; }

    std::vector<Transmission> receive(std::span<const std::uint8_t> bytes) override;

    // The command texts of the frames received (address and command), in order.
    const std::vector<std::string>& commands() const { return commands_; }
    // The host's answers to status replies, each as it came.
    const std::vector<Bytes>& answers() const { return answers_; }

private:
    std::vector<Transmission> answerFrame(const Bytes& frame);
    char statusNow();

    std::string address_;
    std::map<std::string, Rule> rules_;
    Bytes buffer_;
    std::vector<std::string> commands_;
    std::vector<Bytes> answers_;
    char dispense_ = '0';
    char stacker_ = '0';
    char outcome_ = '3';
    std::vector<char> coming_;  // dispense states the next status replies show, in order
};

}  // namespace mrd::test
