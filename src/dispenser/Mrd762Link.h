#pragma once

#include "dispenser/DispenserLine.h"

#include <cstdint>
#include <string_view>

namespace mrd {

// The MRD-762's handshake: the host frames a command, the dispenser acknowledges it with ACK 06,
// the host answers ENQ 05 and the dispenser carries it out. Nothing further is read here: the
// status commands read their reply themselves, after a fixed pause.
class Mrd762Link {
public:
    explicit Mrd762Link(DispenserLine line);

    DispenserLine& line() { return line_; }

    // One command with its trace: the trace starts afresh unless "Record Data" is ticked; the
    // sent line; "RD: " as soon as any answer came, then "06" and the ENQ's line when it was the
    // ACK. Waits up to the whole-second Deadline762 (4.5 to 5.5 s). Ok only when the first byte
    // answered in time is ACK and the ENQ went out; bytes that came with the ACK are dropped.
    // A port that is not open gives its box and NotOpen at once, without a wait.
    CommandResult Host_Command_Unit762(std::string_view text);
    // The same exchange without any trace, for the background poll.
    CommandResult Host_Command_Unit_time762(std::string_view text);

    // The whole-second deadline of the current wait on the time-of-day clock.
    std::int32_t Deadline762 = 0;

private:
    CommandResult exchange(std::string_view text, TraceSink& trace);

    DispenserLine line_;
};

}  // namespace mrd
