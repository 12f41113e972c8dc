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
    // What was read before the host's ENQ (all the MRD-781 read: it has no ENQ) and in how many
    // reads, the first read's time, the ENQ's time, what was read after it and in how many reads;
    // the MRD-781 host's answer to a status reply.
    Bytes first;
    std::size_t firstReads = 0;
    std::optional<std::chrono::nanoseconds> firstReadAt;
    std::optional<std::chrono::nanoseconds> enqAt;
    Bytes replied;
    std::size_t replyReads = 0;
    std::optional<Bytes> hostAnswer;

    const Bytes& firstAnswer() const { return first; }
    const Bytes& reply() const { return replied; }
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

}  // namespace mrd::anyreply
