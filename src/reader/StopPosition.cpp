#include "reader/StopPosition.h"

#include "link/MessageBoxes.h"
#include "reader/CardPlaces.h"

namespace mrd {

namespace {

constexpr std::uint8_t kStopPositionCommand = 0x2E;
constexpr std::uint8_t kFirstPosition = 0x30;  // position 1
constexpr std::size_t kStatusAt = 2;

constexpr LetterText kStopTexts[] = {
    {'Y', "Success"},
    {'N', "Error"},
};

}  // namespace

void SendStopPosition(LinkContext& link, int position, int& CardStopPosition)
{
    runReaderCommand(link, {
        [position] {
            if (position < 1 || position > static_cast<int>(kCardPlaces.size()))
                throw DataFailure("no such stop position");
            return frameBytes(kStopPositionCommand,
                              static_cast<std::uint8_t>(kFirstPosition + position - 1));
        },
        // The check byte closes the reply line without a leading zero.
        FixedDelayExchange(250, {4, false}),
        MismatchChoice::CommError,
        [&](const ReplyFrame& reply) {
            showStatusOutcome(link.dialogs, reply, kStatusAt, "Set the card stop position",
                              kStopTexts);
            if (!reply.isNegative() && reply.textAt(kStatusAt) == 'Y')
                CardStopPosition = position;
        },
    });
}

}  // namespace mrd
