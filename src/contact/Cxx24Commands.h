#pragma once

#include "contact/ContactCardCommand.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mrd {

// A chip type of the 24Cxx list, in list order, with the address range the label shows once the
// reader has taken that type.
struct Cxx24Chip {
    std::string_view item;
    std::string_view range;
};

inline constexpr std::array<Cxx24Chip, 7> kCxx24Chips{{
    {"24C01", "Add:0x0000-0x007F"},
    {"24C02", "Add:0x0000-0x00FF"},
    {"24C04", "Add:0x0000-0x01FF"},
    {"24C08", "Add:0x0000-0x03FF"},
    {"24C16", "Add:0x0000-0x07FF"},
    {"24C32", "Add:0x0000-0x0FFF"},
    {"24C64", "Add:0x0000-0x1FFF"},
}};

// '0' plus the list index; 0x00 while nothing is chosen (the commands go out with it all the same).
std::uint8_t Ic24TypeByte(int listIndex);

// The range caption for the text the chip list shows, compared exactly; nullopt for any other
// text (nothing chosen), which leaves the label as it is.
std::optional<std::string_view> Cxx24RangeCaption(std::string_view shownText);

// What the 24Cxx commands read from their page when they run.
struct Cxx24Inputs {
    std::function<int()> chipIndex;  // -1: nothing chosen
    std::function<std::string()> address1;  // high byte
    std::function<std::string()> address2;  // low byte
    std::function<std::string()> length;
};

enum class Cxx24Button { CardType, Read, WriteWithoutParity, WriteWithParity };

// The row of one button of the 24Cxx page. `afterCardType` runs after the operator has closed
// the 'Y' box of "Card Type".
ContactCardCommand Cxx24Command(Cxx24Button button, const Cxx24Inputs& inputs,
                                std::function<void()> afterCardType = {});

}  // namespace mrd
