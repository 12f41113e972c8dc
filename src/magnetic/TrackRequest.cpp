#include "magnetic/TrackRequest.h"

#include "link/MessageBoxes.h"

#include <array>

namespace mrd {

namespace {

constexpr std::uint8_t kTrackCommand = 0x45;

// How long the receive step waits for the reply the reader keeps after the ENQ.
constexpr SplitReply kTrackReplyWaits{2, 3};

// The status letter of a 7-byte reread reply, at text position 4.
constexpr std::size_t kRereadStatusAt = 4;
constexpr std::array<LetterText, 3> kRereadTexts{{
    {'E', "No Card In The Reader"},
    {'N', "Reread Error"},
    {'W', "The card is not on the IC card operation position"},
}};

// The largest body the request's own negative-reply test looks at; larger ones hold tracks.
std::size_t largestRefusal(TrackRequest request)
{
    return request == TrackRequest::Read ? 5 : 6;
}

void showRefusal(Dialogs& dialogs, const SplitReplyReceipt& got)
{
    Bytes whole = *got.header;
    whole.insert(whole.end(), got.body->begin(), got.body->end());
    try {
        showNegativeReply(dialogs, ReplyFrame(std::move(whole)));
    } catch (const DataFailure&) {
        // Too short to name its error code: the step ends without a box.
    }
}

}  // namespace

std::uint8_t TrackCode(bool track1, bool track2, bool track3)
{
    // Indexed by track1 + 2 * track2 + 4 * track3.
    static constexpr std::array<std::uint8_t, 8> kCodes{'0', '1', '2', '4', '3', '6', '5', '7'};
    return kCodes[(track1 ? 1u : 0u) + (track2 ? 2u : 0u) + (track3 ? 4u : 0u)];
}

Bytes trackRequestFrame(TrackRequest request, bool binMode, std::uint8_t trackCode)
{
    const std::array<std::uint8_t, 2> params{static_cast<std::uint8_t>(binMode ? '1' : '0'),
                                             trackCode};
    return frameBytes(kTrackCommand, static_cast<std::uint8_t>(request), params);
}

bool sendTrackRequest(LinkContext& link, const std::function<Bytes()>& frame,
                      std::function<void()> untickRecord)
{
    ReaderCommand command;
    command.frame = frame;
    command.traceStart = TraceStart::AfreshAfterFlush;
    command.afterFlush = std::move(untickRecord);
    command.style = TimerReadExchange(PolledAck{5});
    command.onNak = NakChoice::Nothing;
    return runReaderCommand(link, command) == CommandEnd::EnqSent;
}

std::optional<DecodedTracks> receiveTrackReply(LinkContext& link, TrackRequest request,
                                               bool binMode)
{
    const SplitReplyReceipt got = receiveSplitReply(link, kTrackReplyWaits);
    link.trace.append(got.traceLine());
    return judgeTrackReply(link.dialogs, got, request, binMode);
}

std::optional<DecodedTracks> judgeTrackReply(Dialogs& dialogs, const SplitReplyReceipt& got,
                                             TrackRequest request, bool binMode)
{
    if (!got.body || got.portFailed)
        return std::nullopt;

    const std::span<const std::uint8_t> body = *got.body;
    const std::size_t n = body.size();
    if (n == 7 && request == TrackRequest::Reread) {
        const std::uint8_t letter = body[kRereadStatusAt];
        for (const LetterText& entry : kRereadTexts)
            if (entry.letter == letter)
                dialogs.showBox(ResultBox("Reread", entry.text));
        return std::nullopt;
    }
    if (n <= largestRefusal(request)) {
        showRefusal(dialogs, got);
        return std::nullopt;
    }
    return DecodeTrackReply(body, binMode);
}

}  // namespace mrd
