/*
 * Runs the MRD-762's two status exchanges. Each sends a command through Host_Command_Unit762, then
 * reads the unit's reply off the line and traces it. It takes bytes from the reply only when its
 * length and marker fit. The RF check waits for the first byte until a deadline; the SI read waits
 * a fixed half second.
 */
#include "dispenser/Mrd762Door.h"

#include "link/TraceLine.h"
#include "link/WaitDeadline.h"

namespace mrd {

namespace {

constexpr int kStatusWaitSeconds = 2;
constexpr std::int32_t kReplyPauseMs = 500;
constexpr std::size_t kRfLength = 8;
constexpr std::size_t kSiLength = 7;

// A reply of `length` bytes with `marker` at bytes 1 and 2.
bool hasForm(const Bytes& reply, std::size_t length, const char (&marker)[3])
{
    return reply.size() == length && reply[1] == marker[0] && reply[2] == marker[1];
}

}  // namespace

CardAtDoor762 checkCardAtDoor762(Mrd762Link& link)
{
    CardAtDoor762 check;
    check.result = link.Host_Command_Unit762("RF");
    if (check.result != CommandResult::Ok)
        return check;
    DispenserLine& line = link.line();
    const WaitDeadline deadline = WaitDeadline::rounded(line.clock, kStatusWaitSeconds,
                                                        link.Deadline762);
    std::optional<Bytes> read = line.readFirstAnswer(deadline);
    if (!read)
        line.Error_process(line.failureNow());
    // A port failing mid-wait is as silent as a unit that sends nothing.
    const Bytes reply = read.value_or(Bytes{});
    line.trace.append(TraceLine::dispenserReply(reply));
    // A reply that came only after the deadline is not used, even when its form fits, and the
    // position is then left unset.
    if (!deadline.passed() && hasForm(reply, kRfLength, "SF"))
        check.position = static_cast<char>(reply[5]);
    return check;
}

std::optional<DoorBytes762> readDoorStatus762(Mrd762Link& link)
{
    if (link.Host_Command_Unit762("SI") != CommandResult::Ok)
        return std::nullopt;
    const auto reply = link.line().readAfter(kReplyPauseMs);
    // A failing port and a silent unit both give nullopt here; unlike the RF check, no failure is
    // reported.
    if (!reply || reply->empty())
        return std::nullopt;
    link.line().trace.append(TraceLine::dispenserReply(*reply));
    if (!hasForm(*reply, kSiLength, "SI"))
        return std::nullopt;
    // Bytes 3 and 4 of the seven-byte SI reply are taken as the two door bytes, as the unit sent
    // them.
    return DoorBytes762{(*reply)[3], (*reply)[4]};
}

}  // namespace mrd
