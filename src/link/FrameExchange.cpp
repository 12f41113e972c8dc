/*
 * Runs one host-reader exchange over the serial port and builds whole reader commands on top of
 * it. FrameExchange creates an ExchangeRun, which sends the frame, awaits the first answer as the
 * style's AckStep says, sends ENQ and reads the reply as its ReplyStep says, tracing each step.
 * LinkPort turns every port failure into DataFailure. ExchangeRun catches it in one place and
 * classifies the end by CommErrorFlag, which is set before each wait and cleared once the bytes it
 * guards have come. runReaderCommand flushes the port, starts the trace, maps the ExchangeEnd to a
 * CommandEnd, decodes or shows boxes, and closes the trace.
 */
#include "link/FrameExchange.h"

#include "link/CommandFrame.h"
#include "link/DelayMs.h"
#include "link/MessageBoxes.h"
#include "link/PortWait.h"
#include "link/TraceLine.h"
#include "link/WaitDeadline.h"

#include <algorithm>
#include <string>

namespace mrd {

namespace {

// Lets std::visit take one lambda per AckStep alternative.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// The port as the waits of one exchange use it. Any failure of the port throws DataFailure.
class LinkPort {
public:
    LinkPort(LinkContext& link, DeadlineRule rule) : link_(link), rule_(rule) {}

    // The Local rule counts from the clock alone. The other rule goes through the context's shared
    // ReplyDeadline, which each wait overwrites.
    WaitDeadline startWait(int seconds)
    {
        if (rule_ == DeadlineRule::Local)
            return WaitDeadline::local(link_.clock, seconds);
        return WaitDeadline::rounded(link_.clock, seconds, link_.ReplyDeadline);
    }

    bool waitForBytes(std::size_t count, const WaitDeadline& deadline)
    {
        return mrd::waitForBytes(link_.port, count, deadline);
    }

    std::size_t waiting() { return bytesWaitingOrThrow(link_.port); }

    // Each of the three port calls below turns a refused read or write into DataFailure, so
    // ExchangeRun handles every port failure in its one catch.
    Bytes readAllPresent()
    {
        if (auto bytes = link_.port.readAll())
            return std::move(*bytes);
        throw DataFailure("port failed");
    }

    Bytes readPresent(std::size_t count)
    {
        if (auto bytes = link_.port.read(count))
            return std::move(*bytes);
        throw DataFailure("port failed");
    }

    void write(std::span<const std::uint8_t> bytes)
    {
        if (!link_.port.write(bytes))
            throw DataFailure("port failed");
    }

private:
    LinkContext& link_;
    DeadlineRule rule_;
};

// One exchange in progress. Any failure of a step throws DataFailure; whether it ends as a
// communication or a data failure is what CommErrorFlag says at that moment.
class ExchangeRun {
public:
    ExchangeRun(LinkContext& link, const ExchangeStyle& style)
        : link_(link), style_(style), port_(link, style.deadlines)
    {
    }

    ExchangeResult run(std::span<const std::uint8_t> frame)
    {
        try {
            // The upload style sends nothing and skips the ACK and ENQ steps below.
            if (std::holds_alternative<ReaderEnq>(style_.ack))
                return answerReaderEnq();
            send(frame);
            step_ = ExchangeStep::Ack;
            if (!firstAnswerIsAck())
                return ended(ExchangeEnd::CommFailure);
            step_ = ExchangeStep::Header;
            // A count of zero or less still sends one ENQ.
            for (int i = 0; i < std::max(style_.enqSends, 1); ++i)
                port_.write(Bytes{ENQ});
            link_.trace.append(TraceLine::enq());
            // Only the ReplyLeftToTimer overload yields nullopt; the others return a frame or
            // throw.
            std::optional<ReplyFrame> reply =
                std::visit([this](const auto& step) { return readReply(step); }, style_.reply);
            // The exchange ends at Header with the reply left in the port for a timer step.
            if (!reply)
                return ended(ExchangeEnd::EnqSent);
            step_ = ExchangeStep::Reply;
            ExchangeResult result = ended(ExchangeEnd::Reply);
            result.checkOk = reply->checkByteOk();
            result.reply = std::move(reply);
            return result;
        } catch (const DataFailure&) {
            // For example, a missing SplitReply header throws while the flag is still set, giving
            // CommFailure. A body that is late after the header cleared the flag gives
            // DataFailure.
            return ended(CommErrorFlag ? ExchangeEnd::CommFailure : ExchangeEnd::DataFailure);
        }
    }

private:
    ExchangeResult ended(ExchangeEnd end)
    {
        // Carries only the step reached and the first answer; reply and checkOk keep their
        // defaults unless run adds them.
        ExchangeResult result;
        result.end = end;
        result.step = step_;
        result.firstAnswer = firstAnswer_;
        return result;
    }

    // One look at the port for the reader's ENQ. Silence, and any read that is not a lone
    // announcement, end as a communication failure with what was read in firstAnswer.
    ExchangeResult answerReaderEnq()
    {
        step_ = ExchangeStep::Ack;
        // Counts the waiting bytes without reading them; an empty port ends at Ack with
        // firstAnswer empty.
        if (port_.waiting() == 0)
            return ended(ExchangeEnd::CommFailure);
        firstAnswer_ = port_.readAllPresent();
        link_.trace.append(TraceLine::received(firstAnswer_));
        // A longer read is something else than an announcement, even when it starts with ENQ.
        constexpr std::size_t kAnnouncementBelow = 4;
        // {0x05} or {0x05,0x00,0x00} is acknowledged, while {0x05,0x00,0x00,0x00} is not.
        if (firstAnswer_.size() >= kAnnouncementBelow || firstAnswer_.front() != ENQ)
            return ended(ExchangeEnd::CommFailure);
        port_.write(Bytes{ACK});
        link_.trace.append(TraceLine::uploadAck());
        // The exchange ends EnqSent at Header, so the next timer step reads the reply.
        step_ = ExchangeStep::Header;
        return ended(ExchangeEnd::EnqSent);
    }

    // A send the port refuses leaves the send line in the trace only where it comes first.
    void send(std::span<const std::uint8_t> frame)
    {
        // The line is built once, so both orders trace the same text. When the write throws and
        // the line comes after, it is never appended.
        const std::string line = TraceLine::send(frame, style_.breakSendLine);
        if (style_.sendLineFirst)
            link_.trace.append(line);
        port_.write(frame);
        if (!style_.sendLineFirst)
            link_.trace.append(line);
    }

    // The reader's first answer. Every byte of that read is traced; only the first is judged.
    bool firstAnswerIsAck()
    {
        std::visit(Overloaded{
                       [&](const PolledAck& ack) {
                           // The flag is set before polling, so a timeout or a port failure during
                           // the wait counts as a communication failure. It is cleared only once a
                           // byte has been read.
                           CommErrorFlag = true;
                           const WaitDeadline deadline = port_.startWait(ack.waitSeconds);
                           if (port_.waitForBytes(1, deadline)) {
                               firstAnswer_ = port_.readAllPresent();
                               CommErrorFlag = false;
                           }
                       },
                       [&](const ReaderEnq&) {},  // answered in answerReaderEnq, never here
                       [&](const DelayedAck& ack) {
                           // The minimum-count style counts a failure from here on as one of
                           // the line; the others only once the look finds nothing.
                           CommErrorFlag = std::holds_alternative<MinCountReply>(style_.reply);
                           DelayMs(link_.clock, ack.delayMs);
                           // A single look with no wait: an answer still on its way after delayMs
                           // counts as no answer.
                           if (port_.waiting() >= 1)
                               firstAnswer_ = port_.readAllPresent();
                       },
                   },
                   style_.ack);
        // Whatever the alternative left in the flag, no answer sets it.
        if (firstAnswer_.empty()) {
            CommErrorFlag = true;
            return false;
        }
        // The answer is traced before it is judged, so a NAK still shows in the trace.
        link_.trace.append(TraceLine::ack(firstAnswer_));
        // Only the first byte counts: {ACK, anything} passes.
        if (firstAnswer_.front() != ACK) {
            CommErrorFlag = true;
            return false;
        }
        return true;
    }

    std::optional<ReplyFrame> readReply(const SplitReply& split)
    {
        // Held set until the header arrives, so a header timeout ends as a communication failure.
        CommErrorFlag = true;
        SplitReplyReceipt got = receiveSplitReply(link_, split, style_.deadlines);
        if (got.header)
            CommErrorFlag = false;
        // Written before either throw, so a partial reply still reaches the trace.
        link_.trace.append(got.traceLine());
        if (!got.header)
            throw DataFailure(got.portFailed ? "port failed" : "no reply header");
        // Set before the body check, so a late body reports Body as the step reached.
        step_ = ExchangeStep::Body;
        if (!got.body)
            throw DataFailure(got.portFailed ? "port failed" : "reply body incomplete");

        // Everything present is taken: bytes beyond LEN + 2 end up as the check byte.
        Bytes whole = std::move(*got.header);
        whole.insert(whole.end(), got.body->begin(), got.body->end());
        return ReplyFrame(std::move(whole));
    }

    std::optional<ReplyFrame> readReply(const MinCountReply& minCount)
    {
        // Cleared only once the deadline and the count checks pass, so every failure in this style
        // is a communication failure.
        CommErrorFlag = true;
        Bytes bytes;
        const WaitDeadline deadline = port_.startWait(minCount.waitSeconds);
        if (port_.waitForBytes(minCount.minBytes, deadline)) {
            // The settled read waits 100 ms and then reads exactly the count waiting at that
            // moment; the other branch takes whatever is present.
            if (minCount.settledRead) {
                DelayMs(link_.clock, 100);
                bytes = port_.readPresent(port_.waiting());
            } else {
                bytes = port_.readAllPresent();
            }
        }
        // Bytes taken as the deadline passed do not count: the reader was too slow.
        if (deadline.passed() || !meets(minCount.condition, bytes.size()))
            throw DataFailure("reply incomplete");
        CommErrorFlag = false;
        link_.trace.append(TraceLine::wholeReply(bytes, style_.wholeReply));
        return ReplyFrame(std::move(bytes));
    }

    std::optional<ReplyFrame> readReply(const FixedDelayReply& fixed)
    {
        // There is no deadline here. The flag keeps what the ACK step left, so a port failure
        // during the pause or the look is judged by it.
        DelayMs(link_.clock, fixed.pauseMs);
        // An empty port after the pause is a communication failure.
        if (port_.waiting() < 1) {
            CommErrorFlag = true;
            throw DataFailure("no reply");
        }
        Bytes bytes = port_.readAllPresent();
        link_.trace.append(TraceLine::wholeReply(bytes, style_.wholeReply));
        return ReplyFrame(std::move(bytes));
    }

    // Nothing is read; run ends with EnqSent.
    std::optional<ReplyFrame> readReply(const ReplyLeftToTimer&) { return std::nullopt; }

    static bool meets(const std::optional<CountCondition>& condition, std::size_t count)
    {
        // With no condition, any non-zero count passes. Exactly 8 rejects 9 bytes; AtLeast 8
        // accepts them.
        if (!condition)
            return count > 0;
        return condition->kind == CountCondition::Exactly ? count == condition->count
                                                          : count >= condition->count;
    }

    LinkContext& link_;
    const ExchangeStyle& style_;
    LinkPort port_;
    // Read only by the catch in run, to pick between CommFailure and DataFailure.
    bool CommErrorFlag = false;
    // Starts at Send, so a refused first write reports Send.
    ExchangeStep step_ = ExchangeStep::Send;
    Bytes firstAnswer_;
};

}  // namespace

ExchangeStyle PolledAckExchange(int bodyWaitSeconds)
{
    ExchangeStyle style;
    // The ACK is polled 5 s and the header awaited 12 s.
    style.ack = PolledAck{5};
    style.reply = SplitReply{12, bodyWaitSeconds};
    return style;
}

ExchangeStyle DelayedAckExchange(int delayMs, int bodyWaitSeconds)
{
    ExchangeStyle style;
    style.ack = DelayedAck{delayMs};
    style.reply = SplitReply{12, bodyWaitSeconds};
    return style;
}

ExchangeStyle FixedDelayExchange(int pauseMs, TraceLine::WholeReplyFormat format)
{
    ExchangeStyle style;
    // Not a MinCountReply, so the DelayedAck step leaves the flag clear.
    style.ack = DelayedAck{100};
    style.reply = FixedDelayReply{pauseMs};
    style.wholeReply = format;
    return style;
}

ExchangeStyle MinCountExchange(AckStep ack, MinCountReply reply)
{
    ExchangeStyle style;
    style.ack = ack;
    style.reply = reply;
    return style;
}

ExchangeStyle TimerReadExchange(AckStep ack)
{
    ExchangeStyle style;
    style.ack = ack;
    style.reply = ReplyLeftToTimer{};
    return style;
}

ExchangeStyle ReaderUploadExchange()
{
    ExchangeStyle style;
    // The ReaderEnq ack makes run ignore its frame.
    style.ack = ReaderEnq{};
    style.reply = ReplyLeftToTimer{};
    return style;
}

ExchangeResult FrameExchange(LinkContext& link, std::span<const std::uint8_t> frame,
                             const ExchangeStyle& style)
{
    // A fresh run per call: flag, step and first answer start clear each time.
    return ExchangeRun(link, style).run(frame);
}

SplitReplyReceipt receiveSplitReply(LinkContext& link, const SplitReply& waits, DeadlineRule rule)
{
    LinkPort port(link, rule);
    SplitReplyReceipt got;
    try {
        const WaitDeadline headerDeadline = port.startWait(waits.headerWaitSeconds);
        // A header timeout returns an empty receipt with portFailed false.
        if (!port.waitForBytes(3, headerDeadline))
            return got;
        // Exactly three bytes, so the body bytes stay in the port for the second wait.
        Bytes header = port.readPresent(3);
        if (header.size() < 3)
            throw DataFailure("port gave less than it had");
        // A header 0x02 0x00 0x05 gives LEN 5, so the body wait is for 7 more bytes.
        const std::size_t len = *ReplyFrame(header).announcedTextLength();
        got.header = std::move(header);

        const WaitDeadline bodyDeadline = port.startWait(waits.bodyWaitSeconds);
        // When the body wait runs out, body stays nullopt and the bytes that did come stay in the
        // port.
        if (port.waitForBytes(len + 2, bodyDeadline))
            got.body = port.readAllPresent();
    } catch (const DataFailure&) {
        // Whatever was stored before the failure stays in the receipt.
        got.portFailed = true;
    }
    return got;
}

std::string SplitReplyReceipt::traceLine(TraceLine::SplitBodyFormat format) const
{
    if (portFailed && !header)
        return {};
    // With no header and no port failure, the line is "RD: " alone.
    std::string line = TraceLine::splitReplyStart(header.value_or(Bytes{}));
    if (body)
        line += TraceLine::splitReplyBody(*body, format);
    return line;
}

Bytes frameBytes(std::uint8_t command, std::uint8_t subcommand,
                 std::span<const std::uint8_t> params)
{
    // The text always holds the two command bytes, so build fails only when the text exceeds 65535
    // bytes.
    if (auto frame = CommandFrame::build(command, subcommand, params))
        return frame->bytes();
    throw DataFailure("frame too long");
}

CommandEnd runReaderCommand(LinkContext& link, const ReaderCommand& command)
{
    const auto startTrace = [&] {
        // With recording on, the trace is kept and the new command goes on below it.
        if (!link.trace.isRecording())
            link.trace.clear();
    };
    if (command.traceStart == TraceStart::Afresh)
        startTrace();

    CommandEnd end = CommandEnd::DataFailure;
    try {
        // A failed flush throws before the AfreshAfterFlush clear and before afterFlush, leaving
        // trace and box as they were.
        if (!link.port.discardInput())
            throw DataFailure("port failed");
        if (command.afterFlush)
            command.afterFlush();
        if (command.traceStart == TraceStart::AfreshAfterFlush)
            startTrace();
        // A throw from frame() is caught below, and nothing is sent.
        const Bytes frame = command.frame();
        const ExchangeResult result = FrameExchange(link, frame, command.style);
        switch (result.end) {
        case ExchangeEnd::EnqSent:
            end = CommandEnd::EnqSent;
            break;
        case ExchangeEnd::CommFailure:
            // A non-ACK answer becomes NotAcknowledged only with NakChoice::Nothing; otherwise it
            // is treated like silence.
            end = result.notAcknowledged() && command.onNak == NakChoice::Nothing
                      ? CommandEnd::NotAcknowledged
                      : CommandEnd::CommFailure;
            break;
        case ExchangeEnd::DataFailure:
            end = CommandEnd::DataFailure;
            break;
        case ExchangeEnd::Reply:
            if (result.checkOk) {
                end = CommandEnd::Decoded;
                // A DataFailure thrown by decode is caught below and ends in the data error box.
                if (command.decode)
                    command.decode(*result.reply);
            } else {
                end = CommandEnd::Mismatch;
                // BccError shows its box and keeps Mismatch. CommError turns the end into
                // CommFailure, so the tail shows the communication box.
                if (command.onMismatch == MismatchChoice::BccError)
                    link.dialogs.showBox(BccErrorBox());
                else if (command.onMismatch == MismatchChoice::CommError)
                    end = CommandEnd::CommFailure;
            }
            break;
        }
    } catch (const DataFailure&) {
        end = CommandEnd::DataFailure;
    } catch (const CommandRefusal& refusal) {
        link.dialogs.showBox(CautionBox(refusal.what()));
        // Returns before the tail: no error box and no trace end.
        return CommandEnd::Refused;
    }

    // A send half that reached its ENQ leaves the trace open for the timer step.
    if (end == CommandEnd::EnqSent)
        return end;
    // The tail: one failure box at most, then the trace's end.
    if (end == CommandEnd::CommFailure)
        link.dialogs.showBox(command.commErrorBox);
    else if (end == CommandEnd::DataFailure)
        link.dialogs.showBox(command.dataErrorBox);
    // Returns early when the command keeps the trace open.
    if (command.traceEnd == TraceEnd::None
        || (command.traceEnd == TraceEnd::OpenAfterDecode && end == CommandEnd::Decoded))
        return end;
    link.trace.append(TraceLine::endOfOperation());
    // Every ending except LineEndOnly also moves the caret.
    if (command.traceEnd != TraceEnd::LineEndOnly)
        link.trace.moveCaretToEnd();
    return end;
}

bool showNegativeReply(Dialogs& dialogs, const ReplyFrame& reply)
{
    if (!reply.isNegative())
        return false;
    // Codes without a box still return true, so the caller decodes no further.
    if (auto box = ReplyErrorBox(reply.errorCode()))
        dialogs.showBox(*box);
    return true;
}

void showStatusOutcome(Dialogs& dialogs, const ReplyFrame& reply, std::size_t statusAt,
                       std::string_view title, std::span<const LetterText> texts)
{
    if (showNegativeReply(dialogs, reply))
        return;
    const std::uint8_t letter = reply.textAt(statusAt);
    // The first entry with the letter wins; a letter with no entry shows nothing.
    for (const LetterText& entry : texts) {
        if (entry.letter == letter) {
            // An entry without its own title uses the command's title.
            dialogs.showBox(ResultBox(entry.title.empty() ? title : entry.title, entry.text));
            return;
        }
    }
}

}  // namespace mrd
