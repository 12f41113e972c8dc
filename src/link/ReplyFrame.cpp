#include "link/ReplyFrame.h"

namespace mrd {

std::optional<std::uint8_t> ReplyFrame::byte(std::size_t offset) const
{
    if (offset >= bytes_.size())
        return std::nullopt;
    return bytes_[offset];
}

std::optional<std::uint8_t> ReplyFrame::text(std::size_t i) const
{
    if (i > bytes_.size())  // keeps i + 3 from wrapping
        return std::nullopt;
    return byte(i + 3);
}

std::uint8_t ReplyFrame::byteAt(std::size_t offset) const
{
    if (auto b = byte(offset))
        return *b;
    throw DataFailure("reply has no byte at offset " + std::to_string(offset));
}

std::uint8_t ReplyFrame::textAt(std::size_t i) const
{
    if (auto b = text(i))
        return *b;
    throw DataFailure("reply has no text byte " + std::to_string(i));
}

std::uint8_t ReplyFrame::dataAt(std::size_t i) const
{
    if (bodySize() < 2 || i >= bodySize() - 2)
        throw DataFailure("reply has no data byte " + std::to_string(i));
    return textAt(i);
}

std::optional<std::size_t> ReplyFrame::announcedTextLength() const
{
    const auto high = byte(1);
    const auto low = byte(2);
    if (!high || !low)
        return std::nullopt;
    return std::size_t{*high} * 256 + *low;
}

bool ReplyFrame::cameWhole() const
{
    // STX, the two length bytes, ETX and the check byte around the text.
    constexpr std::size_t kFrameBytesBesideText = 5;
    const auto length = announcedTextLength();
    return length && size() >= *length + kFrameBytesBesideText;
}

bool ReplyFrame::checkByteOk() const
{
    if (bytes_.empty())
        return false;
    // The running value starts as byte 0 and takes in bytes 1 to n-2: for two bytes or more that
    // is the XOR of all bytes before the last.
    std::uint8_t running = bytes_.front();
    for (std::size_t i = 1; i + 1 < bytes_.size(); ++i)
        running ^= bytes_[i];
    return running == bytes_.back();
}

}  // namespace mrd
