#include "support/FakeWindowTimers.h"

#include <gmock/gmock.h>

#include <chrono>
#include <string>
#include <vector>

namespace mrd::test {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

class FakeWindowTimersTest : public ::testing::Test {
protected:
    std::chrono::milliseconds now()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.monotonic());
    }

    FakeClock clock;
    FakeWindowTimers timers{clock};
    std::vector<std::string> log;
};

TEST_F(FakeWindowTimersTest, TicksFireInTimeOrderOnlyWhenTheTestMovesTimeOn)
{
    auto fast = timers.make("fast", 100, [&] { log.push_back("fast@" + std::to_string(now().count())); });
    auto slow = timers.make("slow", 250, [&] { log.push_back("slow@" + std::to_string(now().count())); });
    fast->setEnabled(true);
    slow->setEnabled(true);

    clock.advance(1s);  // a handler's wait: no tick runs inside it
    EXPECT_TRUE(log.empty());

    // Both came due during the wait: each fires once, then keeps its period from there.
    timers.runFor(200ms);
    EXPECT_THAT(log, ElementsAre("fast@1000", "slow@1000", "fast@1100", "fast@1200"));
    log.clear();
    timers.runFor(100ms);
    EXPECT_THAT(log, ElementsAre("slow@1250", "fast@1300"));
    EXPECT_EQ(now(), 1300ms);
}

TEST_F(FakeWindowTimersTest, AHandlerThatOverrunsGetsOneTickAtOnceNotACatchUp)
{
    auto timer = timers.make("t", 100, [&] {
        log.push_back(std::to_string(now().count()));
        if (log.size() == 1)
            clock.advance(350ms);  // the tick's own exchange waits
    });
    timer->setEnabled(true);
    timers.runFor(600ms);
    EXPECT_THAT(log, ElementsAre("100", "450", "550"));
}

TEST_F(FakeWindowTimersTest, OffThenOnStartsAFreshPeriodWhileOnAgainChangesNothing)
{
    auto timer = timers.make("t", 100, [&] { log.push_back(std::to_string(now().count())); });
    timer->setEnabled(true);
    timers.runFor(60ms);
    timer->setEnabled(true);  // already on: still due at 100
    timers.runFor(50ms);
    EXPECT_THAT(log, ElementsAre("100"));

    timers.runFor(50ms);      // 160
    timer->setEnabled(false);
    timer->setEnabled(true);  // due at 260, not 200
    timers.runFor(100ms);
    EXPECT_THAT(log, ElementsAre("100", "260"));

    timer->setInterval(0);    // on, but no ticks
    EXPECT_FALSE(timers.fireNext());
    timer->setInterval(40);
    timer->setEnabled(false);
    EXPECT_FALSE(timers.fireNext());
    EXPECT_EQ(timers.fired().size(), 2u);
}

TEST_F(FakeWindowTimersTest, RunUntilStopsAtTheConditionOrTheLimit)
{
    int ticks = 0;
    auto timer = timers.make("poll", 1000, [&] {
        if (++ticks == 3)
            log.push_back("done");
    });
    timer->setEnabled(true);
    EXPECT_TRUE(timers.runUntil([&] { return !log.empty(); }, 10s));
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timers.runUntil([] { return false; }, 2500ms));
    EXPECT_EQ(ticks, 5);

    timer.reset();  // a destroyed timer never fires
    EXPECT_FALSE(timers.fireNext());
    EXPECT_EQ(timers.find("poll"), nullptr);
}

}  // namespace
}  // namespace mrd::test
