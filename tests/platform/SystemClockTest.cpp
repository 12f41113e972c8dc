#include "platform/SystemClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace mrd {
namespace {

using namespace std::chrono_literals;

TEST(SystemClockTest, TimeOfDayIsTheLocalClock)
{
    SystemClock clock;
    const double seconds = clock.secondsSinceMidnight();
    ASSERT_GE(seconds, 0.0);
    ASSERT_LT(seconds, 86400.0);

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const double expected = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    // Both readings may straddle midnight; compare around the clock face.
    const double apart = std::fmod(std::fabs(seconds - expected), 86400.0);
    EXPECT_LT(std::min(apart, 86400.0 - apart), 2.0);
}

TEST(SystemClockTest, MonotonicNeverGoesBack)
{
    SystemClock clock;
    auto previous = clock.monotonic();
    for (int i = 0; i < 1000; ++i) {
        const auto next = clock.monotonic();
        ASSERT_GE(next, previous);
        previous = next;
    }
}

TEST(SystemClockTest, SleepForSleepsAndTheTickFollows)
{
    SystemClock clock;
    const auto start = clock.monotonic();
    const std::uint32_t tickStart = clock.tickMs();
    clock.sleepFor(20ms);
    const auto slept = clock.monotonic() - start;
    const std::uint32_t ticks = clock.tickMs() - tickStart;

    EXPECT_GE(slept, 20ms);
    EXPECT_LT(slept, 1s);
    EXPECT_GE(ticks, 19u);
    EXPECT_LT(ticks, 1000u);
}

TEST(SystemClockTest, SleepForNothingReturnsAtOnce)
{
    SystemClock clock;
    const auto start = clock.monotonic();
    clock.sleepFor(-5ms);
    clock.sleepFor(0ms);
    EXPECT_LT(clock.monotonic() - start, 100ms);
}

}  // namespace
}  // namespace mrd
