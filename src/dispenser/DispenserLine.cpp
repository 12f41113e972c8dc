#include "dispenser/DispenserLine.h"

#include "link/DelayMs.h"
#include "link/MessageBoxes.h"
#include "link/PortWait.h"
#include "link/ReplyFrame.h"

namespace mrd {

DispenserLine::DispenserLine(SerialPort& port, Clock& clock, TraceSink& trace, Dialogs& dialogs,
                             std::function<void()> stopPoll)
    : port(port), clock(clock), trace(trace), dialogs(dialogs), stopPoll_(std::move(stopPoll))
{
}

LineFailure DispenserLine::failureNow() const
{
    return port.isOpen() ? LineFailure::PortFailed : LineFailure::PortNotOpen;
}

std::optional<LineFailure> DispenserLine::sendFrame(std::span<const std::uint8_t> frame)
{
    if (!port.isOpen() || !port.discardInput())
        return failureNow();
    return write(frame);
}

std::optional<LineFailure> DispenserLine::write(std::span<const std::uint8_t> bytes)
{
    if (!port.write(bytes))
        return failureNow();
    return std::nullopt;
}

std::optional<Bytes> DispenserLine::readAfter(std::int32_t ms)
{
    DelayMs(clock, ms);
    const auto waiting = port.bytesWaiting();
    if (!waiting)
        return std::nullopt;
    if (*waiting == 0)
        return Bytes{};
    return port.readAll();
}

std::optional<Bytes> DispenserLine::readFirstAnswer(const WaitDeadline& deadline)
{
    try {
        if (!waitForBytes(port, 1, deadline))
            return Bytes{};
    } catch (const DataFailure&) {
        return std::nullopt;
    }
    return port.readAll();
}

void DispenserLine::Error_process(LineFailure failure)
{
    if (failure != LineFailure::PortNotOpen)
        return;
    // The poll and any test stop before the box: its timers run while the box is open, and a
    // step finding the port closed again would show the box once more behind it.
    if (stopPoll_)
        stopPoll_();
    dialogs.showBox(CautionBox("Setup Comm. Port first"));
}

}  // namespace mrd
