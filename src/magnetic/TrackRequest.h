#pragma once

#include "link/FrameExchange.h"
#include "magnetic/TrackReply.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace mrd {

// The two track requests of the "READ TRACKS DATA" frame, by their subcommand byte.
enum class TrackRequest : std::uint8_t {
    Read = 0x30,    // "Read"
    Reread = 0x31,  // "Reread": the reader reads the card again
};

// The tracks a request asks for, from the three "Track n" boxes: the digit '0' to '7' that
// numbers the combination (not a bit mask).
std::uint8_t TrackCode(bool track1, bool track2, bool track3);

// The request 45 30 or 45 31 with its mode byte ('0' characters, '1' bits) and its track code.
Bytes trackRequestFrame(TrackRequest request, bool binMode, std::uint8_t trackCode);

// The send half of a track request, on a port that is set up: flushes, then runs `untickRecord`
// and starts the trace afresh, sends the frame `frame()` builds, polls 5 s for the ACK and sends
// the ENQ. True when the ENQ has gone: the trace is left open for the receive step. Otherwise the
// command has ended: silence shows the communication error box, a failing port the data error
// box (a failed flush before the trace or "Record Data" is touched), any other first answer (a
// NAK) nothing; the trace has its line end and the caret is at its end.
bool sendTrackRequest(LinkContext& link, const std::function<Bytes()>& frame,
                      std::function<void()> untickRecord);

// The receive step of a track request: the reply's header within 2 s, its body within 3 s, the
// "RD: " line as far as it came, the check byte not compared. Then by the body's size n: track
// data to show (8 bytes or more; after "Read" also 6 and 7), a "Reread" box for the status letter
// of a 7-byte reread reply, or the device error box of a negative reply of at most 5 bytes (6
// after "Reread"); a reply too short to name its error code shows nothing. Returns the decoded
// tracks when there are any; otherwise it has shown its box, if any, and the caller closes the
// trace. The port's failures show nothing.
std::optional<DecodedTracks> receiveTrackReply(LinkContext& link, TrackRequest request,
                                               bool binMode);

// What a track request's reply shows once received, by the body's size as receiveTrackReply
// gives it: the decoded tracks, or nullopt after the box it calls for, if any (none when the
// body did not come or the port failed).
std::optional<DecodedTracks> judgeTrackReply(Dialogs& dialogs, const SplitReplyReceipt& got,
                                             TrackRequest request, bool binMode);

}  // namespace mrd
