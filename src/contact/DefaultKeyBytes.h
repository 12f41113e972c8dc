#pragma once

#include <array>
#include <stdexcept>
#include <string_view>

namespace mrd {

// One password, code or key box of a memory-card page and the text it starts with: one byte of
// the chip's code as the chip is delivered, so that a fresh card can be checked at once.
struct DefaultKeyByte {
    std::string_view box;   // the box's name
    std::string_view text;  // two hex digits
};

// Every such start value of the program, in sight in one place.
inline constexpr auto kDefaultKeyBytes = std::to_array<DefaultKeyByte>({
    // SLE4428: the PSC as delivered, FF FF.
    {"SL4428Pass1", "FF"},
    {"SL4428Pass2", "FF"},
    // SLE4442: the PSC as delivered, FF FF FF.
    {"SL4442Pass1", "FF"},
    {"SL4442Pass2", "FF"},
    {"SL4442Pass3", "FF"},
    // AT88SC1608: a password to check and the eight bytes of an authentication. The chip's
    // public datasheet gives no value a card is delivered with for either, so each starts as
    // FF, the erased state of its memory.
    {"ATC1608pass1", "FF"},
    {"ATC1608pass2", "FF"},
    {"ATC1608pass3", "FF"},
    {"ATC1608Vri01", "FF"},
    {"ATC1608Vri02", "FF"},
    {"ATC1608Vri03", "FF"},
    {"ATC1608Vri04", "FF"},
    {"ATC1608Vri05", "FF"},
    {"ATC1608Vri06", "FF"},
    {"ATC1608Vri07", "FF"},
    {"ATC1608Vri08", "FF"},
});

constexpr bool isTwoHexDigits(std::string_view text)
{
    const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    return text.size() == 2 && hex(text[0]) && hex(text[1]);
}

consteval bool everyKeyByteIsTwoHexDigits()
{
    for (const DefaultKeyByte& key : kDefaultKeyBytes) {
        if (!isTwoHexDigits(key.text))
            return false;
    }
    return true;
}
static_assert(everyKeyByteIsTwoHexDigits(), "a start value the box's key rule could not type");

// The start text of the box named `box`. A box missing from the table does not compile.
consteval std::string_view defaultKeyText(std::string_view box)
{
    for (const DefaultKeyByte& key : kDefaultKeyBytes) {
        if (key.box == box)
            return key.text;
    }
    throw std::invalid_argument("a key box without a start value");
}

}  // namespace mrd
