#pragma once

#include "link/AnyReply.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mrd::anyreply {

// One exchange of a dispenser as the port saw it: a frame written, what was read and written
// after it, up to the next frame or the end of the step that sent it. What the checks of a run
// hold each exchange to.
struct DispenserExchange {
    std::string text;             // the frame's text between STX and ETX
    std::size_t event = 0;        // the frame's write among the port's events
    std::chrono::nanoseconds sent{};
    std::chrono::nanoseconds end{};  // the next frame's write, or the end of its step
    // The reads before the host's ENQ (all the MRD-781's reads: it has no ENQ), the ENQ's time,
    // the reads after it; the MRD-781 host's answer to a status reply.
    std::vector<Bytes> firstReads;
    std::optional<std::chrono::nanoseconds> firstReadAt;
    std::optional<std::chrono::nanoseconds> enqAt;
    std::vector<Bytes> replyReads;
    std::optional<Bytes> hostAnswer;

    // Every byte read before the ENQ, or after it.
    Bytes firstAnswer() const;
    Bytes reply() const;
    bool is(std::string_view command) const { return text == command; }
    bool startsWith(std::string_view prefix) const { return text.rfind(prefix, 0) == 0; }
};

// Cuts the port's events [first, end) into exchanges. `stepEnd` gives the end of the step that
// holds an event. Writes that are neither a frame nor the host's ENQ (MRD-762) or answer
// (MRD-781) are returned in `stray`.
std::vector<DispenserExchange> exchangesOf(
    const std::vector<TimedPort::Event>& events, std::size_t first, std::size_t end,
    const std::function<std::chrono::nanoseconds(std::size_t event)>& stepEnd,
    std::vector<Bytes>& stray);

// The frame a dispenser's text goes on the line in: STX, the text, ETX, the check byte.
Bytes dispenserFrame(std::string_view text);

}  // namespace mrd::anyreply
