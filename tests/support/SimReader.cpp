/*
 * Simulates a card reader whose frames carry a length: STX, two LEN bytes high first, the text,
 * ETX and an XOR check byte. receive splits the host's bytes, and answerFrame acknowledges each
 * frame that has a rule and arms that rule. The next ENQ then sends the rule's reply through
 * replyBy, which also serves the optional upload rule when the host sends ACK.
 */
#include "support/SimReader.h"

#include "link/CommandFrame.h"

namespace mrd::test {

SimReader::Rule& SimReader::Rule::reply(std::string_view text)
{
    return reply(Bytes(text.begin(), text.end()));
}

SimReader::Rule& SimReader::Rule::reply(Bytes text)
{
    reply_ = std::move(text);
    raw_ = false;
    return *this;
}

SimReader::Rule& SimReader::Rule::rawReply(Bytes bytes)
{
    reply_ = std::move(bytes);
    raw_ = true;
    return *this;
}

SimReader::Rule& SimReader::Rule::silent()
{
    silent_ = true;
    return *this;
}

SimReader::Rule& SimReader::Rule::nak()
{
    return ackBytes({0x15});
}

SimReader::Rule& SimReader::Rule::ackBytes(Bytes bytes)
{
    ack_ = std::move(bytes);
    return *this;
}

SimReader::Rule& SimReader::Rule::ackAfter(std::chrono::milliseconds delay)
{
    ackDelay_ = delay;
    return *this;
}

SimReader::Rule& SimReader::Rule::noHeader()
{
    return headerOnly(0);
}

SimReader::Rule& SimReader::Rule::headerOnly(std::size_t count)
{
    cutAt_ = count;
    return *this;
}

SimReader::Rule& SimReader::Rule::partialBody(std::size_t bodyBytes)
{
    // Three header bytes, STX and the two LEN bytes, then `bodyBytes` of the text.
    cutAt_ = 3 + bodyBytes;
    return *this;
}

SimReader::Rule& SimReader::Rule::wrongCheckByte()
{
    wrongCheck_ = true;
    return *this;
}

SimReader::Rule& SimReader::Rule::extraAfterCheckByte(Bytes bytes)
{
    extra_ = std::move(bytes);
    return *this;
}

SimReader::Rule& SimReader::Rule::replyAfter(std::chrono::milliseconds delay)
{
    replyDelay_ = delay;
    return *this;
}

SimReader::Rule& SimReader::Rule::splitReply(std::size_t count, std::chrono::milliseconds delay)
{
    splitAt_ = count;
    splitDelay_ = delay;
    return *this;
}

SimReader::Rule& SimReader::on(Bytes commandText)
{
    return rules_[std::move(commandText)];
}

SimReader::Rule& SimReader::upload()
{
    // Created on first use. Once it exists, each ACK from the host is taken as a prompt for the
    // upload reply.
    if (!upload_)
        upload_.emplace();
    return *upload_;
}

Bytes SimReader::frameFor(const Bytes& text)
{
    Bytes frame{STX, static_cast<std::uint8_t>(text.size() >> 8),
                static_cast<std::uint8_t>(text.size() & 0xFF)};
    frame.insert(frame.end(), text.begin(), text.end());
    frame.push_back(ETX);
    std::uint8_t bcc = 0;
    for (std::uint8_t b : frame)
        bcc ^= b;
    frame.push_back(bcc);
    return frame;
}

std::vector<Transmission> SimReader::receive(std::span<const std::uint8_t> bytes)
{
    std::vector<Transmission> out;
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    for (;;) {
        if (buffer_.empty())
            break;
        if (buffer_.front() == ENQ) {
            buffer_.erase(buffer_.begin());
            for (Transmission& t : answerEnq())
                out.push_back(std::move(t));
            continue;
        }
        // Without an upload rule, an ACK is dropped below like any stray byte.
        if (buffer_.front() == ACK && upload_) {
            buffer_.erase(buffer_.begin());
            for (Transmission& t : replyBy(*upload_))
                out.push_back(std::move(t));
            continue;
        }
        if (buffer_.front() != STX) {
            buffer_.erase(buffer_.begin());  // line noise: a reader skips to the next STX
            continue;
        }
        if (buffer_.size() < 3)
            break;
        // Example: LEN bytes 00 02 need seven buffered bytes: STX, two LEN bytes, two text bytes,
        // ETX and check byte.
        const std::size_t len = std::size_t{buffer_[1]} * 256 + buffer_[2];
        if (buffer_.size() < len + 5)
            break;
        Bytes text(buffer_.begin() + 3, buffer_.begin() + 3 + static_cast<std::ptrdiff_t>(len));
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(len + 5));
        for (Transmission& t : answerFrame(text))
            out.push_back(std::move(t));
    }
    return out;
}

std::vector<Transmission> SimReader::answerFrame(const Bytes& text)
{
    commands_.push_back(text);
    awaitingEnq_ = nullptr;
    auto it = rules_.find(text);
    // Only texts with a rule get an answer. Unknown ones are recorded, and any armed rule stays
    // cleared.
    if (it == rules_.end() || it->second.silent_)
        return {};
    // Points into rules_, whose std::map elements keep their address when others are added. The
    // rule is armed whatever its ack bytes, nak() included.
    awaitingEnq_ = &it->second;
    return {Transmission{it->second.ackDelay_, it->second.ack_}};
}

std::vector<Transmission> SimReader::answerEnq()
{
    ++enqs_;
    const Rule* rule = awaitingEnq_;
    // Cleared before replying, so only the first ENQ after a frame gets the reply, though every
    // ENQ is counted.
    awaitingEnq_ = nullptr;
    if (!rule)
        return {};
    return replyBy(*rule);
}

std::vector<Transmission> SimReader::replyBy(const Rule& given)
{
    const Rule* rule = &given;
    if (!rule->reply_)
        return {};

    Bytes bytes = rule->raw_ ? *rule->reply_ : frameFor(*rule->reply_);
    // Flipping the last byte corrupts the check byte of a built frame, or the last byte of a raw
    // one, before the extra bytes are added.
    if (rule->wrongCheck_ && !bytes.empty())
        bytes.back() ^= 0xFF;
    bytes.insert(bytes.end(), rule->extra_.begin(), rule->extra_.end());
    // The cut comes after the extra bytes, so it can remove them, the check byte or the whole
    // frame; a cut to 0 sends nothing.
    if (rule->cutAt_ && *rule->cutAt_ < bytes.size())
        bytes.resize(*rule->cutAt_);
    if (bytes.empty())
        return {};

    // Example: a seven-byte reply with splitReply(4, 50 ms) and a 20 ms reply delay goes as four
    // bytes at 20 ms and three at 70 ms.
    if (rule->splitAt_ && *rule->splitAt_ < bytes.size()) {
        const auto at = static_cast<std::ptrdiff_t>(*rule->splitAt_);
        return {Transmission{rule->replyDelay_, Bytes(bytes.begin(), bytes.begin() + at)},
                Transmission{rule->replyDelay_ + rule->splitDelay_,
                             Bytes(bytes.begin() + at, bytes.end())}};
    }
    return {Transmission{rule->replyDelay_, std::move(bytes)}};
}

}  // namespace mrd::test
