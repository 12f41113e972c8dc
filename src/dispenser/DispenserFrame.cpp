/*
 * Builds a dispenser frame's bytes in one pass. Each check-byte function builds a whole frame only
 * to return its last byte.
 */
#include "dispenser/DispenserFrame.h"

#include "link/CommandFrame.h"

namespace mrd {

DispenserFrame::DispenserFrame(std::string_view text)
{
    // Three bytes go around the text: STX, ETX and the check byte.
    bytes_.reserve(text.size() + 3);
    bytes_.push_back(STX);
    for (char c : text)
        bytes_.push_back(static_cast<std::uint8_t>(c));
    bytes_.push_back(ETX);
    std::uint8_t bcc = 0;
    for (std::uint8_t b : bytes_)
        bcc ^= b;
    bytes_.push_back(bcc);
}

std::uint8_t Bcc762(std::string_view text)
{
    return DispenserFrame(text).checkByte();
}

std::uint8_t Bcc781(std::string_view text)
{
    return DispenserFrame(text).checkByte();
}

}  // namespace mrd
