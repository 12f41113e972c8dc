#pragma once

#include "dispenser/DispenserLine.h"
#include "dispenser/Mrd762Link.h"

#include <array>
#include <cstdint>
#include <optional>

namespace mrd {

// The MRD-762's two door bytes, as its door query reports them or as a setting sends them.
using DoorBytes762 = std::array<std::uint8_t, 2>;

// The auto test's look for the card at the door: RF with its trace, then up to the whole-second
// Deadline762 two seconds on for the first bytes, all that has come by then read at once and
// traced. `position` is the card-position character of an eight-byte "SF" reply that came before
// the deadline; nullopt for anything else, the command not acknowledged included.
struct CardAtDoor762 {
    CommandResult result = CommandResult::Error;
    std::optional<char> position;
};
CardAtDoor762 checkCardAtDoor762(Mrd762Link& link);

// The door query: SI with its trace, 500 ms, the whole reply as it has come and its trace line.
// The door bytes (reply bytes 3 and 4, as received) of a seven-byte reply with "SI" at bytes 1
// and 2; nullopt when the query was not acknowledged, nothing came or the reply is of another
// form. The check byte is not compared.
std::optional<DoorBytes762> readDoorStatus762(Mrd762Link& link);

}  // namespace mrd
