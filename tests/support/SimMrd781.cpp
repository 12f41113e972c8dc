/*
 * Simulates the addressed MRD-781 dispenser. receive reuses SimMrd762::readHostBytes with a lead
 * reader that collects the host's three-byte answers, and answerFrame replies to frames for this
 * unit's address. A DC queues the dispense states that the following AP replies show one by one
 * through statusNow.
 */
#include "support/SimMrd781.h"

#include "support/SimMrd762.h"

#include "link/CommandFrame.h"

#include <algorithm>

namespace mrd::test {

namespace {

constexpr std::uint8_t NAK = 0x15;
constexpr std::size_t kAnswerLength = 3;

}  // namespace

SimMrd781::Rule& SimMrd781::Rule::silent()
{
    silent_ = true;
    return *this;
}

SimMrd781::Rule& SimMrd781::Rule::nak()
{
    nak_ = true;
    return *this;
}

SimMrd781::Rule& SimMrd781::Rule::fromAddress(std::string address)
{
    from_ = std::move(address);
    return *this;
}

SimMrd781::Rule& SimMrd781::Rule::replyLength(std::size_t length)
{
    length_ = length;
    return *this;
}

SimMrd781::Rule& SimMrd781::Rule::answerAfter(std::chrono::milliseconds delay)
{
    delay_ = delay;
    return *this;
}

void SimMrd781::setStatus(char dispense, char stacker)
{
    dispense_ = dispense;
    stacker_ = stacker;
    coming_.clear();
}

std::vector<Transmission> SimMrd781::receive(std::span<const std::uint8_t> bytes)
{
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    const auto answer = [this](Bytes& buffer, std::vector<Transmission>&) {
        if (buffer.front() != ACK)
            return SimMrd762::Lead::NotMine;
        // A host answer is ACK plus two more bytes; while fewer are buffered, it is still coming.
        if (buffer.size() < kAnswerLength)
            return SimMrd762::Lead::Coming;
        answers_.emplace_back(buffer.begin(), buffer.begin() + kAnswerLength);
        buffer.erase(buffer.begin(), buffer.begin() + kAnswerLength);
        return SimMrd762::Lead::Taken;
    };
    return SimMrd762::readHostBytes(buffer_, answer,
                                    [this](const Bytes& frame) { return answerFrame(frame); });
}

std::vector<Transmission> SimMrd781::answerFrame(const Bytes& frame)
{
    const std::string text(frame.begin() + 1, frame.end() - 2);
    commands_.push_back(text);
    // Frames for other addresses are recorded but never answered.
    if (!text.starts_with(address_))
        return {};
    const std::string command = text.substr(address_.size());
    const Rule& rule = rules_[command];
    if (rule.silent_)
        return {};
    std::uint8_t bcc = 0;
    for (std::size_t i = 0; i + 1 < frame.size(); ++i)
        bcc ^= frame[i];
    // A refusal sends NAK and the address but changes no state.
    const bool refused = rule.nak_ || bcc != frame.back();
    const std::string from = rule.from_.value_or(address_);
    Bytes reply{refused ? NAK : ACK};
    reply.insert(reply.end(), from.begin(), from.end());
    if (!refused) {
        if (command == "AP") {
            // With a two-character address this makes ten bytes in all: ACK and the address, then
            // STX, the address, the dispense and stacker characters, ETX and the check byte.
            const Bytes status = SimMrd762::frameFor(from + std::string{statusNow(), stacker_});
            reply.insert(reply.end(), status.begin(), status.end());
        } else if (command == "DC") {
            coming_ = {'1', '2', outcome_};
        } else if (command == "RS") {
            setStatus('0', stacker_);
        }
    }
    // The length override applies to NAK replies too. A shorter length cuts the reply, and a
    // longer one pads it with zero bytes.
    if (rule.length_)
        reply.resize(*rule.length_, 0x00);
    return {{rule.delay_, reply}};
}

char SimMrd781::statusNow()
{
    // Each status reply takes the next queued state, and the last one, the DC outcome, stays once
    // the queue is empty. Example: after a DC the APs show 1, 2, 3, 3.
    if (!coming_.empty()) {
        dispense_ = coming_.front();
        coming_.erase(coming_.begin());
    }
    return dispense_;
}

}  // namespace mrd::test
