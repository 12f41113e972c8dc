/*
 * Runs the MRD-781 AP status query for both the shown Status button and the silent poll through
 * one exchange, which differs between them only in trace, pause and decoding. The exchange sends
 * the frame, waits, and checks the reply's length, acknowledgement and address. It then hands the
 * dispense and stacker characters to the status decoding and answers with ACK and the address.
 */
#include "dispenser/Mrd781Exchanges.h"

#include "dispenser/DispenserFrame.h"
#include "link/CommandFrame.h"
#include "link/TraceLine.h"

namespace mrd {

namespace {

constexpr std::int32_t kShownPauseMs = 250;
constexpr std::int32_t kSilentPauseMs = 100;
constexpr std::size_t kReplyLength = 10;

enum class Decoding { Shown, Silent };

CommandResult statusExchange(Mrd781Link& link, const Mrd781Address& address,
                             Mrd781Status& status, Decoding decoding)
{
    const bool shown = decoding == Decoding::Shown;
    DispenserLine& line = link.line();
    NullTrace none;
    // The silent query writes into a local NullTrace, so the same append calls below record
    // nothing.
    TraceSink& trace = shown ? line.trace : none;
    status.List7811.clear();
    link.takeAddress(address);
    // While a trace is being recorded it keeps its earlier lines; otherwise each shown query
    // starts a fresh trace.
    if (shown && !trace.isRecording())
        trace.clear();
    const DispenserFrame frame(commandText781(address, "AP"));
    trace.append(TraceLine::dispenserSend(frame.bytes()));

    // The exchange runs as a lambda so that every early return still passes through the input
    // discard and the end-of-operation mark below.
    const auto run = [&]() -> CommandResult {
        if (auto failure = line.sendFrame(frame.bytes()))
            return link.Error_process781(*failure);
        const auto reply = line.readAfter(shown ? kShownPauseMs : kSilentPauseMs);
        if (!reply)
            return link.Error_process781(line.failureNow());
        trace.append(TraceLine::received(*reply));
        const Bytes& r = *reply;
        // A reply that fails these checks is dropped without an answer and gives Error; a failed
        // send or read goes through Error_process781 instead.
        if (r.size() != kReplyLength || r[0] != ACK || !link.isOwnAddress(r, 4))
            return CommandResult::Error;
        // After the ACK, the address, STX and the address again, bytes 6 and 7 are the dispense
        // and stacker characters.
        const char dispense = static_cast<char>(r[6]);
        const char stacker = static_cast<char>(r[7]);
        if (shown) {
            status.MRD781BACKVELUE = {dispense, stacker};
            status.decodeShown(dispense, stacker);
        } else {
            status.decodeSilent(dispense, stacker);
        }
        Bytes answer{ACK};
        answer.insert(answer.end(), address.text().begin(), address.text().end());
        // An answer that cannot be sent leaves the result empty, as any answer not this unit's;
        // a port found closed stays "not open", so the poll keeps off.
        if (auto failure = line.write(answer)) {
            const CommandResult trapped = link.Error_process781(*failure);
            return trapped == CommandResult::NotOpen ? trapped : CommandResult::OtherAnswer;
        }
        return CommandResult::Ok;
    };
    const CommandResult result = run();
    // A port found closed is not touched again.
    if (result != CommandResult::NotOpen)
        line.port.discardInput();
    trace.append(TraceLine::endOfOperation());
    return result;
}

}  // namespace

CommandResult StatusPress781(Mrd781Link& link, const Mrd781Address& address,
                             Mrd781Status& status)
{
    return statusExchange(link, address, status, Decoding::Shown);
}

CommandResult StatusPress_time781(Mrd781Link& link, const Mrd781Address& address,
                                  Mrd781Status& status)
{
    return statusExchange(link, address, status, Decoding::Silent);
}

}  // namespace mrd
