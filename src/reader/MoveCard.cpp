#include "reader/MoveCard.h"

#include "link/MessageBoxes.h"

#include <array>

namespace mrd {

namespace {

constexpr std::uint8_t kMoveCommand = 0x32;
constexpr std::size_t kStatusAt = 2;

// A status reply long enough to carry the card's position; a shorter one only tells a refusal.
constexpr std::size_t kShortestPositionReply = 9;
constexpr std::size_t kPositionFrameByte = 5;
constexpr std::uint8_t kNoCard = 'N';

// The byte after the move command for DialogOption 1 to 8.
constexpr std::array<std::uint8_t, 8> kMoveParameters{'0', '1', '.', '/', '2', '3', '5', '7'};

constexpr LetterText kMoveTexts[] = {
    {'N', "Move card Error"},
    {'E', "No Card In The Reader"},
    {'W', "The card is not on the IC card operation position"},
};

constexpr LetterText kCleanTexts[] = {
    {'Y', "Set 'Clean Reader' Success\r\nPlease insert the Cleaning card"},
    {'N', "Set 'Clean Reader' Error"},
    {'E', "No Card In The Reader"},
    {'W', "The card is not on the IC card operation position"},
};

}  // namespace

void QueryCardInside(LinkContext& link, bool& CardInside)
{
    CardInside = true;
    runReaderCommand(link, {
        [] { return frameBytes(0x31, 0x30); },
        FixedDelayExchange(200),
        MismatchChoice::Nothing,
        [&](const ReplyFrame& reply) {
            if (reply.size() < kShortestPositionReply) {
                showNegativeReply(link.dialogs, reply);
                return;
            }
            if (reply.byteAt(kPositionFrameByte) == kNoCard)
                CardInside = false;
        },
    });
}

void SendMoveCommand(LinkContext& link, int DialogOption)
{
    const bool cleaning = DialogOption == kCleanReaderOption;
    ExchangeStyle style = DelayedAckExchange(300, 3);
    style.deadlines = DeadlineRule::Local;
    runReaderCommand(link, {
        [DialogOption] {
            if (DialogOption < 1 || DialogOption > static_cast<int>(kMoveParameters.size()))
                throw DataFailure("no such move");
            return frameBytes(kMoveCommand,
                              kMoveParameters[static_cast<std::size_t>(DialogOption - 1)]);
        },
        style,
        MismatchChoice::Nothing,
        [&](const ReplyFrame& reply) {
            // The cleaning's own outcomes carry its name; the card's whereabouts are the move's.
            const std::uint8_t letter = reply.textAt(kStatusAt);
            const bool cleaningTitle = cleaning && (letter == 'Y' || letter == 'N');
            showStatusOutcome(link.dialogs, reply, kStatusAt,
                              cleaningTitle ? "Clean Reader" : "Move card",
                              cleaning ? std::span<const LetterText>(kCleanTexts)
                                       : std::span<const LetterText>(kMoveTexts));
        },
    });
}

}  // namespace mrd
