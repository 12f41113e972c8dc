#include "contact/Sle4442Commands.h"

#include "contact/MemoryCardRows.h"
#include "link/TraceLine.h"

namespace mrd {

namespace {

constexpr std::uint8_t kCommandSle4442 = 0x38;
constexpr std::size_t kStatusAt = 2;

// Main memory data follow two bytes the page does not look at; the PSC and the protection bytes
// follow the letter at once.
constexpr std::size_t kMainMemoryDataAt = 5;
constexpr std::size_t kDataAfterLetter = 3;
constexpr std::size_t kProtectionBytes = 32;

// Address, length: the length is the second.
constexpr std::size_t kLengthParam = 1;

constexpr CardCommandCode code(std::uint8_t sub)
{
    return {kCommandSle4442, sub, kStatusAt};
}

}  // namespace

ContactCardCommand Sle4442Command(Sle4442Button button, const Sle4442Inputs& inputs)
{
    const std::vector<CardByte> psc{hexBoxByte(inputs.psc1), hexBoxByte(inputs.psc2),
                                    hexBoxByte(inputs.psc3)};
    const std::vector<CardByte> range{hexBoxByte(inputs.address), hexBoxByte(inputs.length)};
    switch (button) {
    case Sle4442Button::CardReset:
        return CardResetRow(code(0x30));
    case Sle4442Button::CheckPassword:
        return CheckPasswordRow(code(0x34), psc, "Check Password Success ");
    case Sle4442Button::ChangePassword:
        return ChangePasswordRow(code(0x37), psc, "Change Password Success ");
    case Sle4442Button::ReadPsc: {
        // The PSC is shown in its box alone; the grid keeps what it holds.
        ContactCardCommand row =
            StatusRow(code(0x33), {}, "Read PSC", "Read PSC Success", "Read PSC Error");
        row.read = CardReadData{kDataAfterLetter, std::nullopt};
        row.successText = ReadPscText;
        return row;
    }
    case Sle4442Button::ReadMainMemory:
        return GridReadRow(code(0x31), range, {kMainMemoryDataAt, std::nullopt}, "Read Main Memory",
                           "Read Data Success", "Read Data Error");
    case Sle4442Button::WriteMainMemory:
        return GridWriteRow(code(0x35), "Write Main Memory", range, kLengthParam);
    case Sle4442Button::ReadProtectionMemory:
        return GridReadRow(code(0x32), {}, {kDataAfterLetter, kProtectionBytes},
                           "Read Protection Bit", "Read Success", "Read Error");
    case Sle4442Button::WriteProtectionMemory:
        break;
    }
    // The protection memory has no boxes of its own: its write takes the main memory's.
    return GridWriteRow(code(0x36), "Write Data Without Protection Bit", range, kLengthParam);
}

std::string ReadPscText(const Bytes& psc)
{
    std::string text = "Read PSC Success\r\n";
    for (std::uint8_t byte : psc)
        text += TraceLine::hexByte(byte) + ' ';
    return text;
}

}  // namespace mrd
