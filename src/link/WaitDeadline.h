#pragma once

#include "link/Clock.h"

#include <chrono>
#include <cstdint>

namespace mrd {

// The time of day plus `seconds`, rounded to a whole second with halves to the even neighbour:
// 100.4 + 5 -> 105, 100.5 + 5 -> 106, 101.5 + 5 -> 106.
std::int32_t roundedReplyDeadline(double secondsSinceMidnight, int seconds);

// The end of one wait. The deadline is set on the time-of-day clock, but whether it has passed
// is measured on the monotonic clock from the wait's start, so a wait that spans midnight still
// ends as long after it began as any other.
class WaitDeadline {
public:
    // The whole-second deadline of the reader window's waits: stores it in `replyDeadline` and
    // lasts between seconds - 0.5 and seconds + 0.5.
    static WaitDeadline rounded(Clock& clock, int seconds, std::int32_t& replyDeadline);
    // The unrounded deadline the dialogs with their own exchanges keep: exactly `seconds`.
    static WaitDeadline local(Clock& clock, double seconds);

    bool passed() const;
    std::chrono::nanoseconds remaining() const;

private:
    WaitDeadline(Clock& clock, std::chrono::nanoseconds length);

    Clock* clock_;
    std::chrono::nanoseconds end_;
};

}  // namespace mrd
