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

// STX, the two length bytes, ETX and the check byte around the text.
constexpr std::size_t kFrameBytesBesideText = 5;

// Every byte the reply's length announces has come. The poll takes what is there after its pause,
// and a reply cut off there can end on a byte that happens to match the XOR of those before it.
bool cameWhole(const ReplyFrame& reply)
{
    const auto high = reply.byte(1);
    const auto low = reply.byte(2);
    return high && low
           && reply.size() >= std::size_t{*high} * 256 + *low + kFrameBytesBesideText;
}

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
    return result.end == ExchangeEnd::Reply && result.checkOk && cameWhole(*result.reply)
           && result.reply->byte(kStatusFrameByte) == kCardInside;
}

}  // namespace mrd
