#pragma once

#include <array>
#include <stdexcept>
#include <string_view>

namespace mrd {

// One password, code or key box of a memory-card page and the text it starts with: one byte of
// the chip's code as the chip is delivered, so that a fresh card can be checked at once.
struct DefaultKeyByte {
    std::string_view box;   // the box's name; for a preset, "list entry/box name"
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
    // AT88SC102: the security code as delivered, the transport code F0 F0, in the box Check
    // Password presents and in the new code of Change Password.
    {"ATC102A1pass01", "F0"},
    {"ATC102A1pass02", "F0"},
    {"ATC102A1pass1", "F0"},
    {"ATC102A1pass2", "F0"},
    // AT88SC102: the erase keys of zone 1 (six bytes) and zone 2 (four) as delivered, erased
    // memory, FF; the new keys of Change Password and the keys of Earse Zone alike.
    {"ATC102A2pass1", "FF"},
    {"ATC102A2pass2", "FF"},
    {"ATC102A2pass3", "FF"},
    {"ATC102A2pass4", "FF"},
    {"ATC102A2pass5", "FF"},
    {"ATC102A2pass6", "FF"},
    {"ATC102A3pass1", "FF"},
    {"ATC102A3pass2", "FF"},
    {"ATC102A3pass3", "FF"},
    {"ATC102A3pass4", "FF"},
    {"ATC102A2pass01", "FF"},
    {"ATC102A2pass02", "FF"},
    {"ATC102A2pass03", "FF"},
    {"ATC102A2pass04", "FF"},
    {"ATC102A2pass05", "FF"},
    {"ATC102A2pass06", "FF"},
    {"ATC102A3pass01", "FF"},
    {"ATC102A3pass02", "FF"},
    {"ATC102A3pass03", "FF"},
    {"ATC102A3pass04", "FF"},
    // AT88SC1604: no delivered value of its security code, zone passwords or erase passwords is
    // known here, so FF for each: the two password boxes, and the pair each password kind of the
    // list writes into them (named by the kind's entry and the box).
    {"ATC1604pass1", "FF"},
    {"ATC1604pass2", "FF"},
    {"Security Password/ATC1604pass1", "FF"},
    {"Security Password/ATC1604pass2", "FF"},
    {"Zone 1 Password/ATC1604pass1", "FF"},
    {"Zone 1 Password/ATC1604pass2", "FF"},
    {"Zone 1 Earse Password/ATC1604pass1", "FF"},
    {"Zone 1 Earse Password/ATC1604pass2", "FF"},
    {"Zone 2 Password/ATC1604pass1", "FF"},
    {"Zone 2 Password/ATC1604pass2", "FF"},
    {"Zone 2 Earse Password/ATC1604pass1", "FF"},
    {"Zone 2 Earse Password/ATC1604pass2", "FF"},
    {"Zone 3 Password/ATC1604pass1", "FF"},
    {"Zone 3 Password/ATC1604pass2", "FF"},
    {"Zone 3 Earse Password/ATC1604pass1", "FF"},
    {"Zone 3 Earse Password/ATC1604pass2", "FF"},
    {"Zone 4 Password/ATC1604pass1", "FF"},
    {"Zone 4 Password/ATC1604pass2", "FF"},
    {"Zone 4 Earse Password/ATC1604pass1", "FF"},
    {"Zone 4 Earse Password/ATC1604pass2", "FF"},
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
