/*
 * Carries one MRD-762 command through the host side of the handshake: the frame goes out, the
 * first answer is awaited against a whole-second deadline, and only a timely ACK is met with ENQ.
 * The traced and untraced commands share exchange and differ only in the sink their lines go to.
 */
#include "dispenser/Mrd762Link.h"

#include "dispenser/DispenserFrame.h"
#include "link/CommandFrame.h"
#include "link/TraceLine.h"
#include "link/WaitDeadline.h"

namespace mrd {

namespace {

// How long the dispenser has to acknowledge, in whole seconds of the time-of-day clock.
constexpr int kAckWaitSeconds = 5;

}  // namespace

Mrd762Link::Mrd762Link(DispenserLine line) : line_(std::move(line)) {}

CommandResult Mrd762Link::Host_Command_Unit762(std::string_view text)
{
    // Clearing only when not recording lets "Record Data" keep the lines of several commands in
    // one trace.
    if (!line_.trace.isRecording())
        line_.trace.clear();
    return exchange(text, line_.trace);
}

CommandResult Mrd762Link::Host_Command_Unit_time762(std::string_view text)
{
    NullTrace none;
    return exchange(text, none);
}

CommandResult Mrd762Link::exchange(std::string_view text, TraceSink& trace)
{
    const DispenserFrame frame(text);
    trace.append(TraceLine::dispenserSend(frame.bytes()));

    // A trapped failure ends the line in progress.
    const auto failed = [&](LineFailure failure) {
        line_.Error_process(failure);
        trace.append(TraceLine::endOfOperation());
        return failure == LineFailure::PortNotOpen ? CommandResult::NotOpen : CommandResult::Error;
    };
    if (auto failure = line_.sendFrame(frame.bytes()))
        return failed(*failure);

    // The wait is set after the frame is out, so the five seconds count from the send.
    const WaitDeadline deadline = WaitDeadline::rounded(line_.clock, kAckWaitSeconds, Deadline762);
    const std::optional<Bytes> read = line_.readFirstAnswer(deadline);
    if (!read)
        return failed(line_.failureNow());
    const Bytes& answer = *read;
    if (!answer.empty())
        trace.append("RD: ");
    // An answer read once the deadline has passed is refused even when it is the ACK. Neither this
    // case nor a wrong first byte goes through Error_process.
    if (answer.empty() || deadline.passed()) {
        trace.append(TraceLine::endOfOperation());
        return CommandResult::Error;
    }
    if (answer.front() != ACK) {
        trace.append(TraceLine::endOfOperation());
        return CommandResult::Error;
    }
    trace.append("06");
    trace.append(TraceLine::endOfOperation());
    // The ENQ write can still fail after a good ACK; the result is then Error or NotOpen, like any
    // trapped failure.
    if (auto failure = line_.write(Bytes{ENQ}))
        return failed(*failure);
    trace.append(TraceLine::enq());
    return CommandResult::Ok;
}

}  // namespace mrd
