#pragma once

#include <chrono>
#include <cstdint>

namespace mrd {

class Clock {
public:
    virtual ~Clock() = default;

    // Time of day in seconds, 0 at midnight: what deadlines are computed from.
    virtual double secondsSinceMidnight() = 0;
    // Milliseconds since some start, wrapping at 2^32 like a system tick count.
    virtual std::uint32_t tickMs() = 0;
    // A clock that never goes back and never wraps: what a wait's length is measured on.
    virtual std::chrono::nanoseconds monotonic() = 0;
    // Blocks for `duration`.
    virtual void sleepFor(std::chrono::nanoseconds duration) = 0;
};

}  // namespace mrd
