#include "link/WaitDeadline.h"

#include <cmath>

namespace mrd {

std::int32_t roundedReplyDeadline(double secondsSinceMidnight, int seconds)
{
    const double target = secondsSinceMidnight + seconds;
    const double below = std::floor(target);
    const double fraction = target - below;
    double result = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        result = below + 1.0;
    return static_cast<std::int32_t>(result);
}

WaitDeadline::WaitDeadline(Clock& clock, std::chrono::nanoseconds length)
    : clock_(&clock), end_(clock.monotonic() + length)
{
}

WaitDeadline WaitDeadline::rounded(Clock& clock, int seconds, std::int32_t& replyDeadline)
{
    const double now = clock.secondsSinceMidnight();
    replyDeadline = roundedReplyDeadline(now, seconds);
    // The deadline may lie past midnight, where the time of day starts again at 0; the length of
    // the wait does not care.
    const std::chrono::duration<double> length(replyDeadline - now);
    return WaitDeadline(clock, std::chrono::duration_cast<std::chrono::nanoseconds>(length));
}

WaitDeadline WaitDeadline::local(Clock& clock, double seconds)
{
    const std::chrono::duration<double> length(seconds);
    return WaitDeadline(clock, std::chrono::duration_cast<std::chrono::nanoseconds>(length));
}

bool WaitDeadline::passed() const
{
    return clock_->monotonic() >= end_;
}

std::chrono::nanoseconds WaitDeadline::remaining() const
{
    const auto left = end_ - clock_->monotonic();
    return left.count() > 0 ? left : std::chrono::nanoseconds(0);
}

}  // namespace mrd
