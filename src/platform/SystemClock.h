#pragma once

#include "link/Clock.h"

namespace mrd {

// The machine's clocks: local time of day for deadlines, the steady clock for ticks and lengths.
class SystemClock final : public Clock {
public:
    double secondsSinceMidnight() override;
    std::uint32_t tickMs() override;
    std::chrono::nanoseconds monotonic() override;
    void sleepFor(std::chrono::nanoseconds duration) override;
};

}  // namespace mrd
