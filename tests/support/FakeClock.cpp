#include "support/FakeClock.h"

#include <cmath>

namespace mrd::test {

namespace {
constexpr double kDay = 86400.0;
}

double FakeClock::secondsSinceMidnight()
{
    const double seconds = dayOffset_ + std::chrono::duration<double>(now_).count();
    return std::fmod(seconds, kDay);
}

std::uint32_t FakeClock::tickMs()
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now_).count();
    return static_cast<std::uint32_t>(tickOffsetMs_ + ms);
}

void FakeClock::advance(std::chrono::nanoseconds duration)
{
    ++sleeps_;
    if (duration.count() > 0)
        now_ += duration;
}

void FakeClock::setTimeOfDay(double seconds)
{
    dayOffset_ = seconds - std::chrono::duration<double>(now_).count();
}

void FakeClock::setTick(std::uint32_t ms)
{
    tickOffsetMs_ = std::int64_t{ms} - std::chrono::duration_cast<std::chrono::milliseconds>(now_).count();
}

}  // namespace mrd::test
