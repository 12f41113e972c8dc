// The MRD-781's auto-dispense test on fake time with the simulated dispenser: it dispenses,
// waits for the poll to count the success, pauses 2 s and dispenses again, until its quantity,
// a fault or "Stop ".
#include "DispenserWindowFixture.h"

#include "link/MessageBoxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::click;
using test::DispenserWindowFixture;
using test::typeInto;
using ::testing::IsEmpty;

class Mrd781AutoDispense : public DispenserWindowFixture {
protected:
    Mrd781AutoDispense()
    {
        EXPECT_TRUE(setUp781());
        dialogs.clear();
    }

    Mrd781Page& m() { return *window->mrd781; }
    static bool on(QPushButton* button) { return !button->testAttribute(Qt::WA_ForceDisabled); }
    long dispenses() const
    {
        const auto& sent = unit781.commands();
        return std::count(sent.begin(), sent.end(), "15DC");
    }
    void start(const std::string& quantity)
    {
        if (!m().Check7811->isChecked())
            click(m().Check7811);
        typeInto(m().Autonumber781, quantity);
        click(m().AutoFaka781);
    }
    bool running() { return m().status.state.AutoRunning781; }
    // Runs the ticks until the test ends, at most `limit` of fake time; the fake times from each
    // counted success to the end of the dispense that follows it, whose exchange takes 250 ms.
    std::vector<std::chrono::nanoseconds> runTest(std::chrono::nanoseconds limit = 60s)
    {
        std::vector<std::chrono::nanoseconds> pauses;
        const auto end = clock.monotonic() + limit;
        auto dispensed = m().status.counters.dispensed;
        std::chrono::nanoseconds successAt{};
        while (running() && clock.monotonic() < end && timers.fireNext()) {
            if (timers.fired().back() == "FakaTime781")
                pauses.push_back(clock.monotonic() - successAt);
            if (m().status.counters.dispensed != dispensed) {
                dispensed = m().status.counters.dispensed;
                successAt = clock.monotonic();
            }
        }
        return pauses;
    }
};

TEST_F(Mrd781AutoDispense, RunsToItsQuantityWithTwoSecondsAfterEachSuccess)
{
    struct Case {
        const char* quantity;
        long dispenses;
    };
    for (const Case& c : {Case{"1", 1}, Case{"3", 3}, Case{"1.9", 1}}) {
        SCOPED_TRACE(c.quantity);
        unit781.setStatus('0', '0');
        const long before = dispenses();
        start(c.quantity);
        EXPECT_TRUE(running());
        EXPECT_TRUE(on(m().AutoStop781));
        for (QPushButton* button :
             {m().Faka781, m().AutoFaka781, m().RS781, m().AP781, m().IP781, m().IE781, m().CS781})
            EXPECT_FALSE(on(button)) << button->objectName().toStdString();
        EXPECT_EQ(m().Label7815->text(), "1");

        const auto pauses = runTest();
        EXPECT_FALSE(running());
        EXPECT_EQ(dispenses() - before, c.dispenses);
        EXPECT_EQ(pauses, std::vector<std::chrono::nanoseconds>(c.dispenses - 1, 2250ms));
        EXPECT_EQ(m().Label7816->text(), QString::number(c.dispenses));
        EXPECT_EQ(m().status.state.AutoCount781, c.dispenses);
        EXPECT_FALSE(m().FakaTime781->enabled());
        EXPECT_FALSE(on(m().AutoStop781));
        EXPECT_TRUE(on(m().AutoFaka781));
        timers.runFor(5s);  // the poll goes on; no further dispense
        EXPECT_EQ(dispenses() - before, c.dispenses);
        EXPECT_TRUE(m().Timer781->enabled());
    }
    EXPECT_THAT(dialogs.boxes(), IsEmpty());
}

TEST_F(Mrd781AutoDispense, IsRefusedWithoutAQuantityOfOneOrMore)
{
    for (const char* quantity : {"0", "", "abc", "-2", ".5"}) {
        SCOPED_TRACE(quantity);
        dialogs.clear();
        start(quantity);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Auto Dispense Q'ty:999 Max")});
        EXPECT_FALSE(running());
    }
    click(m().Check7811);  // unticked: a quantity typed before does not count
    ASSERT_FALSE(m().Check7811->isChecked());
    EXPECT_FALSE(m().Autonumber781->isEnabled());
    m().Autonumber781->setText("5");
    dialogs.clear();
    click(m().AutoFaka781);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Auto Dispense Q'ty:999 Max")});
    EXPECT_EQ(dispenses(), 0);
    EXPECT_TRUE(on(m().AutoFaka781));
}

TEST_F(Mrd781AutoDispense, UntickingTheQuantityRunsOnUntilStopTickingCountsAfresh)
{
    start("2");
    timers.runUntil([&] { return m().status.counters.dispensed == 1; }, 5s);
    click(m().Check7811);  // unticked
    timers.runUntil([&] { return m().status.counters.dispensed == 4; }, 30s);
    EXPECT_TRUE(running());
    click(m().Check7811);  // ticked again: two more from here
    EXPECT_EQ(m().status.state.AutoCount781, 0);
    runTest();
    EXPECT_FALSE(running());
    EXPECT_EQ(m().Label7816->text(), "6");

    start("999");
    timers.runFor(1s);
    click(m().AutoStop781);
    EXPECT_FALSE(running());
    EXPECT_FALSE(m().FakaTime781->enabled());
    for (QPushButton* button : {m().Faka781, m().AutoFaka781, m().RS781, m().AP781, m().IP781,
                                m().IE781, m().CS781})
        EXPECT_TRUE(on(button)) << button->objectName().toStdString();
    EXPECT_EQ(m().Label7815->text(), "1");  // the counters start again with the test
}

TEST_F(Mrd781AutoDispense, EndsAtAFaultAndWaitsOnAnUnacknowledgedDispense)
{
    for (char outcome : {'4', '6'}) {
        SCOPED_TRACE(outcome);
        unit781.setOutcome(outcome);
        start("5");
        runTest();
        EXPECT_FALSE(running());
        EXPECT_EQ(dispenses(), outcome == '4' ? 1 : 2);
        EXPECT_EQ(m().Label7817->text(), outcome == '4' ? "1" : "0");
        EXPECT_TRUE(on(m().AutoFaka781));
    }

    unit781.setOutcome('3');
    unit781.setStatus('0', '2');  // out of cards
    start("5");
    runTest();
    EXPECT_FALSE(running());

    // A dispense the unit does not acknowledge is an error at once and never ends the test.
    unit781.setStatus('0', '0');
    unit781.on("DC").nak();
    start("5");
    timers.runFor(10s);
    EXPECT_TRUE(running());
    EXPECT_EQ(m().Label7817->text(), "1");
    EXPECT_FALSE(on(m().Faka781));
    click(m().AutoStop781);
    EXPECT_FALSE(running());
}

}  // namespace
}  // namespace mrd
