#include "contact/At88sc1608Commands.h"

#include "contact/MemoryCardRows.h"
#include "link/ReplyFrame.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace mrd {

namespace {

constexpr std::uint8_t kCommandAt88sc1608 = 0x3E;

// The reset and the fuse commands answer with the letter at text byte 2, the others at byte 3.
constexpr std::size_t kShortStatusAt = 2;
constexpr std::size_t kStatusAt = 3;
// A zone read's data follow two bytes the page does not look at.
constexpr std::size_t kZoneDataAt = 6;
// The fuse states, FAB, CMA and PER, follow in the same place.
constexpr std::size_t kFuseStatesAt = 6;
constexpr std::size_t kFuseCount = 3;

// Zone, address, length: the length is the third.
constexpr std::size_t kLengthParam = 2;

// The reader's sixteen password types, of which the list shows fifteen.
constexpr int kPasswordTypeCount = 16;

constexpr CardCommandCode code(std::uint8_t sub, std::size_t statusAt = kStatusAt)
{
    return {kCommandAt88sc1608, sub, statusAt};
}

std::vector<CardByte> boxBytes(std::span<const std::function<std::string()>> boxes)
{
    std::vector<CardByte> bytes;
    for (const std::function<std::string()>& box : boxes)
        bytes.push_back(hexBoxByte(box));
    return bytes;
}

ContactCardCommand authentication(std::uint8_t sub, std::string_view title,
                                  std::string_view success, std::string_view failure,
                                  const At88sc1608Inputs& inputs)
{
    ContactCardCommand row =
        StatusRow(code(sub), boxBytes(inputs.authentication), title, success, failure);
    row.onMismatch = MismatchChoice::BccError;
    row.sendLineFirst = true;
    return row;
}

// A fuse state as its hex digits read as a decimal number; nullopt when a digit is A to F.
std::optional<int> decimalOfHexDigits(std::uint8_t state)
{
    const int high = state >> 4;
    const int low = state & 0x0F;
    if (high > 9 || low > 9)
        return std::nullopt;
    return high * 10 + low;
}

}  // namespace

ContactCardCommand At88sc1608Command(At88sc1608Button button, const At88sc1608Inputs& inputs)
{
    const std::vector<CardByte> zoneRange{
        listChoiceByte(inputs.zone, static_cast<int>(kAt88sc1608Zones.size()), "Zoom No. Error"),
        hexBoxByte(inputs.address), hexBoxByte(inputs.length)};
    switch (button) {
    case At88sc1608Button::CardReset:
        return CardResetRow(code(0x30, kShortStatusAt));
    case At88sc1608Button::CheckPassword: {
        std::vector<CardByte> params{
            listChoiceByte(inputs.passwordType, kPasswordTypeCount, "Password Type Data Error")};
        for (CardByte& byte : boxBytes(inputs.password))
            params.push_back(std::move(byte));
        ContactCardCommand row =
            CheckPasswordRow(code(0x31), std::move(params), "Check Password Success");
        row.deposit = "Card Deposit Or Zoom Deposit";
        row.sendLineFirst = true;
        return row;
    }
    case At88sc1608Button::ReadData:
        return GridReadRow(code(0x32), zoneRange, {kZoneDataAt, std::nullopt}, "Read Data",
                           "Read Success", "Read Error");
    case At88sc1608Button::WriteData: {
        ContactCardCommand row = GridWriteRow(code(0x33), "Write Data", zoneRange, kLengthParam);
        row.success = "Write Data Success";
        row.failure = "Write Data Error";
        return row;
    }
    case At88sc1608Button::ReadFuse: {
        ContactCardCommand row =
            StatusRow(code(0x34, kShortStatusAt), {}, "Read fuses", {}, "Read fuses Error");
        row.read = CardReadData{kFuseStatesAt, kFuseCount};
        row.successText = FuseReportText;
        return row;
    }
    case At88sc1608Button::WriteFuse:
        return StatusRow(code(0x35, kShortStatusAt), {}, "Write Fuses", "Write Fuses Success",
                         "Write Fuses Error");
    case At88sc1608Button::InitializeAuthentication:
        return authentication(0x36, "Initialize Authentication",
                              "Initialize Authentication Success", "Initialize Authentication fail",
                              inputs);
    case At88sc1608Button::VerifyAuthentication:
        break;
    }
    return authentication(0x37, "Verify  Authentication", "Verify  Authentication Success",
                          "Verify  Authentication fail", inputs);
}

std::string FuseReportText(const Bytes& states)
{
    struct Fuse {
        std::string_view blown;
        std::string_view notBlown;
    };
    static constexpr std::array<Fuse, kFuseCount> kFuses{{
        {"FAB blown ", "FAB  not blown"},
        {"CMA blown", "CMA not blown"},
        {"PER blown", "PER not blown"},
    }};
    if (states.size() != kFuses.size())
        throw DataFailure("not the three fuse states");
    std::string text = "Read fuses Success";
    for (std::size_t i = 0; i < kFuses.size(); ++i) {
        const std::optional<int> value = decimalOfHexDigits(states[i]);
        if (!value)
            throw DataFailure("a fuse state that does not read as a number");
        text += "\r\n";
        text += *value == 30 ? kFuses[i].blown : kFuses[i].notBlown;
    }
    return text;
}

}  // namespace mrd
