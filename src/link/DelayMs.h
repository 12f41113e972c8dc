#pragma once

#include "link/Clock.h"

#include <cstdint>

namespace mrd {

// Waits until at least `ms` milliseconds of the tick count have passed, counting across its wrap
// at 2^32. Reads the tick at least once more after the start, so 0 or less returns at once. Sleeps
// on the clock rather than spinning, and lets no window event in.
void DelayMs(Clock& clock, std::int32_t ms);

}  // namespace mrd
