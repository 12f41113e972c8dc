/*
 * Builds host-to-reader frames. fromText wraps a text in STX, a big-endian 16-bit length, ETX and
 * a check byte; build puts the command and subcommand bytes before the parameters and hands the
 * result to fromText.
 */
#include "link/CommandFrame.h"

#include <limits>

namespace mrd {

std::optional<std::uint8_t> FrameBcc(std::span<const std::uint8_t> frame)
{
    if (frame.empty())
        return std::nullopt;
    std::uint8_t bcc = 0;
    // The range stops one byte short of the end, so whatever the check-byte slot holds never
    // enters the XOR.
    for (std::uint8_t byte : frame.first(frame.size() - 1))
        bcc ^= byte;
    return bcc;
}

std::optional<CommandFrame> CommandFrame::fromText(std::span<const std::uint8_t> text)
{
    if (text.empty() || text.size() > std::numeric_limits<std::uint16_t>::max())
        return std::nullopt;
    const auto len = static_cast<std::uint16_t>(text.size());
    Bytes bytes;
    // Five extra bytes: STX, the two LEN bytes, ETX and the check byte.
    bytes.reserve(text.size() + 5);
    bytes.push_back(STX);
    bytes.push_back(static_cast<std::uint8_t>(len >> 8));
    bytes.push_back(static_cast<std::uint8_t>(len & 0xFF));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(ETX);
    bytes.push_back(0);  // the check-byte slot, filled below
    // The zero placeholder is left out of the XOR, and the frame is non-empty, so the optional
    // always holds a value. For text {0x41}: 0x02^0x00^0x01^0x41^0x03 = 0x41.
    bytes.back() = *FrameBcc(bytes);
    return CommandFrame(std::move(bytes));
}

std::optional<CommandFrame> CommandFrame::build(std::uint8_t command, std::uint8_t subcommand,
                                                std::span<const std::uint8_t> params)
{
    Bytes text{command, subcommand};
    text.insert(text.end(), params.begin(), params.end());
    return fromText(text);
}

}  // namespace mrd
