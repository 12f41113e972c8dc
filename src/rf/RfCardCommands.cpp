#include "rf/RfCardCommands.h"

#include "contact/ContactCardCommand.h"
#include "contact/HexTextByte.h"
#include "link/MessageBoxes.h"
#include "link/TraceLine.h"
#include "shell/ReaderGates.h"
#include "shell/ReaderSession.h"

#include <algorithm>

namespace mrd {

namespace {

constexpr std::uint8_t kCardTest = 0x30;
constexpr std::uint8_t kCardSn = 0x31;
constexpr std::uint8_t kCheckKeyA = 0x32;
constexpr std::uint8_t kCheckKeyB = 0x39;
constexpr std::uint8_t kChangeKey = 0x35;
constexpr std::uint8_t kReadBlock = 0x33;
constexpr std::uint8_t kWriteBlock = 0x34;

// What a positive "Card S/N" and "Read Data" carry after their status letter.
constexpr std::size_t kSerialAt = 3;
constexpr std::size_t kSerialBytes = 4;
constexpr std::size_t kBlockDataAt = 5;

constexpr std::string_view kSelectSectorFirst = "Select Sector First";
constexpr std::string_view kSelectBlockFirst = "Select Block First";
constexpr std::string_view kInputPasswordFirst = "Input Password First";
constexpr std::string_view kInputDataFirst = "Please input the data first";
constexpr std::string_view kKeyBlockQuestion =
    "Are you sure to modify\r\nthe password of present sector and control key memory area?";

constexpr LetterText kCardTestTexts[] = {
    {'Y', "Card Test Success"},
    {'N', "Card Test Error"},
    {'E', kNoCardInReader},
    {'W', kCardNotAtIcPosition},
};
constexpr LetterText kCardSnTexts[] = {
    {'Y', "Read Card S/N Success"},
    {'N', "Read Card S/N Error"},
    {'E', kNoCardInReader},
    {'W', kCardNotAtIcPosition},
};
constexpr LetterText kCheckPasswordTexts[] = {
    {'Y', "Check Password Success"},
    {'0', "No RF Card In"},
    {'3', "Password Error"},
    {'E', kNoCardInReader},
    {'W', kCardNotAtIcPosition},
};
constexpr LetterText kChangePasswordTexts[] = {
    {'Y', "Change Password Success"},
    {'0', "No RF Card In The Reader"},
    {'1', "Wrong Sector"},
    {'2', "Wrong S/N"},
    {'3', "Password Error"},
    {'4', "Wrong Block"},
    {'E', kNoCardInReader},
    {'W', kCardNotAtIcPosition},
};
constexpr LetterText kReadDataTexts[] = {
    {'Y', "Read Success"},
    {'0', "No RF Card In The Card"},
    {'1', "Wrong Sector"},
    {'2', "Wrong S/N"},
    {'3', "Password Wrong"},
    {'4', "Read Data Error"},
    {'E', kNoCardInReader},
    {'W', kCardNotAtIcPosition},
};
constexpr LetterText kWriteDataTexts[] = {
    {'Y', "Write Data Success"},
    {'0', "No RF Card In"},
    {'1', "Wrong Sector"},
    {'2', "Wrong S/N"},
    {'3', "Password Error"},
    {'4', "Wrong Block"},
    {'E', kNoCardInReader},
    {'W', kCardNotAtIcPosition},
};

// In RfButton order.
constexpr RfOutcome kOutcomes[] = {
    {2, "Test RF Card", kCardTestTexts},
    {2, "Read Card S/N", kCardSnTexts},
    {3, "Check Password", kCheckPasswordTexts},
    {3, "Change Sector Password", kChangePasswordTexts},
    {4, "Read RF Card", kReadDataTexts},
    {4, "Write Data To Block", kWriteDataTexts},
};

ExchangeStyle styleOf(RfButton button)
{
    // The block commands read their reply whole; its continuation lines are indented by one
    // blank more when reading than when writing.
    if (button == RfButton::ReadData)
        return FixedDelayExchange(250, {7});
    if (button == RfButton::WriteData)
        return FixedDelayExchange(250, {6});
    return PolledAckExchange(3);
}

// One exchange of an RF command and its outcome. `onSuccess` runs on a positive reply whose status
// is 'Y', before its result box; it throws DataFailure for a reply that lacks what a success
// carries, which then ends in the data error box instead.
void runRfCommand(LinkContext& link, RfButton button, std::uint8_t subcommand,
                  const std::function<Bytes()>& params,
                  const std::function<void(const ReplyFrame&)>& onSuccess = {})
{
    const RfOutcome& outcome = rfOutcome(button);
    runReaderCommand(link, {
        [&] { return frameBytes(kRfCommand, subcommand, params ? params() : Bytes{}); },
        styleOf(button),
        MismatchChoice::Nothing,
        [&](const ReplyFrame& reply) {
            if (onSuccess && !reply.isNegative() && reply.textAt(outcome.statusAt) == 'Y')
                onSuccess(reply);
            showStatusOutcome(link.dialogs, reply, outcome.statusAt, outcome.title, outcome.texts);
        },
    });
}

bool refuse(RfCardContext& rf, std::string_view text)
{
    rf.link.dialogs.showBox(CautionBox(text));
    return false;
}

// The port gate and the flush that the commands on a sector make before they look at the choices.
bool portReady(RfCardContext& rf)
{
    if (!portSetUp(rf.session, rf.link.dialogs))
        return false;
    rf.link.port.discardInput();
    return true;
}

bool blockChosen(RfCardContext& rf)
{
    return rf.session.RfBlock != kNoRfChoice || refuse(rf, kSelectBlockFirst);
}

Bytes sectorAndBlock(const ReaderSession& session)
{
    return {static_cast<std::uint8_t>(session.RfSector),
            static_cast<std::uint8_t>(session.RfBlock)};
}

// Characters, not bytes, of a box's UTF-8 text.
std::size_t characterCount(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void runKeyCommand(RfCardContext& rf, RfButton button, std::uint8_t subcommand,
                   const RfKeyTexts& keyTexts)
{
    if (!portReady(rf) || !RfSectorChosen(rf))
        return;
    if (std::ranges::any_of(keyTexts, [](const std::string& text) { return text.empty(); })) {
        refuse(rf, kInputPasswordFirst);
        return;
    }
    runRfCommand(rf.link, button, subcommand, [&] {
        Bytes params{static_cast<std::uint8_t>(rf.session.RfSector)};
        for (const std::string& text : keyTexts)
            params.push_back(HexTextByte(text));
        return params;
    });
}

}  // namespace

const RfOutcome& rfOutcome(RfButton button)
{
    return kOutcomes[static_cast<std::size_t>(button)];
}

bool RfSectorChosen(RfCardContext& rf)
{
    return rf.session.RfSector != kNoRfChoice || refuse(rf, kSelectSectorFirst);
}

void RfCardTest(RfCardContext& rf)
{
    if (portSetUp(rf.session, rf.link.dialogs))
        runRfCommand(rf.link, RfButton::CardTest, kCardTest, {});
}

void RfCardSerialNumber(RfCardContext& rf,
                        const std::function<void(const std::string&)>& showSerialNumber)
{
    if (!portSetUp(rf.session, rf.link.dialogs))
        return;
    // Whatever this click ends in, the number of an earlier card no longer stands there.
    showSerialNumber({});
    runRfCommand(rf.link, RfButton::CardSn, kCardSn, {}, [&](const ReplyFrame& reply) {
        std::string number;
        for (std::size_t i = 0; i < kSerialBytes; ++i)
            number += TraceLine::hexByte(reply.dataAt(kSerialAt + i));
        showSerialNumber(number);
    });
}

void RfCheckPassword(RfCardContext& rf, RfKey key, const RfKeyTexts& keyTexts)
{
    runKeyCommand(rf, RfButton::CheckPassword, key == RfKey::A ? kCheckKeyA : kCheckKeyB,
                  keyTexts);
}

void RfChangePassword(RfCardContext& rf, const RfKeyTexts& keyTexts)
{
    runKeyCommand(rf, RfButton::ChangePassword, kChangeKey, keyTexts);
}

bool RfReadBlock(RfCardContext& rf, const std::function<void(const RfBlockData&)>& showData)
{
    if (!portReady(rf) || !RfSectorChosen(rf) || !blockChosen(rf))
        return false;
    bool shown = false;
    runRfCommand(
        rf.link, RfButton::ReadData, kReadBlock, [&] { return sectorAndBlock(rf.session); },
        [&](const ReplyFrame& reply) {
            // All 16 bytes or none: a block half read and then written back would mix old and new
            // data.
            RfBlockData data{};
            for (std::size_t i = 0; i < kRfBlockBytes; ++i)
                data[i] = reply.dataAt(kBlockDataAt + i);
            showData(data);
            shown = true;
        });
    return shown;
}

void RfWriteBlock(RfCardContext& rf, const RfBlockTexts& dataTexts)
{
    if (!portReady(rf) || !RfSectorChosen(rf) || !blockChosen(rf))
        return;
    // Block 0 of sector 0 holds the card's serial number and maker data.
    if (rf.session.RfSector == 0 && rf.session.RfBlock == 0) {
        refuse(rf, kWriteProhibited);
        return;
    }
    if (rf.session.RfBlock == kRfKeyBlock
        && !rf.link.dialogs.askOkCancel(CautionQuestion(kKeyBlockQuestion)))
        return;
    if (std::ranges::any_of(dataTexts,
                            [](const std::string& text) { return characterCount(text) != 2; })) {
        refuse(rf, kInputDataFirst);
        return;
    }
    runRfCommand(rf.link, RfButton::WriteData, kWriteBlock, [&] {
        Bytes params = sectorAndBlock(rf.session);
        for (const std::string& text : dataTexts)
            params.push_back(HexTextByte(text));
        return params;
    });
}

}  // namespace mrd
