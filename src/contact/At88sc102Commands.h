#pragma once

#include "contact/ContactCardCommand.h"

#include <array>
#include <string_view>

namespace mrd {

// A zone of the AT88SC102 as the page's option groups name it; the command sends '0' + zone.
enum class At88sc102Zone { Security, Zone1, Zone2 };

// The key Change Password sends a new value of; the command sends '0' + kind.
enum class At88sc102Key { SecurityCode, Zone1EraseKey, Zone2EraseKey };

// The key Earse Zone erases its zone with.
enum class At88sc102ZoneErase { Zone1, Zone2 };

// What the AT88SC102 commands read from their page: the chosen options as they stand at the
// click, each box's text when the command reads it.
struct At88sc102Inputs {
    std::array<BoxText, 2> checkCode;  // the security code Check Password presents
    At88sc102Key changeKey;
    std::array<BoxText, 2> newSecurityCode;
    std::array<BoxText, 6> newZone1EraseKey;
    std::array<BoxText, 4> newZone2EraseKey;
    At88sc102Zone memoryZone;  // Read and Write Main Memory
    BoxText memoryAddress;
    BoxText memoryLength;
    At88sc102Zone eraseDataZone;
    BoxText eraseDataAddress;
    BoxText eraseDataLength;
    At88sc102ZoneErase zoneErase;
    std::array<BoxText, 6> zone1EraseKey;
    BoxText ec2;  // turns the erase counter of zone 2 off (30) or on (31); sent before the key
    std::array<BoxText, 4> zone2EraseKey;
    BoxText formatMode;
};

enum class At88sc102Button {
    CardReset,
    CheckPassword,
    ChangePassword,
    ReadMainMemory,
    WriteMainMemory,
    EraseData,
    EraseZone,
    Format,
    EcInvalid,
};

// The row of one button of the AT88SC102 page. Change Password and Earse Zone read only the
// boxes of the chosen kind.
ContactCardCommand At88sc102Command(At88sc102Button button, const At88sc102Inputs& inputs);

// What choosing a zone option writes on the page: the range hint of its address label, then the
// start address of the zone.
struct At88sc102ZonePreset {
    std::string_view caption;
    std::string_view address;
};
At88sc102ZonePreset ZonePresetOf(At88sc102Zone zone);

}  // namespace mrd
