#include "platform/QtWindowTimers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

namespace mrd {
namespace {

// Runs the event loop for `ms` of real time.
void runEvents(int ms)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

TEST(QtWindowTimersTest, TicksOnlyWhileOnWithAnInterval)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    QtWindowTimers timers;
    int ticks = 0;
    auto timer = timers.make("Timer1", 0, [&] { ++ticks; });
    EXPECT_EQ(timer->name(), "Timer1");
    EXPECT_FALSE(timer->enabled());

    timer->setEnabled(true);  // no interval: no ticks, not one at every pass of the loop
    runEvents(40);
    EXPECT_EQ(ticks, 0);

    timer->setInterval(10);
    runEvents(80);
    EXPECT_GE(ticks, 2);

    timer->setEnabled(false);
    const int before = ticks;
    runEvents(40);
    EXPECT_EQ(ticks, before);
}

}  // namespace
}  // namespace mrd
