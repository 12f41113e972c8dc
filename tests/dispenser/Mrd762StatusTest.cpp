// The MRD-762's status characters decoded into texts, readiness, counted outcomes with their
// rates, the auto test's steps and the drawing; without a window or a line.
#include "RecordingControls762.h"

#include "dispenser/Mrd762Drawing.h"
#include "dispenser/Mrd762Status.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace mrd {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Texts = std::vector<std::string>;

// Tests Mrd762Status as a plain object, without a window or line. It is built on
// RecordingControls762, which counts the disables, stops and armed step timers asked for and
// supplies the auto test's quantity text. Tests set state flags, counters and the drawing
// directly. They feed characters to AP_Status_Process762 (bin, operation, stacker, position) or
// RF_Status_Process762 (operation, stacker, position), then read List7621, the readiness pair, the
// counters and the visible drawing lines. kNone fills every slot a case does not test, so each
// case isolates one character.
constexpr char kNone = 'x';  // a character no table names

class Mrd762StatusTest : public ::testing::Test {
protected:
    // Line76217 to Line76222 are the six card positions along the path; index 0 is Line76217.
    std::array<bool, 6> cardLines() const
    {
        std::array<bool, 6> shown{};
        for (int i = 0; i < 6; ++i)
            shown[static_cast<std::size_t>(i)] =
                status.drawing.visible("Line762" + std::to_string(17 + i));
        return shown;
    }
    // Upper half Line76211 to 13, lower Line76214 to 16. The expectation fails if a half is partly
    // drawn, so each half is treated as all or nothing.
    bool stackShown(bool upper) const
    {
        const int first = upper ? 11 : 14;
        bool all = true;
        bool any = false;
        for (int i = first; i < first + 3; ++i) {
            const bool shown = status.drawing.visible("Line762" + std::to_string(i));
            all = all && shown;
            any = any || shown;
        }
        EXPECT_EQ(all, any) << "half a stack half";
        return all;
    }
    void ready(bool dispense, bool capture)
    {
        status.state.DispenseReady762 = dispense;
        status.state.CaptureReady762 = capture;
    }
    // First the dispense readiness, then the capture readiness.
    std::pair<bool, bool> readiness() const
    {
        return {status.state.DispenseReady762, status.state.CaptureReady762};
    }

    test::RecordingControls762 controls;
    // Members initialise in declaration order, so controls exists before status is built from it.
    Mrd762Status status{controls};
};

TEST_F(Mrd762StatusTest, StartsWithTheStackShownAndNoCardInThePath)
{
    EXPECT_TRUE(stackShown(true));
    EXPECT_TRUE(stackShown(false));
    EXPECT_EQ(cardLines(), (std::array<bool, 6>{}));
    EXPECT_TRUE(status.drawing.visible("Line7629"));  // the door
}

// Only bin '1' lists a text and only '2' clears both readiness flags; '0' and '3' add nothing. No
// bin value asks for a disable.
TEST_F(Mrd762StatusTest, BinCharacter)
{
    const std::vector<std::tuple<char, Texts, std::pair<bool, bool>>> cases{
        {'1', {"Error Card Bin Is Full"}, {true, true}},
        {'2', {"Dispenser Error Alarm"}, {false, false}},
        {'0', {}, {true, true}},
        {'3', {}, {true, true}},
    };
    for (const auto& [bin, texts, after] : cases) {
        SCOPED_TRACE(bin);
        ready(true, true);
        status.AP_Status_Process762(bin, kNone, kNone, kNone);
        EXPECT_EQ(status.List7621, texts);
        EXPECT_EQ(readiness(), after);
    }
    EXPECT_EQ(controls.disables, 0);
}

// '0' redraws the hidden upper stack; the others leave it. On AP, '1' sets readiness to (true,
// false), while '2', '3' and '4' clear both and disable once. RF lists the same texts and draws
// the same stack, but never touches readiness or disables. '8' does nothing.
TEST_F(Mrd762StatusTest, StackerCharacterOnApAndRf)
{
    struct Case {
        char stacker;
        Texts texts;
        bool upper, lower;            // starting from upper hidden, lower shown
        std::pair<bool, bool> apReady;  // starting from (false, true); RF leaves it
        int disables;
    };
    const std::vector<Case> cases{
        {'0', {}, true, true, {false, true}, 0},
        {'1', {"Stacker Is Pre-empty"}, false, true, {true, false}, 0},
        {'2', {"Card Dispenser Clip Card"}, false, true, {false, false}, 1},
        {'3', {"Card Dispenser Clip Card"}, false, true, {false, false}, 1},
        {'4', {"Card Overlapped"}, false, true, {false, false}, 1},
        {'8', {}, false, true, {false, true}, 0},
    };
    for (bool ap : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ap ? "AP " : "RF ") + c.stacker);
            // Status persists across iterations, so drawing, readiness and the disable count are
            // put back before each case.
            LineHigh_display762(status.drawing, false);
            LineLow_display762(status.drawing, true);
            ready(false, true);
            controls.disables = 0;
            if (ap)
                status.AP_Status_Process762(kNone, kNone, c.stacker, kNone);
            else
                status.RF_Status_Process762(kNone, c.stacker, kNone);
            EXPECT_EQ(status.List7621, c.texts);
            EXPECT_EQ(stackShown(true), c.upper);
            EXPECT_EQ(stackShown(false), c.lower);
            EXPECT_EQ(readiness(), ap ? c.apReady : std::make_pair(false, true));
            EXPECT_EQ(controls.disables, ap ? c.disables : 0);
        }
    }
}

TEST_F(Mrd762StatusTest, CardPositionCharacterWithTheDispenseTarget)
{
    constexpr int kUnchanged = -1;  // the two card lines set before stay
    struct Case {
        char position;
        int target;
        Texts texts;
        int card;  // 1 to 6, 0 none
        bool stack;
        std::pair<bool, bool> ap, rf;
    };
    const Texts empty{"Stacker Is Empty"};
    const std::vector<Case> cases{
        {'0', 5, {}, 0, true, {true, false}, {true, false}},
        {'1', 5, {"Card Stopped at the Door"}, 6, true, {false, true}, {false, true}},
        {'1', 3, {"Card Stopped at the Door"}, 5, true, {false, true}, {false, true}},
        {'1', 4, {"Card Stopped at the Door"}, kUnchanged, true, {false, true}, {false, true}},
        {'2', 2, {}, 3, true, {false, true}, {false, true}},
        {'2', 5, {}, kUnchanged, true, {false, true}, {false, true}},
        {'3', 4, {"Card Stopped at the Reading Position"}, 4, true, {false, true}, {false, true}},
        {'3', 0, {"Card Stopped at the Reading Position"}, kUnchanged, true, {false, true},
         {false, true}},
        {'4', 6, {"Card Pre-dispense", "Waiting for Dispensing"}, 1, true, {true, false},
         {true, false}},
        {'6', 1, {}, 2, true, {false, true}, {false, true}},
        {'6', 2, {}, 2, true, {false, true}, {false, true}},
        {'6', 3, {}, kUnchanged, true, {false, true}, {false, true}},
        {'8', 5, empty, 0, false, {false, false}, {false, false}},
        {'9', 5, empty, 6, false, {false, true}, {false, true}},
        {'A', 5, {}, 3, true, {true, true}, {false, true}},
        {'B', 5, empty, 4, true, {true, true}, {false, true}},
        {'C', 5, empty, 1, true, {true, true}, {false, true}},
        {'E', 5, empty, 2, true, {true, true}, {false, true}},
        {'D', 5, {}, kUnchanged, true, {true, true}, {true, true}},
        {'a', 5, {}, kUnchanged, true, {true, true}, {true, true}},
    };
    const std::array<bool, 6> before{false, true, false, false, true, false};
    for (bool ap : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ap ? "AP " : "RF ") + c.position + " target " +
                         std::to_string(c.target));
            LINE_display762(status.drawing, before);
            LineHigh_display762(status.drawing, true);
            LineLow_display762(status.drawing, true);
            // Both flags set first, so the expected pair shows what each character leaves.
            ready(true, true);
            status.state.CardTarget762 = c.target;
            if (ap)
                status.AP_Status_Process762(kNone, kNone, kNone, c.position);
            else
                status.RF_Status_Process762(kNone, kNone, c.position);
            EXPECT_EQ(status.List7621, c.texts);
            std::array<bool, 6> card{};
            if (c.card > 0)
                card[static_cast<std::size_t>(c.card - 1)] = true;
            EXPECT_EQ(cardLines(), c.card == kUnchanged ? before : card);
            EXPECT_EQ(stackShown(true), c.stack);
            EXPECT_EQ(stackShown(false), c.stack);
            EXPECT_EQ(readiness(), ap ? c.ap : c.rf);
        }
    }
}

// One command and no errors, so the recorded rate is 0 of 1, shown as "0".
TEST_F(Mrd762StatusTest, ADispenseSucceedsOnceAndItsSuccessStaysListed)
{
    status.state.DispensePending762 = true;
    status.counters.dispenseCommands = 1;
    // Upper stack hidden first, so the check below shows that the success redraws it.
    LineHigh_display762(status.drawing, false);
    status.AP_Status_Process762('0', '0', '0', '0');
    EXPECT_THAT(status.List7621, ElementsAre("Card Dispense Success"));
    EXPECT_EQ(status.counters.dispensed, 1);
    EXPECT_EQ(status.counters.dispenseRate, "0");
    EXPECT_TRUE(stackShown(true) && stackShown(false));
    EXPECT_EQ(cardLines(), (std::array<bool, 6>{}));
    EXPECT_EQ(readiness(), std::make_pair(true, false));
    // Clearing the pending flag is what keeps the repeated status from counting again.
    EXPECT_FALSE(status.state.DispensePending762);
    EXPECT_TRUE(status.state.LastDispenseOk762);

    // The same status again shows the success but counts nothing.
    status.AP_Status_Process762('0', '0', '0', '0');
    EXPECT_THAT(status.List7621, ElementsAre("Card Dispense Success"));
    EXPECT_EQ(status.counters.dispensed, 1);

    // A second dispense whose busy status was never seen lists its success twice.
    status.state.DispensePending762 = true;
    // Position '1' adds the door text after the kept and the new success.
    status.AP_Status_Process762('0', '0', '0', '1');
    EXPECT_THAT(status.List7621, ElementsAre("Card Dispense Success", "Card Dispense Success",
                                             "Card Stopped at the Door"));
    EXPECT_EQ(status.counters.dispensed, 2);

    // A capture's success replaces it.
    status.state.CapturePending762 = true;
    status.AP_Status_Process762('0', '0', '0', '0');
    EXPECT_THAT(status.List7621, ElementsAre("Card Dispense Success", "Card Capture Success"));
    EXPECT_EQ(status.counters.captured, 1);
    // A position that adds nothing drops the earlier dispense success, leaving the capture's.
    status.AP_Status_Process762('0', '0', '0', kNone);
    EXPECT_THAT(status.List7621, ElementsAre("Card Capture Success"));
    EXPECT_EQ(readiness(), std::make_pair(true, false));
    // No test runs here, so nothing stops and no step timer is armed.
    EXPECT_EQ(controls.stops, 0);
    EXPECT_THAT(controls.armed, IsEmpty());
}

// '8' and '4' mark a dispense or capture pending, disable once, and skip decoding the stacker and
// position. '2' and '1' count an error and disable only when their own outcome is pending. A
// capture error leaves a pending dispense as it was. Only the unknown '5' leaves LastDispenseOk762
// set.
TEST_F(Mrd762StatusTest, OperationCharacter)
{
    struct Case {
        const char* what;
        char operation;
        bool dispensePending, capturePending;  // before
        Texts texts;
        bool dispensePendingAfter, capturePendingAfter;
        std::int64_t dispenseErrors, captureErrors;
        int disables;
        bool drawn;  // the stacker and position characters were decoded
    };
    const std::vector<Case> cases{
        {"dispensing", '8', false, false, {"Card Is Dispensing"}, true, false, 0, 0, 1, false},
        {"capturing", '4', false, false, {"Card Is Capturing"}, false, true, 0, 0, 1, false},
        {"dispense error", '2', true, false, {"Card Dispense Error", "Stacker Is Empty"}, false,
         false, 1, 0, 1, true},
        {"dispense error, none pending", '2', false, false,
         {"Card Dispense Error", "Stacker Is Empty"}, false, false, 0, 0, 0, true},
        {"capture error", '1', false, true, {"Card Capture Error", "Stacker Is Empty"}, false,
         false, 0, 1, 1, true},
        {"capture error, none pending", '1', true, false,
         {"Card Capture Error", "Stacker Is Empty"}, true, false, 0, 0, 0, true},
        {"unknown", '5', true, true, {"Stacker Is Empty"}, true, true, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both rebuilt per case so flags, counters, list and recorded calls start fresh.
        status = Mrd762Status(controls);
        controls = test::RecordingControls762();
        status.state.DispensePending762 = c.dispensePending;
        status.state.CapturePending762 = c.capturePending;
        status.state.LastDispenseOk762 = true;
        // Four commands each, so one counted error gives 1/4 as "25".
        status.counters.dispenseCommands = 4;
        status.counters.captureCommands = 4;
        // Position '8' adds "Stacker Is Empty" and hides the stack whenever decoding goes on,
        // which tells the decoded cases from the skipped ones.
        status.AP_Status_Process762(kNone, c.operation, kNone, '8');
        EXPECT_EQ(status.List7621, c.texts);
        EXPECT_EQ(status.state.DispensePending762, c.dispensePendingAfter);
        EXPECT_EQ(status.state.CapturePending762, c.capturePendingAfter);
        EXPECT_EQ(status.counters.dispenseErrors, c.dispenseErrors);
        EXPECT_EQ(status.counters.captureErrors, c.captureErrors);
        EXPECT_EQ(status.counters.dispenseRate, c.dispenseErrors ? "25" : "0");
        EXPECT_EQ(status.counters.captureRate, c.captureErrors ? "25" : "0");
        EXPECT_EQ(controls.disables, c.disables);
        EXPECT_EQ(status.state.LastDispenseOk762, c.operation == '5');
        EXPECT_EQ(stackShown(true), !c.drawn);  // position '8' hides the stack
        EXPECT_EQ(controls.stops, 0);           // no test runs
    }
}

// The same RF status sets the pending flags as AP does, but never disables, counts an outcome, or
// stops.
TEST_F(Mrd762StatusTest, RfEndsAPendingOutcomeWithoutCountingIt)
{
    status.state.DispensePending762 = true;
    // Operation '8' lists the dispensing text; AP would also disable here.
    status.RF_Status_Process762('8', '0', '1');
    EXPECT_THAT(status.List7621, ElementsAre("Card Is Dispensing", "Card Stopped at the Door"));
    EXPECT_EQ(controls.disables, 0);

    status.RF_Status_Process762('0', '0', '1');
    EXPECT_THAT(status.List7621, ElementsAre("Card Dispense Success", "Card Stopped at the Door"));
    EXPECT_FALSE(status.state.DispensePending762);
    EXPECT_TRUE(status.state.LastDispenseOk762);
    // The success ends the pending dispense but is not counted.
    EXPECT_EQ(status.counters.dispensed, 0);

    status.state.CapturePending762 = true;
    status.RF_Status_Process762('1', '0', '0');
    EXPECT_THAT(status.List7621, ElementsAre("Card Capture Error"));
    EXPECT_FALSE(status.state.CapturePending762);
    EXPECT_EQ(status.counters.captureErrors, 0);
    EXPECT_EQ(controls.stops, 0);
}

// Errors per command as a percentage, with at most two decimals and trailing zeros dropped: 1/8
// gives 12.5, 3/32 = 9.375 gives 9.38. Zero commands gives no rate. The int64 maximum over 1 comes
// out to fifteen significant digits followed by zeros.
TEST_F(Mrd762StatusTest, ErrorRates)
{
    struct Case {
        std::int64_t errors, commands;
        std::optional<std::string> rate;
    };
    const std::vector<Case> cases{
        {1, 3, "33.33"},  {1, 8, "12.5"},  {1, 32, "3.12"},  // 312.5 goes to the even 312
        {3, 32, "9.38"},  {0, 5, "0"},     {1, 1, "100"},    {2, 3, "66.67"},
        {1, 400, "0.25"}, {4, 1, "400"},   {0, 0, std::nullopt},
        {5, 0, std::nullopt},
        {std::numeric_limits<std::int64_t>::max(), 1, "922337203685478000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorRate762(c.errors, c.commands), c.rate) << c.errors << "/" << c.commands;

    // No commands to divide by: the rate on show stays.
    status.counters.dispenseRate = "12.5";
    status.AP_Status_Process762(kNone, '2', kNone, kNone);
    EXPECT_EQ(status.counters.dispenseRate, "12.5");
}

// Counters are 64-bit: dispensed moves from the int32 maximum to 2^31 without wrapping, and
// commands of 2^32 are accepted.
TEST_F(Mrd762StatusTest, CountersGoPast2To31)
{
    status.counters.dispenseCommands = std::int64_t{1} << 32;
    status.counters.dispensed = std::numeric_limits<std::int32_t>::max();
    status.state.DispensePending762 = true;
    status.AP_Status_Process762('0', '0', '0', '0');
    EXPECT_EQ(status.counters.dispensed, std::int64_t{1} << 31);
}

// In door mode, a dispense ending at the door (position '1') counts one and arms the wait at the
// door. The capture that follows arms the next dispense.
TEST_F(Mrd762StatusTest, DoorModeArmsTheWaitAtTheDoorThenTheNextDispense)
{
    status.state.AutoRunning762 = true;
    status.state.DoorCaptureMode762 = true;
    controls.quantity = "2";
    status.state.DispensePending762 = true;
    status.AP_Status_Process762('0', '0', '0', '1');
    EXPECT_EQ(status.state.AutoCount762, 1);
    EXPECT_THAT(controls.armed, ElementsAre(StepTimer762::shoukatime762));

    status.state.CapturePending762 = true;
    status.AP_Status_Process762('0', '0', '0', '0');
    EXPECT_THAT(controls.armed,
                ElementsAre(StepTimer762::shoukatime762, StepTimer762::fakatime7621));
    EXPECT_EQ(controls.stops, 0);

    // The second capture reaches the quantity: "Stop" instead of a next dispense.
    status.state.DispensePending762 = true;
    status.AP_Status_Process762('0', '0', '0', '1');
    status.state.CapturePending762 = true;
    // Stands in for Stop clearing the running flag, so the stop is counted once.
    controls.onStop = [this] { status.state.AutoRunning762 = false; };
    status.AP_Status_Process762('0', '0', '0', '0');
    EXPECT_EQ(status.state.AutoCount762, 2);
    EXPECT_EQ(controls.stops, 1);
    // The second dispense armed the wait again, and the capture that reached the quantity armed
    // nothing.
    EXPECT_EQ(controls.armed.size(), 3u);
}

// In out mode, each dispense success counts and arms the next dispense. "2abc" is taken as a
// quantity of 2, so the second success also calls Stop.
TEST_F(Mrd762StatusTest, OutModeArmsTheNextDispenseAndChecksTheQuantity)
{
    status.state.AutoRunning762 = true;
    status.state.OutMode762 = true;
    controls.quantity = "2abc";
    for (int i = 1; i <= 2; ++i) {
        status.state.DispensePending762 = true;
        status.AP_Status_Process762('0', '0', '0', '0');
        EXPECT_EQ(status.state.AutoCount762, i);
        EXPECT_EQ(controls.stops, i == 2 ? 1 : 0);
    }
    EXPECT_THAT(controls.armed,
                ElementsAre(StepTimer762::fakatime7622, StepTimer762::fakatime7622));
}

TEST_F(Mrd762StatusTest, QuantityAndErrorsStopTheTest)
{
    // A capture reaching the quantity runs "Stop" even when no test runs.
    controls.quantity = "";
    status.state.CapturePending762 = true;
    status.AP_Status_Process762('0', '0', '0', '0');
    EXPECT_EQ(controls.stops, 1);

    // Unticked: no quantity, no stop.
    controls.quantity.reset();
    status.state.CapturePending762 = true;
    status.AP_Status_Process762('0', '0', '0', '0');
    EXPECT_EQ(controls.stops, 1);

    // An error while the test runs stops it once, counting the error once, whether or not an
    // outcome was pending; the decoding goes on after the stop.
    controls.onStop = [this] { EXPECT_FALSE(status.state.AutoRunning762); };
    for (bool pending : {true, false}) {
        SCOPED_TRACE(pending);
        controls.stops = 0;
        status.counters.dispenseErrors = 0;
        status.state.AutoRunning762 = true;
        status.state.DispensePending762 = pending;
        status.AP_Status_Process762('0', '2', '0', '1');
        EXPECT_EQ(controls.stops, 1);
        // The error is counted only with a dispense pending, but the test stops either way.
        EXPECT_EQ(status.counters.dispenseErrors, pending ? 1 : 0);
        EXPECT_THAT(status.List7621,
                    ElementsAre("Card Dispense Error", "Card Stopped at the Door"));
    }
    status.state.AutoRunning762 = true;
    // A capture error stops a running test too.
    status.AP_Status_Process762('0', '1', '0', '0');
    EXPECT_EQ(controls.stops, 2);
    // RF never stops a test.
    status.state.AutoRunning762 = true;
    status.RF_Status_Process762('2', '0', '0');
    EXPECT_EQ(controls.stops, 2);
    EXPECT_TRUE(status.state.AutoRunning762);
}

}  // namespace
}  // namespace mrd
