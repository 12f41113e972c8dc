#pragma once

#include "link/Bytes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mrd {

// The code page the readers write their texts in. Texts inside the program are UTF-8.

// Every byte becomes one character, control characters and NUL included; the five bytes the code
// page leaves undefined become the control characters of the same value, as Windows maps them.
std::string windows1252ToUtf8(std::span<const std::uint8_t> bytes);

// One byte per character, or nullopt when the text is not valid UTF-8 or holds a character the
// code page has no byte for.
std::optional<Bytes> utf8ToWindows1252(std::string_view text);

}  // namespace mrd
