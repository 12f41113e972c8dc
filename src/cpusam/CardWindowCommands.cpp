#include "cpusam/CardWindowCommands.h"

#include "contact/ContactCardCommand.h"
#include "link/HexText.h"
#include "link/MessageBoxes.h"
#include "link/ReplyFrame.h"
#include "link/TraceLine.h"

#include <array>
#include <string>

namespace mrd {

namespace {

// The card windows word the not-at-position text their own way.
constexpr std::string_view kNotAtIcPosition = "The card is not at the IC card position";

struct ResetOutcome {
    std::uint8_t letter;
    std::string_view text;
    int protocol;  // what the reset learnt; -1: nothing, the protocol stays
};

constexpr std::array<ResetOutcome, 5> kResetOutcomes{{
    {'Y', "Reset Success(T=0)", 0},
    {'Z', "Reset Success(T=1)", 1},
    {'N', "Reset Error", -1},
    {'E', kNoCardInReader, -1},
    {'W', kNotAtIcPosition, -1},
}};

constexpr std::array<LetterText, 4> kSendTexts{{
    {'Y', "Success"},
    {'N', "Error"},
    {'E', kNoCardInReader},
    {'W', kNotAtIcPosition},
}};

constexpr std::string_view kPowerOffSuccess = "Power Off Success";

// The window's exchange: the ACK polled for 5 s, the header 12 s, the body 3 s, each measured
// from its own start rather than rounded to the whole second as the reader window's are.
ExchangeStyle windowExchange(bool breakSendLine)
{
    ExchangeStyle style = PolledAckExchange(3);
    style.deadlines = DeadlineRule::Local;
    style.breakSendLine = breakSendLine;
    return style;
}

// Every command of the card windows ends with a line end and leaves the caret where it was, and
// shows the windows' own wording of the two failure boxes.
CommandEnd runWindowCommand(LinkContext& link, const std::function<Bytes()>& frame,
                            ExchangeStyle style, MismatchChoice onMismatch,
                            std::function<void(const ReplyFrame&)> decode)
{
    return runReaderCommand(link, {frame, std::move(style), onMismatch, std::move(decode),
                                   TraceEnd::LineEndOnly, CommErrorBoxLowerCase(),
                                   DataErrorBoxLowerCase()});
}

void decodeReset(Dialogs& dialogs, const CardWindowMember& member, const ReplyFrame& reply,
                 int& protocol, const ShowCardAnswer& showAnswer)
{
    // The code of a refusal may be followed by anything, even a success letter.
    if (showNegativeReply(dialogs, reply))
        return;
    const std::uint8_t letter = reply.textAt(member.statusAt);
    for (const ResetOutcome& outcome : kResetOutcomes) {
        if (outcome.letter != letter)
            continue;
        if (outcome.protocol >= 0) {
            showAnswer(CardAnswerHex(reply, member.answerFrom));
            protocol = outcome.protocol;
        }
        const std::string_view title =
            letter == 'W' ? member.notAtPositionTitle : member.resetTitle;
        dialogs.showBox(ResultBox(title, outcome.text));
        return;
    }
}

void decodeSend(Dialogs& dialogs, const CardWindowMember& member, const ReplyFrame& reply,
                const ShowCardAnswer& showAnswer)
{
    if (!reply.isNegative() && reply.textAt(member.statusAt) == 'Y')
        showAnswer(CardAnswerHex(reply, member.answerFrom));
    showStatusOutcome(dialogs, reply, member.statusAt, "C-APDU", kSendTexts);
}

void decodePowerOff(Dialogs& dialogs, const CardWindowMember& member, const ReplyFrame& reply)
{
    // Text byte 2 is frame offset 5 of the reply read whole.
    if (member.powerOffShowsRefusal) {
        const std::array<LetterText, 2> texts{{{'Y', kPowerOffSuccess},
                                               {'N', member.powerOffFailure}}};
        showStatusOutcome(dialogs, reply, 2, member.powerOffTitle, texts);
    } else if (reply.textAt(2) == 'Y') {
        dialogs.showBox(ResultBox(member.powerOffTitle, kPowerOffSuccess));
    }
}

std::uint8_t apduByte(std::u32string_view pair)
{
    while (!pair.empty() && pair.front() == U' ')
        pair.remove_prefix(1);
    while (!pair.empty() && pair.back() == U' ')
        pair.remove_suffix(1);
    if (pair.empty())
        throw DataFailure("an APDU pair of blanks");
    std::string digits;
    for (char32_t c : pair) {
        if (c > 0x7F)
            throw DataFailure("not a hex digit");
        digits += static_cast<char>(c);
    }
    return static_cast<std::uint8_t>(HEXtoDEC(digits));
}

}  // namespace

const CardWindowMember kCpuCardMember{
    0x37, 251, 2, 5, "CPU Card Reset", "\u5361\u590D\u4F4D",
    0x33, 0x31, "Reader Status", {}, false,
};

const CardWindowMember kSamCardMember{
    0x3D, 250, 3, 6, "SAM Card Reset", "SAM Card Reset",
    0x4A, 0x31, "Power Off", "Power Off Fail", true,
};

Bytes CpuResetFrame(bool warm)
{
    return frameBytes(0x37, warm ? 0x2F : 0x30);
}

std::uint8_t SamSlotByte(std::string_view slotText)
{
    // Compared exactly: "sam 1", "SAM1" and "SAM 1 " are no slot.
    for (int slot = 1; slot <= 14; ++slot) {
        if (slotText == "SAM " + std::to_string(slot))
            return static_cast<std::uint8_t>(0x2F + slot);
    }
    throw CommandRefusal("Please Choose SAM Number First");
}

Bytes SamResetFrame(int DialogOption, std::string_view slotText)
{
    static constexpr std::array<std::uint8_t, 3> kVoltages{0x30, 0x2F, 0x2E};  // 5.0, 3.0, 1.8 V
    if (DialogOption < 1 || DialogOption > 3)
        throw DataFailure("no voltage chosen");
    const std::uint8_t voltage = kVoltages[static_cast<std::size_t>(DialogOption - 1)];
    const std::array<std::uint8_t, 1> slot{SamSlotByte(slotText)};
    return frameBytes(0x3D, voltage, slot);
}

Bytes ApduFrame(const CardWindowMember& member, int protocol, std::u32string_view apduText,
                std::optional<std::string_view> slotText)
{
    if (apduText.size() % 2 != 0)
        throw CommandRefusal(DataErrorBox().text);
    const std::size_t count = apduText.size() / 2;
    // The frame's length is sent as one byte beside the parameters.
    if (count > member.maxApduBytes)
        throw DataFailure("APDU too long");
    Bytes params;
    params.reserve(count + 3);
    if (slotText)
        params.push_back(SamSlotByte(*slotText));
    params.push_back(static_cast<std::uint8_t>(count >> 8));
    params.push_back(static_cast<std::uint8_t>(count & 0xFF));
    for (std::size_t i = 0; i < count; ++i)
        params.push_back(apduByte(apduText.substr(2 * i, 2)));
    return frameBytes(member.sendCommand, protocol == 1 ? 0x32 : 0x31, params);
}

std::string CardAnswerHex(const ReplyFrame& reply, std::size_t from)
{
    std::string hex;
    // The body ends with ETX and the check byte.
    for (std::size_t i = from; i + 2 < reply.bodySize(); ++i)
        hex += TraceLine::hexByte(reply.textAt(i));
    return hex;
}

CommandEnd ResetCard(LinkContext& link, const CardWindowMember& member,
                     const std::function<Bytes()>& frame, int& protocol,
                     const ShowCardAnswer& showAnswer)
{
    return runWindowCommand(link, frame, windowExchange(false), MismatchChoice::CommError,
                            [&](const ReplyFrame& reply) {
                                decodeReset(link.dialogs, member, reply, protocol, showAnswer);
                            });
}

CommandEnd SendApdu(LinkContext& link, const CardWindowMember& member,
                    const std::function<Bytes()>& frame, const ShowCardAnswer& showAnswer)
{
    return runWindowCommand(link, frame, windowExchange(true), MismatchChoice::Nothing,
                            [&](const ReplyFrame& reply) {
                                decodeSend(link.dialogs, member, reply, showAnswer);
                            });
}

CommandEnd PowerOffCard(LinkContext& link, const CardWindowMember& member)
{
    return runWindowCommand(
        link, [&member] { return frameBytes(member.powerOffCommand, member.powerOffSub); },
        FixedDelayExchange(250, {4, false}), MismatchChoice::Nothing,
        [&](const ReplyFrame& reply) { decodePowerOff(link.dialogs, member, reply); });
}

}  // namespace mrd
