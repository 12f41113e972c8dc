#pragma once

#include <cstdint>
#include <string_view>

namespace mrd {

// The byte a one-byte entry box holds: one or two hex digits ("8" is 0x08, "80" is 0x80, either
// case). An empty text, a sign, a blank, a prefix or any other character throws DataFailure, which
// ends the command in the data error box before anything is sent.
std::uint8_t HexTextByte(std::string_view text);

}  // namespace mrd
