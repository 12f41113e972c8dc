// The MRD-762 page between the operator's clicks, step by step on fake time with the simulated
// dispenser: the background poll with its automatic reset, the auto-dispense test in both modes
// with its refusals, errors and "Stop", and what a port setup or a lost port does to a test.
#include "DispenserWindowFixture.h"

#include "link/MessageBoxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::click;
using test::DispenserWindowFixture;
using test::SimMrd762;
using test::typeInto;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A step comes 3000 ms after it was armed, or as soon as the poll running at that moment ends.
auto aStepLater()
{
    using D = std::chrono::nanoseconds;
    return ::testing::AllOf(::testing::Ge(D(3000ms)), ::testing::Lt(D(3000ms + 250ms)));
}

const Box kResetBox = ResultBox("Message",
                                "Reset Success\r\nChecking Working Situation\r\n"
                                "Wait for 2 Sec for Next Operation");

// The simulated dispenser, each command it receives noted with the fake time it came.
class TimedUnit final : public test::SimDevice {
public:
    TimedUnit(SimMrd762& unit, test::FakeClock& clock) : unit_(unit), clock_(clock) {}

    std::vector<test::Transmission> receive(std::span<const std::uint8_t> bytes) override
    {
        const std::size_t before = unit_.commands().size();
        auto out = unit_.receive(bytes);
        for (std::size_t i = before; i < unit_.commands().size(); ++i)
            log.emplace_back(unit_.commands()[i], clock_.monotonic());
        return out;
    }

    // The commands other than the poll's AP, in order.
    std::vector<std::string> besidesPolls() const
    {
        std::vector<std::string> sent;
        for (const auto& [command, at] : log)
            if (command != "AP")
                sent.push_back(command);
        return sent;
    }
    // When each `command` came.
    std::vector<std::chrono::nanoseconds> times(const std::string& command) const
    {
        std::vector<std::chrono::nanoseconds> at;
        for (const auto& [c, t] : log)
            if (c == command)
                at.push_back(t);
        return at;
    }

    std::vector<std::pair<std::string, std::chrono::nanoseconds>> log;

private:
    SimMrd762& unit_;
    test::FakeClock& clock_;
};

class Mrd762PollAndTest : public DispenserWindowFixture {
protected:
    Mrd762PollAndTest() { port762.setDevice(&timed); }

    void setUpIdle(SimMrd762::Status status = {'0', '0', '0', '0'})
    {
        unit.setStatus(status);
        ASSERT_TRUE(setUp762());
        dialogs.clear();
        timed.log.clear();
    }

    bool on(QWidget* control) const { return !control->testAttribute(Qt::WA_ForceDisabled); }
    bool testRuns() { return page().status.state.DoorCaptureMode762 || page().status.state.OutMode762; }

    // "Q'ty Setting" ticked with `quantity` typed, the mode chosen, "Auto Dispense" clicked.
    void start(const std::string& quantity, bool doorMode)
    {
        Mrd762Page& p = page();
        if (!p.Check7621->isChecked())
            click(p.Check7621);
        typeInto(p.Text7621, quantity);
        click(p.Option7622[doorMode ? 0 : 1]);
        click(p.Autofaka762);
    }

    // Runs the window's ticks until the test has ended (or `limit`), noting when each counter
    // of `counted` went up: the moment the poll counted it.
    bool runTest(QLabel* counted, std::vector<std::chrono::nanoseconds>& countedAt,
                 std::chrono::nanoseconds limit = 120s)
    {
        QString last = counted->text();
        return timers.runUntil(
            [&] {
                if (counted->text() != last) {
                    countedAt.push_back(clock.monotonic());
                    last = counted->text();
                }
                return !testRuns();
            },
            limit);
    }

    TimedUnit timed{unit, clock};
};

TEST_F(Mrd762PollAndTest, PollKeepsTheButtonsByTheStatusAndCountsOutcomes)
{
    setUpIdle({'0', '0', '0', '4'});  // a card waiting at the pre-dispense point
    Mrd762Page& p = page();
    p.Faka762->setEnabled(false);
    p.Shouka762->setEnabled(true);
    const std::string setupTrace = traceText();
    timers.runFor(150ms);
    EXPECT_EQ(timed.times("AP").size(), 1u);
    EXPECT_TRUE(on(p.Faka762));
    EXPECT_FALSE(on(p.Shouka762));
    EXPECT_EQ(traceText(), setupTrace);  // the poll is silent

    click(p.Faka762);
    timers.runFor(1s);
    EXPECT_EQ(p.Label7626->text(), "1");
    EXPECT_FALSE(on(p.Faka762));
    EXPECT_TRUE(on(p.Shouka762));
    // A card at the door after a dispense is the operator's: no reset.
    EXPECT_TRUE(p.status.state.CardInPath762);
    timers.runFor(5s);
    EXPECT_THAT(timed.besidesPolls(), ElementsAre("DC"));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(Mrd762PollAndTest, PollLeavesTheStatusListAsTheOperatorLeftItWhileNothingChanges)
{
    setUpIdle({'0', '0', '0', '4'});
    Mrd762Page& p = page();
    timers.runFor(150ms);
    ASSERT_GT(p.List7621->count(), 0);
    const QStringList texts = [&] {
        QStringList t;
        for (int i = 0; i < p.List7621->count(); ++i)
            t << p.List7621->item(i)->text();
        return t;
    }();
    QTest::mouseClick(p.List7621->viewport(), Qt::LeftButton, {},
                      p.List7621->visualItemRect(p.List7621->item(0)).center());
    ASSERT_EQ(p.List7621->currentRow(), 0);

    timers.runFor(1s);
    EXPECT_GT(timed.times("AP").size(), 5u);
    EXPECT_EQ(p.List7621->currentRow(), 0);
    EXPECT_EQ(p.List7621->count(), texts.size());
}

TEST_F(Mrd762PollAndTest, ACardInThePathAfterSetupIsResetAwayOnce)
{
    setUpIdle({'0', '0', '0', '1'});
    Mrd762Page& p = page();
    std::chrono::nanoseconds boxAt{};
    dialogs.onBox([&](const Box&) {
        boxAt = clock.monotonic();
        EXPECT_FALSE(p.Timer762->enabled());  // no tick while the box is open
    });
    timers.runFor(150ms);
    EXPECT_THAT(timed.besidesPolls(), ElementsAre("RS"));
    EXPECT_THAT(dialogs.boxes(), ElementsAre(kResetBox));
    EXPECT_FALSE(p.status.state.CardInPath762);
    EXPECT_EQ(p.Timer762->interval(), 1000);

    // The next tick comes a second after the box closed; then every 100 ms again.
    timers.fireNext();
    EXPECT_EQ(timed.times("AP").back() - boxAt, 1000ms);
    EXPECT_EQ(p.Timer762->interval(), 100);
    timers.runFor(3s);
    EXPECT_GT(timed.times("AP").size(), 8u);
    EXPECT_THAT(timed.besidesPolls(), ElementsAre("RS"));
    EXPECT_EQ(dialogs.boxes().size(), 1u);
}

TEST_F(Mrd762PollAndTest, ATickIsSkippedWhileACommandHoldsThePage)
{
    setUpIdle();
    Mrd762Page& p = page();
    // The door dialog of "Door Status(SI)" opens while the query still holds the page.
    dialogs.onModal("DoorDialog762", [&](ModalDialog&) {
        timers.runFor(1s);
        return 0;
    });
    click(p.SI762);
    EXPECT_THAT(timed.besidesPolls(), ElementsAre("SI"));
    EXPECT_THAT(timed.times("AP"), IsEmpty());
    EXPECT_TRUE(p.status.state.Idle762);
    // Nothing was queued: the poll goes on as before.
    timers.runFor(150ms);
    EXPECT_EQ(timed.log.back().first, "AP");
}

TEST_F(Mrd762PollAndTest, TheStartRefusesAQuantityItCannotRun)
{
    setUpIdle();
    Mrd762Page& p = page();
    const std::vector<std::pair<bool, std::string>> refused{
        {false, "35"}, {true, "0"}, {true, "-1"}, {true, "abc"}, {true, ""}, {true, "0.5"}};
    for (const auto& [ticked, text] : refused) {
        SCOPED_TRACE(text + (ticked ? " ticked" : " unticked"));
        dialogs.clear();
        if (!p.Check7621->isChecked())
            click(p.Check7621);
        typeInto(p.Text7621, text);
        if (!ticked)
            click(p.Check7621);
        click(p.Autofaka762);
        EXPECT_THAT(dialogs.boxes(), ElementsAre(CautionBox("Auto Dispense Q'ty:999 Max")));
        EXPECT_TRUE(on(p.Autofaka762));
        EXPECT_FALSE(on(p.Autostop762));
        EXPECT_FALSE(testRuns());
    }
    EXPECT_THAT(timed.besidesPolls(), IsEmpty());

    // Ticking the option again brings back the quantity an emptied box lost.
    typeInto(p.Text7621, "");
    click(p.Check7621);
    EXPECT_FALSE(on(p.Text7621));
    click(p.Check7621);
    EXPECT_EQ(p.Text7621->text(), "35");
    EXPECT_TRUE(on(p.Text7621));
}

TEST_F(Mrd762PollAndTest, DoorModeDispensesWaitsForTheCardAtTheDoorCapturesAndStops)
{
    setUpIdle();
    Mrd762Page& p = page();
    // The card takes a while to reach the door: two looks find it elsewhere.
    unit.on("RF").marker('S', 'X');
    start("1", true);
    EXPECT_THAT(timed.besidesPolls(), ElementsAre("DC"));
    EXPECT_TRUE(p.status.state.AutoRunning762);
    EXPECT_FALSE(on(p.CloseCom762));

    std::vector<std::chrono::nanoseconds> dispensedAt;
    ASSERT_TRUE(timers.runUntil(
        [&] {
            if (p.Label7626->text() == "1" && dispensedAt.empty())
                dispensedAt.push_back(clock.monotonic());
            if (timed.times("RF").size() == 2)
                unit.on("RF") = SimMrd762::Rule();
            return !testRuns();
        },
        60s));

    EXPECT_THAT(timed.besidesPolls(), ElementsAre("DC", "RF", "RF", "RF", "CP", "RF"));
    const auto rf = timed.times("RF");
    ASSERT_EQ(dispensedAt.size(), 1u);
    EXPECT_THAT(rf[0] - dispensedAt[0], aStepLater());
    EXPECT_THAT(rf[1] - rf[0], aStepLater());
    EXPECT_THAT(rf[2] - rf[1], aStepLater());
    EXPECT_EQ(p.Label7625->text(), "1");
    EXPECT_EQ(p.Label76212->text(), "1");
    EXPECT_EQ(p.Label76211->text(), "1");
    EXPECT_EQ(p.status.state.AutoCount762, 1);
    // "Stop" looked once more and found no card at the door.
    EXPECT_THAT(traceText(), ::testing::EndsWith("SD: 02 52 46 03 15 \r\nRD: 06\r\nSD: 05\r\n"
                                                 "RD: 02 53 46 30 30 30 03 24 \r\n"));
    // The buttons are back, the box greyed though the option stays ticked; "Comm Close" waits
    // for a reset.
    for (QWidget* button : {p.Faka762, p.Shouka762, p.Autofaka762, p.FC762, p.CS762, p.RS762,
                            p.AP762, p.RF762})
        EXPECT_TRUE(on(button)) << button->objectName().toStdString();
    EXPECT_FALSE(on(p.Autostop762));
    EXPECT_FALSE(on(p.Text7621));
    EXPECT_TRUE(p.Check7621->isChecked());
    EXPECT_FALSE(on(p.CloseCom762));
    EXPECT_EQ(p.Timer762->interval(), 500);
    timers.runFor(10s);
    EXPECT_EQ(timed.besidesPolls().size(), 6u);
    EXPECT_EQ(p.Timer762->interval(), 100);
    click(p.RS762);
    EXPECT_TRUE(on(p.CloseCom762));
}

TEST_F(Mrd762PollAndTest, OutOfDoorModeRunsItsQuantityEachDispenseThreeSecondsAfterTheLast)
{
    setUpIdle();
    Mrd762Page& p = page();
    start("3", false);
    std::vector<std::chrono::nanoseconds> countedAt;
    ASSERT_TRUE(runTest(p.Label7626, countedAt));
    timers.runFor(10s);

    EXPECT_THAT(timed.besidesPolls(), ElementsAre("FC0", "FC0", "FC0"));
    const auto fc = timed.times("FC0");
    ASSERT_EQ(countedAt.size(), 3u);
    EXPECT_THAT(fc[1] - countedAt[0], aStepLater());
    EXPECT_THAT(fc[2] - countedAt[1], aStepLater());
    EXPECT_EQ(p.Label7625->text(), "3");
    EXPECT_EQ(p.Label7626->text(), "3");
    EXPECT_EQ(p.status.state.AutoCount762, 3);
    EXPECT_FALSE(p.fakatime7622->enabled());
}

TEST_F(Mrd762PollAndTest, AnErrorStatusStopsTheTestAndCountsOnce)
{
    setUpIdle();
    Mrd762Page& p = page();
    unit.dispenseErrorAt(2);
    start("35", false);
    std::vector<std::chrono::nanoseconds> errorAt;
    ASSERT_TRUE(runTest(p.Label7627, errorAt));
    timers.runFor(10s);  // the error status stays, counted no more

    EXPECT_THAT(timed.besidesPolls(), ElementsAre("FC0", "FC0"));
    EXPECT_EQ(p.Label7626->text(), "1");
    EXPECT_EQ(p.Label7627->text(), "1");
    EXPECT_EQ(p.Label7628->text(), "50");
    EXPECT_THAT(p.status.List7621, ::testing::Contains("Card Dispense Error"));
    EXPECT_TRUE(on(p.Autofaka762));

    // The next start counts afresh; a capture that fails ends a test to the door the same way.
    click(p.RS762);
    unit.captureErrorAt(1);
    start("35", true);
    EXPECT_EQ(p.Label7627->text(), "0");
    EXPECT_EQ(p.Label7625->text(), "1");
    ASSERT_TRUE(runTest(p.Label76210, errorAt));
    timers.runFor(10s);
    EXPECT_THAT(timed.besidesPolls(), ElementsAre("FC0", "FC0", "RS", "DC", "RF", "CP"));
    EXPECT_EQ(p.Label76210->text(), "1");
    EXPECT_EQ(p.Label7629->text(), "100");
    EXPECT_EQ(p.Label76211->text(), "0");
}

TEST_F(Mrd762PollAndTest, StopInDoorModeTakesBackACardLeftAtTheDoor)
{
    setUpIdle();
    Mrd762Page& p = page();
    start("35", true);
    click(p.Check7621);  // the quantity unticked: the test runs until "Stop"
    ASSERT_TRUE(timers.runUntil([&] { return p.shoukatime762->enabled(); }, 5s));

    click(p.Autostop762);
    EXPECT_THAT(timed.besidesPolls(), ElementsAre("DC", "RF", "CP"));
    EXPECT_EQ(p.Label76212->text(), "1");
    EXPECT_FALSE(testRuns());
    timers.runFor(5s);
    EXPECT_EQ(p.Label76211->text(), "1");
    EXPECT_THAT(timed.besidesPolls(), ElementsAre("DC", "RF", "CP"));
    EXPECT_TRUE(dialogs.boxes().empty());
}

// How the port goes away under a test waiting for its card at the door, and the boxes that come.
struct PortLoss {
    const char* what;
    std::function<void(Mrd762PollAndTest&)> lose;
    std::vector<Box> boxes;
};

void PrintTo(const PortLoss& loss, std::ostream* out)
{
    *out << loss.what;
}

class PortLostUnderATest : public Mrd762PollAndTest,
                           public ::testing::WithParamInterface<PortLoss> {
public:
    using Mrd762PollAndTest::port762;
    using Mrd762PollAndTest::setUp762;
    using Mrd762PollAndTest::unit;
};

TEST_P(PortLostUnderATest, EndsTheTestWithOneBoxAtMost)
{
    setUpIdle();
    Mrd762Page& p = page();
    start("35", true);
    ASSERT_TRUE(timers.runUntil([&] { return p.shoukatime762->enabled(); }, 5s));
    // A real box runs the window's timers while the operator reads it.
    int openBoxes = 0;
    dialogs.onBox([&](const Box&) {
        if (openBoxes++ == 0)
            timers.runFor(4s);
        --openBoxes;
    });
    GetParam().lose(*this);
    timers.runFor(30s);
    EXPECT_EQ(dialogs.boxes(), GetParam().boxes);
    EXPECT_FALSE(testRuns());
    EXPECT_FALSE(p.Timer762->enabled());
    EXPECT_FALSE(p.shoukatime762->enabled());
    EXPECT_FALSE(on(p.Autostop762));
    EXPECT_EQ(timed.besidesPolls().back(), "DC");
}

INSTANTIATE_TEST_SUITE_P(
    Mrd762, PortLostUnderATest,
    ::testing::Values(
        PortLoss{"SetupFindingNoDispenser",
                 [](Mrd762PollAndTest& t) {
                     auto& self = static_cast<PortLostUnderATest&>(t);
                     self.unit.on("AP").silent();
                     EXPECT_FALSE(self.setUp762());
                 },
                 {CautionBox("Card Dispenser not Detected\r\n1.Comm Port Setup Error\r\n"
                             "2.No Power on Card Cispenser\r\n3.Communication Line not "
                             "Connected")}},
        PortLoss{"SetupOnAPortThatDoesNotExist",
                 [](Mrd762PollAndTest& t) {
                     auto& self = static_cast<PortLostUnderATest&>(t);
                     self.port762.setOpenResult(OpenResult::NoSuchPort);
                     EXPECT_FALSE(self.setUp762());
                 },
                 {CautionBox("Invalid Comm. Port Selection, Please Select Valid Comm. Port")}},
        PortLoss{"PortClosedUnderTheWait",
                 [](Mrd762PollAndTest& t) {
                     static_cast<PortLostUnderATest&>(t).port762.close();
                 },
                 {CautionBox("Setup Comm. Port first")}}),
    [](const ::testing::TestParamInfo<PortLoss>& info) { return std::string(info.param.what); });

TEST_F(Mrd762PollAndTest, ASuccessfulSetupEndsATestAndArmsTheResetAgain)
{
    setUpIdle();
    Mrd762Page& p = page();
    start("35", true);
    ASSERT_TRUE(timers.runUntil([&] { return p.shoukatime762->enabled(); }, 5s));
    ASSERT_TRUE(setUp762());
    EXPECT_FALSE(testRuns());
    EXPECT_FALSE(p.shoukatime762->enabled());
    EXPECT_FALSE(on(p.Autostop762));
    // The card the test left at the door is now reset away by the poll.
    timers.runFor(200ms);
    EXPECT_EQ(timed.besidesPolls().back(), "RS");
}

}  // namespace
}  // namespace mrd
