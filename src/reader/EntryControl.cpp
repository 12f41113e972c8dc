#include "reader/EntryControl.h"

#include "link/MessageBoxes.h"

#include <array>
#include <optional>

namespace mrd {

namespace {

constexpr std::uint8_t kEntryCommand = 0x2F;
constexpr std::string_view kTitle = "Card Enter Setting";

constexpr LetterText kSettingTexts[] = {
    {'Y', "Card enter setting success"},
    {'N', "Card enter setting failure"},
};

// The MRD-852's modes, numbered as its dialog lists them: the byte that sets each and the letter
// its status reply names it by.
struct EntryMode {
    std::uint8_t sent;
    std::uint8_t reported;
};
constexpr std::array<EntryMode, 4> kFrontModes{{{'1', 'N'}, {'2', 'I'}, {'3', 'J'}, {'4', 'K'}}};
constexpr std::array<EntryMode, 2> kRearModes{{{'0', 'J'}, {'1', 'N'}}};

// A status reply whose body reaches text byte 4 carries the setting.
constexpr std::size_t kSettingBody = 6;
constexpr std::size_t kFrontAt = 3;
constexpr std::size_t kRearAt = 4;

template <std::size_t N>
std::optional<std::uint8_t> sentFor(const std::array<EntryMode, N>& modes, int option)
{
    if (option < 1 || option > static_cast<int>(N))
        return std::nullopt;
    return modes[static_cast<std::size_t>(option - 1)].sent;
}

template <std::size_t N>
void takeReported(const std::array<EntryMode, N>& modes, std::uint8_t letter, int& setting)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (modes[i].reported == letter)
            setting = static_cast<int>(i) + 1;
    }
}

}  // namespace

void SendEntryControl954(LinkContext& link, int EntryFrontOption)
{
    // 1 prohibits, 2 permits.
    constexpr std::array<std::uint8_t, 2> kSwitch{'1', '0'};
    if (EntryFrontOption != 1 && EntryFrontOption != 2) {
        link.port.discardInput();
        return;
    }
    const std::uint8_t sent = kSwitch[static_cast<std::size_t>(EntryFrontOption - 1)];
    runReaderCommand(link, {
        [sent] { return frameBytes(kEntryCommand, sent); },
        PolledAckExchange(12),
        MismatchChoice::Nothing,
        [&](const ReplyFrame& reply) {
            showStatusOutcome(link.dialogs, reply, 2, kTitle, kSettingTexts);
        },
    });
}

void QueryEntrySetting852(LinkContext& link, int& EntryFrontSetting, int& EntryRearSetting)
{
    runReaderCommand(link, {
        [] { return frameBytes(0x31, 0x30); },
        PolledAckExchange(12),
        MismatchChoice::BccError,
        [&](const ReplyFrame& reply) {
            if (reply.bodySize() < kSettingBody) {
                showNegativeReply(link.dialogs, reply);
                return;
            }
            takeReported(kFrontModes, reply.textAt(kFrontAt), EntryFrontSetting);
            takeReported(kRearModes, reply.textAt(kRearAt), EntryRearSetting);
        },
        TraceEnd::OpenAfterDecode,
    });
}

void SendEntryControl852(LinkContext& link, int EntryFrontOption, int EntryRearOption)
{
    const auto front = sentFor(kFrontModes, EntryFrontOption);
    const auto rear = sentFor(kRearModes, EntryRearOption);
    if (!front || !rear) {
        link.port.discardInput();
        return;
    }
    ReaderCommand command{
        [front = *front, rear = *rear] {
            return frameBytes(kEntryCommand, front, std::span(&rear, 1));
        },
        PolledAckExchange(12),
        MismatchChoice::BccError,
        [&](const ReplyFrame& reply) {
            showStatusOutcome(link.dialogs, reply, 3, kTitle, kSettingTexts);
        },
    };
    command.traceStart = TraceStart::GoOn;
    runReaderCommand(link, command);
}

}  // namespace mrd
