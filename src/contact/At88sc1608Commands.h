#pragma once

#include "contact/ContactCardCommand.h"
#include "link/Bytes.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace mrd {

// The password type list: item i asks for type byte '0' + i. The reader knows 16 types; the
// list offers 15 of them, each a read or a write password of a zone.
inline constexpr std::array<std::string_view, 15> kAt88sc1608PasswordTypes{
    "Password Read 1 Zoom",  "Password Read 2 Zoom",  "Password Read 3 Zoom",
    "Password Read 4 Zoom",  "Password Read 5 Zoom",  "Password Read 6 Zoom",
    "Password Read 7 Zoom",  "Password Read 8 Zoom",  "Password Write 2 Zoom",
    "Password Write 3 Zoom", "Password Write 4 Zoom", "Password Write 5 Zoom",
    "Password Write 6 Zoom", "Password Write 7 Zoom", "Password Write 8 Zoom",
};

// The zone list: item i is zone byte '0' + i.
inline constexpr std::array<std::string_view, 9> kAt88sc1608Zones{
    "1 Zoom", "2 Zoom", "3 Zoom", "4 Zoom", "5 Zoom", "6 Zoom", "7 Zoom", "8 Zoom",
    "Configuration Zoom",
};

// What the AT88SC1608 commands read from their page when they run.
struct At88sc1608Inputs {
    std::function<int()> passwordType;  // -1: nothing chosen
    std::array<std::function<std::string()>, 3> password;
    std::function<int()> zone;  // -1: nothing chosen
    std::function<std::string()> address;
    std::function<std::string()> length;
    std::array<std::function<std::string()>, 8> authentication;
};

enum class At88sc1608Button {
    CardReset,
    CheckPassword,
    ReadData,
    WriteData,
    ReadFuse,
    WriteFuse,
    InitializeAuthentication,
    VerifyAuthentication,
};

// The row of one button of the AT88SC1608 page.
ContactCardCommand At88sc1608Command(At88sc1608Button button, const At88sc1608Inputs& inputs);

// The 'Y' text of "Read Fuse" from the states of FAB, CMA and PER: a state is blown when its hex
// digits, read as a decimal number, make 30 (0x30 does; 0x03 reads as 3). A state with a digit
// A to F cannot be read so and throws DataFailure.
std::string FuseReportText(const Bytes& states);

}  // namespace mrd
