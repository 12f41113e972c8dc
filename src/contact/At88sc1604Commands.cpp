#include "contact/At88sc1604Commands.h"

#include "contact/MemoryCardRows.h"

#include <vector>

namespace mrd {

namespace {

constexpr std::uint8_t kCommandAt88sc1604 = 0x3B;
// Card Reset finds the letter at text byte 2, every other command at byte 3.
constexpr std::size_t kResetStatusAt = 2;
constexpr std::size_t kStatusAt = 3;
// A read's data follow three bytes the page does not look at.
constexpr CardReadData kReadData{7, std::nullopt};
// Zone, address high, address low, length: the length is the fourth.
constexpr std::size_t kLengthParam = 3;

constexpr CardCommandCode code(std::uint8_t sub, std::size_t statusAt = kStatusAt)
{
    return {kCommandAt88sc1604, sub, statusAt};
}

bool chosen(int index, std::size_t entries)
{
    return index >= 0 && static_cast<std::size_t>(index) < entries;
}

// The kind byte of the chosen password kind, then the two password bytes.
std::vector<CardByte> password(const At88sc1604Inputs& inputs)
{
    const CardByte kind = [index = inputs.passwordKind] {
        if (!chosen(index, kAt88sc1604PasswordKinds.size()))
            throw CardRefusal("False password data");
        return static_cast<std::uint8_t>('0' + index);
    };
    return {kind, hexBoxByte(inputs.password1), hexBoxByte(inputs.password2)};
}

// The zone byte of the chosen zone, then address and length.
std::vector<CardByte> stretch(const At88sc1604Inputs& inputs)
{
    const CardByte zone = [index = inputs.zone] {
        if (!chosen(index, kAt88sc1604Zones.size()))
            throw CardRefusal("False Zone data");
        return kAt88sc1604Zones[static_cast<std::size_t>(index)].zone;
    };
    return {zone, hexBoxByte(inputs.addressHigh), hexBoxByte(inputs.addressLow),
            hexBoxByte(inputs.length)};
}

}  // namespace

ContactCardCommand At88sc1604Command(At88sc1604Button button, const At88sc1604Inputs& inputs)
{
    switch (button) {
    case At88sc1604Button::CardReset:
        return CardResetRow(code(0x30, kResetStatusAt));
    case At88sc1604Button::CheckPassword: {
        ContactCardCommand row =
            CheckPasswordRow(code(0x31), password(inputs), "Check Password Success");
        row.deposit = "Card Deposit Or Zoom Deposit";
        return row;
    }
    case At88sc1604Button::ChangePassword: {
        ContactCardCommand row =
            ChangePasswordRow(code(0x35), password(inputs), "Change Password Success");
        // "The card or its application block is scrapped."
        row.deposit = "卡已报废或应用块报废";
        return row;
    }
    case At88sc1604Button::Format:
        return FormatRow(kCommandAt88sc1604, hexBoxByte(inputs.formatMode));
    case At88sc1604Button::ReadData:
        return GridReadRow(code(0x32), stretch(inputs), kReadData, "Read Data", "Read Success",
                           "Read Error");
    case At88sc1604Button::EraseData:
        return StatusRow(code(0x33), stretch(inputs), "Earse Data", "Earse Data Success",
                         "Earse Data Error");
    case At88sc1604Button::WriteData:
        break;
    }
    ContactCardCommand row = GridWriteRow(code(0x34), "Write Data", stretch(inputs), kLengthParam);
    row.success = "Write Data Success";
    row.failure = "Write Data Error";
    return row;
}

std::optional<At88sc1604PasswordKind> PasswordKindShown(std::string_view shownText)
{
    for (const At88sc1604PasswordKind& kind : kAt88sc1604PasswordKinds) {
        if (kind.entry == shownText)
            return kind;
    }
    return std::nullopt;
}

}  // namespace mrd
