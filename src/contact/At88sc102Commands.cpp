#include "contact/At88sc102Commands.h"

#include "contact/MemoryCardRows.h"

#include <vector>

namespace mrd {

namespace {

constexpr std::uint8_t kCommandAt88sc102 = 0x3A;
// Card Reset and EC Invalid find the letter at text byte 2, every other command at byte 3.
constexpr std::size_t kShortStatusAt = 2;
constexpr std::size_t kStatusAt = 3;
// A read's data follow two bytes the page does not look at.
constexpr CardReadData kReadData{6, std::nullopt};
// Zone, address, length: the length is the third.
constexpr std::size_t kLengthParam = 2;

// Earse Zone names the key it erases with by the byte after the zone bytes of Earse Data.
constexpr std::uint8_t kEraseWithZone1Key = 0x33;
constexpr std::uint8_t kEraseWithZone2Key = 0x34;

constexpr CardCommandCode code(std::uint8_t sub, std::size_t statusAt = kStatusAt)
{
    return {kCommandAt88sc102, sub, statusAt};
}

template <class E>
std::uint8_t optionByte(E option)
{
    return static_cast<std::uint8_t>('0' + static_cast<int>(option));
}

template <std::size_t N>
std::vector<CardByte> boxBytes(const std::array<BoxText, N>& boxes)
{
    std::vector<CardByte> bytes;
    for (const BoxText& box : boxes)
        bytes.push_back(hexBoxByte(box));
    return bytes;
}

// The kind byte, then the new key from the boxes of that kind alone.
std::vector<CardByte> newKey(const At88sc102Inputs& inputs)
{
    std::vector<CardByte> params{optionByte(inputs.changeKey)};
    std::vector<CardByte> key;
    switch (inputs.changeKey) {
    case At88sc102Key::SecurityCode:
        key = boxBytes(inputs.newSecurityCode);
        break;
    case At88sc102Key::Zone1EraseKey:
        key = boxBytes(inputs.newZone1EraseKey);
        break;
    case At88sc102Key::Zone2EraseKey:
        key = boxBytes(inputs.newZone2EraseKey);
        break;
    }
    params.insert(params.end(), key.begin(), key.end());
    return params;
}

// Zone 1 goes with its six-byte key; zone 2 with the EC2 byte and then its four-byte key.
std::vector<CardByte> zoneErase(const At88sc102Inputs& inputs)
{
    std::vector<CardByte> params;
    std::vector<CardByte> key;
    if (inputs.zoneErase == At88sc102ZoneErase::Zone1) {
        params.push_back(kEraseWithZone1Key);
        key = boxBytes(inputs.zone1EraseKey);
    } else {
        params = {kEraseWithZone2Key, hexBoxByte(inputs.ec2)};
        key = boxBytes(inputs.zone2EraseKey);
    }
    params.insert(params.end(), key.begin(), key.end());
    return params;
}

ContactCardCommand eraseRow(std::vector<CardByte> params)
{
    return StatusRow(code(0x33), std::move(params), "Erase The Main Memory", "Erase Success",
                     "Erase Error");
}

}  // namespace

ContactCardCommand At88sc102Command(At88sc102Button button, const At88sc102Inputs& inputs)
{
    const std::vector<CardByte> memory{optionByte(inputs.memoryZone),
                                       hexBoxByte(inputs.memoryAddress),
                                       hexBoxByte(inputs.memoryLength)};
    switch (button) {
    case At88sc102Button::CardReset:
        return CardResetRow(code(0x30, kShortStatusAt));
    case At88sc102Button::CheckPassword:
        return CheckPasswordRow(code(0x31), boxBytes(inputs.checkCode), "Check Password Success");
    case At88sc102Button::ChangePassword:
        return ChangePasswordRow(code(0x35), newKey(inputs), "Change Password Success");
    case At88sc102Button::ReadMainMemory: {
        ContactCardCommand row = GridReadRow(code(0x32), memory, kReadData, "Read Main Memory",
                                             "Read Success", "Read Error");
        // The reply's own blank line closes the trace once the reply is decoded.
        row.traceEndAfterDecode = false;
        return row;
    }
    case At88sc102Button::WriteMainMemory:
        return GridWriteRow(code(0x34), "Write Data To Main Memory", memory, kLengthParam);
    case At88sc102Button::EraseData:
        return eraseRow({optionByte(inputs.eraseDataZone), hexBoxByte(inputs.eraseDataAddress),
                         hexBoxByte(inputs.eraseDataLength)});
    case At88sc102Button::EraseZone: {
        ContactCardCommand row = eraseRow(zoneErase(inputs));
        row.deposit = "Zone 2 Deposit, Can Only Read";
        return row;
    }
    case At88sc102Button::Format:
        return FormatRow(kCommandAt88sc102, hexBoxByte(inputs.formatMode));
    case At88sc102Button::EcInvalid:
        break;
    }
    return StatusRow(code(0x37, kShortStatusAt), {}, "EC Invalid", "Operation Success",
                     "Operation Error");
}

At88sc102ZonePreset ZonePresetOf(At88sc102Zone zone)
{
    switch (zone) {
    case At88sc102Zone::Security:
        break;
    case At88sc102Zone::Zone1:
        return {"Add:0x16-0x55", "16"};
    case At88sc102Zone::Zone2:
        return {"Add:0x5C-0x9B", "5C"};
    }
    return {"Add:Except Zoom 1,2", "00"};
}

}  // namespace mrd
