#include "link/DelayMs.h"
#include "link/WaitDeadline.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::FakeClock;

TEST(ReplyDeadline, RoundsToTheNearestSecondHalfToEven)
{
    struct Case {
        double now;
        int seconds;
        std::int32_t deadline;
    };
    const std::vector<Case> cases{
        {100.4, 5, 105}, {100.5, 5, 106}, {101.5, 5, 106}, {100.6, 5, 106},
        {0.0, 12, 12},   {86399.7, 3, 86403}, {7.5, 3, 10}, {8.5, 3, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundedReplyDeadline(c.now, c.seconds), c.deadline) << c.now << " + " << c.seconds;
}

TEST(WaitDeadline, RoundedWaitLastsUntilTheWholeSecond)
{
    struct Case {
        double now;
        std::chrono::milliseconds length;
    };
    for (const Case& c : std::vector<Case>{{100.4, 4600ms}, {100.5, 5500ms}, {101.5, 4500ms}}) {
        FakeClock clock;
        clock.setTimeOfDay(c.now);
        std::int32_t replyDeadline = 0;
        const WaitDeadline deadline = WaitDeadline::rounded(clock, 5, replyDeadline);
        clock.advance(c.length - 1ms);
        EXPECT_FALSE(deadline.passed()) << c.now;
        clock.advance(1ms);
        EXPECT_TRUE(deadline.passed()) << c.now;
    }
}

TEST(WaitDeadline, WaitAcrossMidnightEndsOnTime)
{
    FakeClock clock;
    clock.setTimeOfDay(86398.2);
    std::int32_t replyDeadline = 0;
    const WaitDeadline deadline = WaitDeadline::rounded(clock, 5, replyDeadline);
    EXPECT_EQ(replyDeadline, 86403);
    clock.advance(4700ms);  // the time of day has restarted at 0 meanwhile
    EXPECT_LT(clock.secondsSinceMidnight(), 10.0);
    EXPECT_FALSE(deadline.passed());
    clock.advance(100ms);
    EXPECT_TRUE(deadline.passed());
}

TEST(WaitDeadline, LocalDeadlineIsNotRounded)
{
    FakeClock clock;
    clock.setTimeOfDay(86399.9);
    const WaitDeadline deadline = WaitDeadline::local(clock, 3);
    clock.advance(2999ms);
    EXPECT_FALSE(deadline.passed());
    EXPECT_EQ(deadline.remaining(), 1ms);
    clock.advance(1ms);
    EXPECT_TRUE(deadline.passed());
    EXPECT_EQ(deadline.remaining(), 0ns);
}

TEST(DelayMs, LastsItsFullTimeAcrossTheTickWrap)
{
    FakeClock clock;
    clock.setTick(0xFFFFFFFFu - 30);
    const auto start = clock.monotonic();
    DelayMs(clock, 100);
    EXPECT_EQ(clock.monotonic() - start, 100ms);
}

TEST(DelayMs, ZeroOrLessReturnsAtOnce)
{
    FakeClock clock;
    const auto start = clock.monotonic();
    DelayMs(clock, 0);
    DelayMs(clock, -5);
    EXPECT_EQ(clock.monotonic(), start);
}

}  // namespace
}  // namespace mrd
