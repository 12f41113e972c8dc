#pragma once

#include "link/Bytes.h"
#include "link/Clock.h"
#include "link/Dialogs.h"
#include "link/SerialPort.h"
#include "link/TraceSink.h"
#include "link/WaitDeadline.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace mrd {

// What a dispenser's command routine reports: "OK"; "ERROR1", the MRD-781's negative
// acknowledgement; "", an answer that is not this unit's; "ERROR". NotOpen is an "ERROR" on a
// port that is not open: the operator has been told and the poll is off.
enum class CommandResult { Ok, Nak, OtherAnswer, Error, NotOpen };

// What a dispenser's unit check at port setup finds: "OK", its status read; "", it answered but
// its status could not be read; "ERROR", no answer; or a failure the setup traps (a reply too
// short to trace).
enum class UnitCheck { Ok, Unreadable, Error, Failed };

// The failure an exchange routine traps on the line.
enum class LineFailure { PortNotOpen, PortFailed };

// One dispenser's line as its exchanges use it: its own port, the dispenser window's trace and
// boxes, and its background poll, which a write to a port that is not open switches off.
class DispenserLine {
public:
    DispenserLine(SerialPort& port, Clock& clock, TraceSink& trace, Dialogs& dialogs,
                  std::function<void()> stopPoll);

    SerialPort& port;
    Clock& clock;
    TraceSink& trace;
    Dialogs& dialogs;

    // Drops whatever is waiting, so an answer left from an earlier exchange is not taken for this
    // one's, then writes the frame in one piece.
    std::optional<LineFailure> sendFrame(std::span<const std::uint8_t> frame);
    // Writes without dropping anything first: the host's answers within an exchange.
    std::optional<LineFailure> write(std::span<const std::uint8_t> bytes);
    // After `ms` milliseconds, every byte waiting (none: empty); nullopt when the port fails.
    std::optional<Bytes> readAfter(std::int32_t ms);
    // Every byte waiting once the first has come; empty when `deadline` passes first; nullopt
    // when the port fails.
    std::optional<Bytes> readFirstAnswer(const WaitDeadline& deadline);

    // What a trapped failure tells: a write to a port that is not open switches the poll off and
    // shows "Setup Comm. Port first"; any other failure passes without a word.
    void Error_process(LineFailure failure);
    // The failure the port's state explains: not open, or failing.
    LineFailure failureNow() const;

private:
    std::function<void()> stopPoll_;
};

}  // namespace mrd
