#pragma once

#include "contact/ContactCardCommand.h"
#include "contact/DefaultKeyBytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace mrd {

// One entry of the password kind list: what it shows, and the two password bytes its pick
// writes into the password boxes. The command sends '0' + the entry's place in the list.
struct At88sc1604PasswordKind {
    std::string_view entry;
    std::string_view password1;
    std::string_view password2;
};

inline constexpr std::array<At88sc1604PasswordKind, 9> kAt88sc1604PasswordKinds{{
    {"Security Password", defaultKeyText("Security Password/ATC1604pass1"),
     defaultKeyText("Security Password/ATC1604pass2")},
    {"Zone 1 Password", defaultKeyText("Zone 1 Password/ATC1604pass1"),
     defaultKeyText("Zone 1 Password/ATC1604pass2")},
    {"Zone 1 Earse Password", defaultKeyText("Zone 1 Earse Password/ATC1604pass1"),
     defaultKeyText("Zone 1 Earse Password/ATC1604pass2")},
    {"Zone 2 Password", defaultKeyText("Zone 2 Password/ATC1604pass1"),
     defaultKeyText("Zone 2 Password/ATC1604pass2")},
    {"Zone 2 Earse Password", defaultKeyText("Zone 2 Earse Password/ATC1604pass1"),
     defaultKeyText("Zone 2 Earse Password/ATC1604pass2")},
    {"Zone 3 Password", defaultKeyText("Zone 3 Password/ATC1604pass1"),
     defaultKeyText("Zone 3 Password/ATC1604pass2")},
    {"Zone 3 Earse Password", defaultKeyText("Zone 3 Earse Password/ATC1604pass1"),
     defaultKeyText("Zone 3 Earse Password/ATC1604pass2")},
    {"Zone 4 Password", defaultKeyText("Zone 4 Password/ATC1604pass1"),
     defaultKeyText("Zone 4 Password/ATC1604pass2")},
    {"Zone 4 Earse Password", defaultKeyText("Zone 4 Earse Password/ATC1604pass1"),
     defaultKeyText("Zone 4 Earse Password/ATC1604pass2")},
}};

// One entry of the zone list and the zone byte it sends: the security zone comes first in the
// list but after the four application zones on the card.
struct At88sc1604Zone {
    std::string_view entry;
    std::uint8_t zone;
};
inline constexpr std::array<At88sc1604Zone, 5> kAt88sc1604Zones{{
    {"Security Zone", 0x34},
    {"Application Zone 1", 0x30},
    {"Application Zone 2", 0x31},
    {"Application Zone 3", 0x32},
    {"Application Zone 4", 0x33},
}};

// What the AT88SC1604 commands read from their page: the lists' choices as they stand at the
// click (-1 for none), each box's text when the command reads it.
struct At88sc1604Inputs {
    int passwordKind;
    BoxText password1;
    BoxText password2;
    BoxText formatMode;
    int zone;
    BoxText addressHigh;
    BoxText addressLow;
    BoxText length;
};

enum class At88sc1604Button {
    CardReset,
    CheckPassword,
    ChangePassword,
    Format,
    ReadData,
    EraseData,
    WriteData,
};

// The row of one button of the AT88SC1604 page. Without a password kind, or a zone, chosen the
// command refuses ("False password data", "False Zone data") before it reads its boxes, except
// the write's length, which it needs first.
ContactCardCommand At88sc1604Command(At88sc1604Button button, const At88sc1604Inputs& inputs);

// The password kind whose entry is `shownText`, if any.
std::optional<At88sc1604PasswordKind> PasswordKindShown(std::string_view shownText);

}  // namespace mrd
