#include "contact/Sle4428Commands.h"

#include "contact/MemoryCardRows.h"

#include <memory>

namespace mrd {

namespace {

constexpr std::uint8_t kCommandSle4428 = 0x39;
constexpr std::size_t kStatusAt = 2;
// A read's data follow three bytes the page does not look at.
constexpr CardReadData kReadData{6, std::nullopt};

// Address high, address low, length: the length is the third.
constexpr std::size_t kLengthParam = 2;

constexpr CardCommandCode code(std::uint8_t sub)
{
    return {kCommandSle4428, sub, kStatusAt};
}

// The check: the PSC bytes go out as typed and are kept as sent, for the change to use once the
// card has taken them.
ContactCardCommand checkPassword(const Sle4428Inputs& inputs, Sle4428Psc& verified)
{
    auto sent = std::make_shared<Sle4428Psc>();
    const auto kept = [sent](std::size_t i, std::function<std::string()> text) -> CardByte {
        return [sent, i, text = std::move(text)] { return (*sent)[i] = HexTextByte(text()); };
    };
    ContactCardCommand row = CheckPasswordRow(
        code(0x33), {kept(0, inputs.psc1), kept(1, inputs.psc2)}, "Check Password Success");
    row.afterSuccess = [sent, &verified] { verified = *sent; };
    return row;
}

}  // namespace

ContactCardCommand Sle4428Command(Sle4428Button button, const Sle4428Inputs& inputs,
                                  Sle4428Psc& Sle4428VerifiedPsc)
{
    const std::vector<CardByte> range{hexBoxByte(inputs.address1), hexBoxByte(inputs.address2),
                                      hexBoxByte(inputs.length)};
    switch (button) {
    case Sle4428Button::CardReset:
        return CardResetRow(code(0x30));
    case Sle4428Button::CheckPassword:
        return checkPassword(inputs, Sle4428VerifiedPsc);
    case Sle4428Button::ChangePassword:
        return ChangePasswordRow(code(0x36),
                                 {Sle4428VerifiedPsc[0], Sle4428VerifiedPsc[1],
                                  hexBoxByte(inputs.psc1), hexBoxByte(inputs.psc2)},
                                 "Change Password Success");
    case Sle4428Button::ReadProtectionBits: {
        ContactCardCommand row =
            GridReadRow(code(0x32), range, kReadData, "Read Protection Bit",
                        "Read Protection Bit Success", "Read Protection Bit Error");
        row.bodyWaitSeconds = 12;
        return row;
    }
    case Sle4428Button::ReadMainMemory:
        return GridReadRow(code(0x31), range, kReadData, "Read Memory Zone", "Read Data Success",
                           "Read Data Error");
    case Sle4428Button::WriteWithoutProtection:
        return GridWriteRow(code(0x34), "Write Data Without Protection Bit", range, kLengthParam);
    case Sle4428Button::WriteWithProtection:
        break;
    }
    return GridWriteRow(code(0x35), "Write With Protection Bit", range, kLengthParam);
}

}  // namespace mrd
