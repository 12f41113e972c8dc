#pragma once

#include "link/Clock.h"

#include <chrono>
#include <cstdint>

namespace mrd::test {

// Time that moves only when the program waits or a test advances it, so a 12 s timeout costs
// nothing. Starts at 10:00:00 with the tick count at 0.
class FakeClock final : public Clock {
public:
    double secondsSinceMidnight() override;
    std::uint32_t tickMs() override;
    std::chrono::nanoseconds monotonic() override { return now_; }
    void sleepFor(std::chrono::nanoseconds duration) override { advance(duration); }

    void advance(std::chrono::nanoseconds duration);
    // Sets the time of day from now on (0 <= seconds < 86400); the monotonic clock does not jump.
    void setTimeOfDay(double seconds);
    // Sets the tick count from now on, e.g. just before its wrap.
    void setTick(std::uint32_t ms);

    // How often the program blocked on this clock (a spinning loop would block zero times and
    // call the readers endlessly).
    int sleeps() const { return sleeps_; }

private:
    std::chrono::nanoseconds now_{0};
    double dayOffset_ = 36000.0;    // time of day at monotonic 0
    std::int64_t tickOffsetMs_ = 0; // tick count at monotonic 0
    int sleeps_ = 0;
};

}  // namespace mrd::test
