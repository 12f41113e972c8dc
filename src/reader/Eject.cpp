#include "reader/Eject.h"

#include "link/MessageBoxes.h"

namespace mrd {

namespace {

constexpr std::uint8_t kEjectCommand = 0x32;
constexpr std::uint8_t kEjectSub = 0x30;
constexpr std::uint8_t kCardInside = 'Y';
// The status letter: text byte 2, frame byte 5 of a reply read whole.
constexpr std::size_t kStatusAt = 2;
constexpr std::size_t kStatusFrameByte = 5;

constexpr LetterText kEjectTexts[] = {
    {'N', "Eject Card Error"},
    {'E', "No Card In The Reader"},
};

}  // namespace

bool SendEject(LinkContext& link)
{
    bool accepted = false;
    runReaderCommand(link, {
        [] { return frameBytes(kEjectCommand, kEjectSub); },
        DelayedAckExchange(300, 3),
        MismatchChoice::Nothing,
        [&](const ReplyFrame& reply) {
            showStatusOutcome(link.dialogs, reply, kStatusAt, "Eject Card", kEjectTexts);
            accepted = !reply.isNegative() && reply.textAt(kStatusAt) == 'Y';
        },
    });
    return accepted;
}

bool StatusShowsCardInside(LinkContext& link)
{
    NullTrace nowhere;
    LinkContext quiet{link.port, link.clock, nowhere, link.dialogs};
    if (!link.port.discardInput())
        return false;
    const ExchangeResult result =
        FrameExchange(quiet, frameBytes(0x31, 0x30), FixedDelayExchange(250));
    // The poll takes what is there after its pause: a reply cut off there can end on a byte that
    // happens to match the XOR of those before it.
    return result.end == ExchangeEnd::Reply && result.checkOk && result.reply->cameWhole()
           && result.reply->byte(kStatusFrameByte) == kCardInside;
}

}  // namespace mrd
