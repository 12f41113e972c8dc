/*
 * Simulates the MRD-762 dispenser's side of the line. receive buffers the host's bytes, and
 * readHostBytes splits them into ENQs, stray bytes and whole frames. answerFrame answers each
 * frame and arms its command, and the next ENQ makes carryOut perform it and build the reply.
 * Dispense and capture outcomes are held back by startOperation and released by statusNow after
 * the busy replies.
 */
#include "support/SimMrd762.h"

#include "link/CommandFrame.h"

#include <algorithm>

namespace mrd::test {

namespace {

constexpr std::uint8_t NAK = 0x15;

// Where each FC digit leaves the card: the card-position character the unit reports after it.
char positionAfterFc(char digit)
{
    switch (digit) {
    case '4':  // to the door
    case '3':  // leaving sensor 2
        return '1';
    case '7':  // stop at sensor 1
        return '3';
    case '2':  // leaving sensor 3
        return '2';
    case '6':  // stop at sensor 2
    case '1':  // stop at sensor 3
        return '6';
    default:  // out of the door
        return '0';
    }
}

}  // namespace

SimMrd762::Rule& SimMrd762::Rule::silent()
{
    silent_ = true;
    return *this;
}

SimMrd762::Rule& SimMrd762::Rule::nak()
{
    return ackBytes({NAK});
}

SimMrd762::Rule& SimMrd762::Rule::ackBytes(Bytes bytes)
{
    ack_ = std::move(bytes);
    return *this;
}

SimMrd762::Rule& SimMrd762::Rule::ackAfter(std::chrono::milliseconds delay)
{
    ackDelay_ = delay;
    return *this;
}

SimMrd762::Rule& SimMrd762::Rule::replyCut(std::size_t count)
{
    cutAt_ = count;
    return *this;
}

SimMrd762::Rule& SimMrd762::Rule::replyExtra(Bytes bytes)
{
    extra_ = std::move(bytes);
    return *this;
}

SimMrd762::Rule& SimMrd762::Rule::marker(char first, char second)
{
    marker_ = {first, second};
    return *this;
}

SimMrd762::Rule& SimMrd762::Rule::rawReply(Bytes bytes)
{
    raw_ = std::move(bytes);
    return *this;
}

SimMrd762::Rule& SimMrd762::Rule::replyAfter(std::chrono::milliseconds delay)
{
    replyDelay_ = delay;
    return *this;
}

SimMrd762::Rule& SimMrd762::on(const std::string& command)
{
    return rules_[command];
}

void SimMrd762::setStatus(Status status)
{
    // Drops the busy steps and any held outcome, so the new status shows on the next reply.
    status_ = status;
    busyLeft_ = 0;
    outcome_.reset();
}

Bytes SimMrd762::frameFor(std::string_view text)
{
    Bytes frame{STX};
    frame.insert(frame.end(), text.begin(), text.end());
    frame.push_back(ETX);
    // The check byte is the XOR of every byte before it, STX and ETX included.
    std::uint8_t bcc = 0;
    for (std::uint8_t b : frame)
        bcc ^= b;
    frame.push_back(bcc);
    return frame;
}

std::optional<Bytes> SimMrd762::takeFrame(Bytes& buffer)
{
    const auto etx = std::find(buffer.begin(), buffer.end(), ETX);
    // When ETX is the last byte so far, the check byte is still coming. Example: STX 'A' 'P' ETX,
    // check byte, 'x' yields the first five bytes and leaves 'x'.
    if (etx == buffer.end() || etx + 1 == buffer.end())
        return std::nullopt;
    Bytes frame(buffer.begin(), etx + 2);
    buffer.erase(buffer.begin(), etx + 2);
    return frame;
}

std::vector<Transmission> SimMrd762::readHostBytes(Bytes& buffer, const LeadReader& lead,
                                                   const FrameReader& frame)
{
    std::vector<Transmission> out;
    while (!buffer.empty()) {
        const Lead led = lead(buffer, out);
        if (led == Lead::Coming)
            break;
        if (led == Lead::Taken)
            continue;
        if (buffer.front() != STX) {
            buffer.erase(buffer.begin());
            continue;
        }
        const std::optional<Bytes> whole = takeFrame(buffer);
        // An unfinished frame stays buffered until later bytes complete it.
        if (!whole)
            break;
        for (Transmission& t : frame(*whole))
            out.push_back(std::move(t));
    }
    return out;
}

std::vector<Transmission> SimMrd762::receive(std::span<const std::uint8_t> bytes)
{
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    const auto enq = [this](Bytes& buffer, std::vector<Transmission>& out) {
        if (buffer.front() != ENQ)
            return Lead::NotMine;
        buffer.erase(buffer.begin());
        ++enqs_;
        // Only an ENQ after an acknowledged frame runs a command. The command is cleared first, so
        // a repeated ENQ is counted but gets silence.
        if (awaitingEnq_) {
            const std::string command = *awaitingEnq_;
            awaitingEnq_.reset();
            for (Transmission& t : carryOut(command))
                out.push_back(std::move(t));
        }
        return Lead::Taken;
    };
    return readHostBytes(buffer_, enq, [this](const Bytes& frame) { return answerFrame(frame); });
}

std::vector<Transmission> SimMrd762::answerFrame(const Bytes& frame)
{
    // The text lies between the STX and the last two bytes, which are the ETX and the check byte.
    const std::string command(frame.begin() + 1, frame.end() - 2);
    commands_.push_back(command);
    awaitingEnq_.reset();
    const Rule& rule = rules_[command];
    if (rule.silent_)
        return {};
    std::uint8_t bcc = 0;
    for (std::size_t i = 0; i + 1 < frame.size(); ++i)
        bcc ^= frame[i];
    // A bad check byte always gets a NAK, whatever ack the rule sets, and leaves nothing to carry
    // out.
    if (bcc != frame.back())
        return {{rule.ackDelay_, Bytes{NAK}}};
    // Only an acknowledgement that starts with ACK arms the command, so after nak() or an empty
    // ackBytes the following ENQ goes unanswered.
    if (!rule.ack_.empty() && rule.ack_.front() == ACK)
        awaitingEnq_ = command;
    return {{rule.ackDelay_, rule.ack_}};
}

std::vector<Transmission> SimMrd762::carryOut(const std::string& command)
{
    const Rule& rule = rules_[command];
    Bytes reply;
    if (command == "AP" || command == "RF") {
        const Status now = statusNow();
        // AP sends marker, bin, operation, stacker and position, while RF leaves out the bin. Each
        // call uses up one busy step through statusNow.
        std::string text = rule.marker_;
        if (command == "AP")
            text += now.bin;
        text += {now.operation, now.stacker, now.position};
        reply = frameFor(text);
    } else if (command == "SI") {
        reply = frameFor(std::string{'S', 'I', static_cast<char>(door_[0]),
                                     static_cast<char>(door_[1])});
    } else if (command.size() == 4 && command.starts_with("IN")) {
        door_ = {static_cast<std::uint8_t>(command[2]), static_cast<std::uint8_t>(command[3])};
    } else if (command == "DC" || (command.size() == 3 && command.starts_with("FC"))) {
        const char position = command == "DC" ? '1' : positionAfterFc(command[2]);
        // The counter is incremented before the comparison, so an error position of 0 never
        // matches. An error keeps the card where it was.
        if (++dispenses_ == dispenseErrorAt_)
            startOperation('8', {status_.bin, '2', status_.stacker, status_.position});
        else
            startOperation('8', {status_.bin, '0', status_.stacker, position});
    } else if (command == "CP") {
        if (++captures_ == captureErrorAt_)
            startOperation('4', {status_.bin, '1', status_.stacker, status_.position});
        else
            startOperation('4', {status_.bin, '0', status_.stacker, '0'});
    } else if (command == "RS") {
        setStatus({status_.bin, '0', status_.stacker, '0'});
    }
    // A raw reply replaces the built one for any command, even for those that build none.
    if (rule.raw_)
        reply = *rule.raw_;
    if (rule.cutAt_ && *rule.cutAt_ < reply.size())
        reply.resize(*rule.cutAt_);
    // Extra bytes follow only a nonempty reply or a set raw one, so an empty raw reply with extra
    // bytes sends just the extra bytes.
    if (!reply.empty() || rule.raw_)
        reply.insert(reply.end(), rule.extra_.begin(), rule.extra_.end());
    if (reply.empty())
        return {};
    return {{rule.replyDelay_, reply}};
}

void SimMrd762::startOperation(char busyOperation, Status outcome)
{
    // Example with the default of one busy reply: status 0000 and a DC give outcome 0001. The next
    // AP text is SF0800 and the one after is SF0001. With zero busy replies the outcome applies at
    // once.
    busyOperation_ = busyOperation;
    busyLeft_ = busyReplies_;
    outcome_ = outcome;
    if (busyLeft_ == 0) {
        status_ = outcome;
        outcome_.reset();
    }
}

SimMrd762::Status SimMrd762::statusNow()
{
    if (busyLeft_ > 0) {
        --busyLeft_;
        Status busy = status_;
        busy.operation = busyOperation_;
        return busy;
    }
    // After the busy replies, the held outcome becomes the status and stays.
    if (outcome_) {
        status_ = *outcome_;
        outcome_.reset();
    }
    return status_;
}

}  // namespace mrd::test
