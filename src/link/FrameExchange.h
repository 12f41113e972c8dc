#pragma once

#include "link/Bytes.h"
#include "link/Clock.h"
#include "link/CommandFrame.h"
#include "link/Dialogs.h"
#include "link/MessageBoxes.h"
#include "link/ReplyFrame.h"
#include "link/SerialPort.h"
#include "link/TraceLine.h"
#include "link/TraceSink.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace mrd {

// What a reader command's exchange runs on. The reader window owns one; dialogs that talk to the
// reader through the window's port borrow it.
struct LinkContext {
    SerialPort& port;
    Clock& clock;
    TraceSink& trace;
    Dialogs& dialogs;
    // The whole-second deadline of the current wait; every wait of the window overwrites it.
    std::int32_t ReplyDeadline = 0;
};

// How the reader's first answer (ACK) is awaited.
struct PolledAck {
    int waitSeconds = 5;  // poll until a byte is there
};
struct DelayedAck {
    int delayMs = 100;  // a fixed pause, then one look
};
// The reader announces data of its own with ENQ: nothing is sent first; the port is looked at
// once and every byte waiting is read. A read of fewer than four bytes that begins with ENQ is
// answered with ACK; any other read is only traced.
struct ReaderEnq {};
using AckStep = std::variant<PolledAck, DelayedAck, ReaderEnq>;

// After the ENQ: the three header bytes, then LEN + 2 body bytes, each with its own wait.
struct SplitReply {
    int headerWaitSeconds = 12;
    int bodyWaitSeconds = 3;
};

// What a minimum-count reply must also meet besides arriving before its deadline.
struct CountCondition {
    enum Kind { Exactly, AtLeast } kind;
    std::size_t count;
};

// After the ENQ: a wait until at least `minBytes` are there, then the whole reply at once, either
// after a settling pause of 100 ms (exactly the count then present) or straight away (all
// present). The clock is looked at again after the read: a reply completed at the deadline fails.
struct MinCountReply {
    std::size_t minBytes = 8;
    int waitSeconds = 3;
    bool settledRead = true;
    std::optional<CountCondition> condition;
};

// After the ENQ: a fixed pause, one look, and the whole reply as far as it has come.
struct FixedDelayReply {
    int pauseMs = 250;
};

// After the ENQ: nothing is read. The reply is left to a later step, a window timer's tick, which
// takes it with receiveSplitReply.
struct ReplyLeftToTimer {};

using ReplyStep = std::variant<SplitReply, MinCountReply, FixedDelayReply, ReplyLeftToTimer>;

enum class DeadlineRule {
    ReplyDeadline,  // whole seconds, kept in LinkContext::ReplyDeadline
    Local,          // clock + N exactly, kept by the caller's own dialog
};

struct ExchangeStyle {
    AckStep ack;
    ReplyStep reply;
    DeadlineRule deadlines = DeadlineRule::ReplyDeadline;
    bool breakSendLine = false;  // commands that send a data block break the send line at 25 bytes
    bool sendLineFirst = false;  // the send line is written before the frame goes out, not after
    TraceLine::WholeReplyFormat wholeReply;  // the reply line of the styles that read it whole
    // The ENQ goes out this many times in a row; the trace shows one ENQ line whatever the count.
    int enqSends = 1;
};

// ACK polled for 5 s, header awaited 12 s, body `bodyWaitSeconds` (3 or 12).
ExchangeStyle PolledAckExchange(int bodyWaitSeconds);
// ACK looked for once after `delayMs` (100, 300 or 500), header 12 s, body `bodyWaitSeconds`.
ExchangeStyle DelayedAckExchange(int delayMs, int bodyWaitSeconds = 3);
// ACK looked for once after 100 ms, the reply once after `pauseMs` (250, or 200): no deadline.
ExchangeStyle FixedDelayExchange(int pauseMs = 250, TraceLine::WholeReplyFormat format = {});
// The ACK as `ack` says, then at least `reply.minBytes` within `reply.waitSeconds`.
ExchangeStyle MinCountExchange(AckStep ack, MinCountReply reply);
// The send half of an exchange split over two events: the ACK as `ack` says, then the ENQ; the
// reply is read by a timer step with receiveSplitReply.
ExchangeStyle TimerReadExchange(AckStep ack);
// The reader's own upload, polled by a timer: its ENQ looked for once (ReaderEnq) and answered
// with ACK; the reply is read by the next timer step with receiveSplitReply. FrameExchange takes
// no frame for it, and its caller must not flush the port first.
ExchangeStyle ReaderUploadExchange();

enum class ExchangeEnd {
    Reply,        // a reply was read; its check byte has been tested
    // The ACK came and the ENQ went (with the upload style: the reader's ENQ came and the ACK
    // went); the reply is left to a timer step.
    EnqSent,
    CommFailure,  // ended while CommErrorFlag was set: no answer, no ACK, no header in time
    DataFailure,  // ended by a failure with the flag clear: body late, the port failing
};

// The step an exchange reached: where it ended, when it failed. The styles that read the reply
// whole fail at Header when it does not come; an exchange that leaves its reply to a timer step
// ends at Header.
enum class ExchangeStep { Send, Ack, Header, Body, Reply };

struct ExchangeResult {
    ExchangeEnd end = ExchangeEnd::DataFailure;
    ExchangeStep step = ExchangeStep::Send;
    std::optional<ReplyFrame> reply;  // every byte received, when end is Reply
    bool checkOk = false;
    // The reader's first answer as read (with the upload style, the whole read); empty when none
    // came.
    Bytes firstAnswer;

    // The reader answered, but not with an ACK (a NAK or any other first byte): the exchange
    // ended at Ack as a communication failure, yet the line is not silent.
    bool notAcknowledged() const { return !firstAnswer.empty() && firstAnswer.front() != ACK; }
};

// Sends `frame`, writes its send line, and runs the waits and reads of `style` up to the tested
// check byte, writing the ACK, ENQ and reply lines as it goes. Shows no box and does not flush
// before sending: both belong to the caller. Never reads a byte the port did not deliver.
ExchangeResult FrameExchange(LinkContext& link, std::span<const std::uint8_t> frame,
                             const ExchangeStyle& style);

// What the two waits of a split reply brought.
struct SplitReplyReceipt {
    std::optional<Bytes> header;  // the three header bytes; nullopt when the header wait ran out
    // Every byte present once LEN + 2 had come; nullopt when the body wait ran out, the bytes that
    // did come then staying in the port.
    std::optional<Bytes> body;
    bool portFailed = false;  // the port failed during a wait; the fields above hold what came

    // The "RD: " line of the reply as far as it came: "RD: " and the header bytes, then the body
    // (TraceLine::splitReplyStart, splitReplyBody in `format`). "RD: " alone without a header;
    // nothing when the port failed before the header.
    std::string traceLine(TraceLine::SplitBodyFormat format = {}) const;
};

// The reply of a split-reply exchange, read right after the ENQ or later by a timer step: waits
// up to `waits.headerWaitSeconds` for three bytes and reads exactly those, then up to
// `waits.bodyWaitSeconds` for LEN + 2 more (LEN from the header, high byte first) and reads every
// byte present. Each wait sets its deadline by `rule` and blocks on the port in bounded steps.
// Writes no trace, shows nothing, never reads a byte the port did not deliver; never throws.
SplitReplyReceipt receiveSplitReply(LinkContext& link, const SplitReply& waits,
                                    DeadlineRule rule = DeadlineRule::ReplyDeadline);

// What a command does when the check byte of its reply does not match.
enum class MismatchChoice {
    Nothing,    // no decode, no box; the reply stays in the trace
    BccError,   // the "BCC ERROR" caution box
    CommError,  // the communication error box
};

// What a command does when the reader's first answer came but is not an ACK.
enum class NakChoice {
    CommError,  // the communication error box, as for silence
    Nothing,    // no box; the answer stays in the trace
};

// How a command closes its trace.
enum class TraceEnd {
    LineEndAndCaret,  // a line end, then the caret to the end of the panel
    LineEndOnly,
    None,
    // Open after a decoded reply, for the exchange that follows; any other ending closes it with
    // a line end and the caret.
    OpenAfterDecode,
};

// How a command starts its trace.
enum class TraceStart {
    Afresh,            // emptied unless "Record Data" is ticked, before the port is flushed
    AfreshAfterFlush,  // the same once the port is flushed: a failed flush leaves the trace be
    GoOn,              // below the trace of the command before, "Record Data" or not
};

// Input a command will not go with, found while its frame is built ("Please Choose SAM Number
// First"): the caution box with this text, nothing sent and no end of the trace.
class CommandRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One reader command: everything that differs between the buttons that run one exchange.
struct ReaderCommand {
    // Builds the frame from the window's inputs. Throws DataFailure for input that does not
    // convert, CommandRefusal for input the command refuses; nothing is sent then.
    std::function<Bytes()> frame;
    ExchangeStyle style;
    MismatchChoice onMismatch = MismatchChoice::Nothing;
    // Runs on a reply with a matching check byte and shows its outcome. A position the reply
    // does not have throws DataFailure, which ends in the data error box.
    std::function<void(const ReplyFrame&)> decode;
    TraceEnd traceEnd = TraceEnd::LineEndAndCaret;
    // The failure boxes of the tail; the CPU card and SAM windows word them their own way.
    Box commErrorBox = CommErrorBox();
    Box dataErrorBox = DataErrorBox();
    NakChoice onNak = NakChoice::CommError;
    TraceStart traceStart = TraceStart::Afresh;
    // Runs once the port is flushed, before the trace starts: a command that unticks "Record
    // Data" does it here, so that a port that fails its flush leaves the box as it was.
    std::function<void()> afterFlush;
};

enum class CommandEnd {
    Decoded,
    Mismatch,
    Refused,          // the frame could not be built for a choice not made: its caution box
    NotAcknowledged,  // a first answer other than ACK, with NakChoice::Nothing
    CommFailure,
    DataFailure,
    EnqSent,  // a timer-read style's send half went through; the trace stays open for the reply
};

// A whole command after its handler's own checks: flushes the port and starts the trace afresh
// unless recording or told to go on with it (in the order its TraceStart gives), sends, waits,
// decodes or takes the mismatch choice, then the tail: the communication or the data error box,
// and the trace's end. A refusal while the frame is built shows its caution box and ends there.
// A send half that reached its ENQ (EnqSent) has no tail: the timer step that reads the reply
// closes the trace.
CommandEnd runReaderCommand(LinkContext& link, const ReaderCommand& command);

// The frame of a command whose bytes are known to fit; DataFailure otherwise.
Bytes frameBytes(std::uint8_t command, std::uint8_t subcommand,
                 std::span<const std::uint8_t> params = {});

struct LetterText {
    std::uint8_t letter;
    std::string_view text;
    std::string_view title = {};  // the box's own title, where it differs from the command's
};

// A reply whose marker says the reader refused the command shows its device error box (or no box
// for the codes without one) and nothing else: true then, and the caller decodes no further.
// Throws DataFailure when the reply lacks the marker or the code.
bool showNegativeReply(Dialogs& dialogs, const ReplyFrame& reply);

// The usual decode: a negative reply shows only its device error box (never a success text, even
// when the status letter sits after the error code); otherwise the result box for the status
// letter at text byte `statusAt` (under the letter's own title, if it has one), or nothing for a
// letter without a text.
void showStatusOutcome(Dialogs& dialogs, const ReplyFrame& reply, std::size_t statusAt,
                       std::string_view title, std::span<const LetterText> texts);

}  // namespace mrd
