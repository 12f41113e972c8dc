#include "shell/UnitDetection.h"

#include "link/TraceLine.h"

namespace mrd {

std::optional<std::string> IRUnitIfOk(LinkContext& link)
{
    if (!link.trace.isRecording())
        link.trace.clear();

    // The port has just been opened, and opening it dropped any stale input: no flush.
    ExchangeStyle style = DelayedAckExchange(100, 3);
    style.deadlines = DeadlineRule::Local;
    const ExchangeResult result = FrameExchange(link, frameBytes(0x31, 0x30), style);

    if (result.end == ExchangeEnd::CommFailure && result.step == ExchangeStep::Ack) {
        link.trace.append(TraceLine::endOfOperation());
        return "ERROR";
    }
    if (result.end != ExchangeEnd::Reply)
        return std::nullopt;
    if (!result.checkOk) {
        link.trace.append(TraceLine::endOfOperation());
        return "ERROR";
    }
    try {
        const ReplyFrame& reply = *result.reply;
        if (showNegativeReply(link.dialogs, reply))
            return "ERROR";
        const std::uint8_t letter = reply.textAt(2);
        return letter == 'Y' || letter == 'N' ? "OK" : "";
    } catch (const DataFailure&) {
        return std::nullopt;
    }
}

}  // namespace mrd
