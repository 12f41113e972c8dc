// The MRD-762's handshake on fake time against the simulated dispenser: each way a command can
// end and what the trace shows of it, the status queries, the unit check and the silent poll.
#include "RecordingControls762.h"

#include "dispenser/Mrd762Exchanges.h"
#include "dispenser/Mrd762Link.h"
#include "link/MessageBoxes.h"
#include "support/FakeClock.h"
#include "support/FakeSerialPort.h"
#include "support/RecordingDialogs.h"
#include "support/SimMrd762.h"
#include "support/StringTrace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::SimMrd762;

// kSendDC and kSendAP are the frames traced for DC and AP. kAcked is the trace of an accepted
// command: the ACK read, then the lone ENQ written.
const std::string kSendDC = "SD: 02 44 43 03 06 \r\n";
const std::string kSendAP = "SD: 02 41 50 03 10 \r\n";
const std::string kAcked = "RD: 06\r\nSD: 05\r\n";

class Mrd762LinkTest : public ::testing::Test {
protected:
    Mrd762LinkTest()
    {
        port.openNow();
        // The time of day matters because the acknowledgement deadline is rounded on it. Each test
        // resets it through restartClock.
        clock.setTimeOfDay(1000.0);
    }

    std::chrono::milliseconds elapsed()
    {
        // Measured on the monotonic clock from start_, so a time of day set by a case never counts
        // as elapsed time.
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.monotonic() - start_);
    }
    // Lets whatever an earlier exchange left on its way arrive, then starts the time afresh.
    void restartClock(double timeOfDay)
    {
        // Ten seconds is more than the longest wait here, 5.5 s, so nothing an earlier exchange
        // scheduled can still arrive in the next case.
        clock.advance(std::chrono::seconds(10));
        clock.setTimeOfDay(timeOfDay);
        // start_ is taken after the advance, so those ten seconds are not counted.
        start_ = clock.monotonic();
    }

    test::FakeClock clock;
    SimMrd762 unit;
    test::FakeSerialPort port{clock, &unit};
    test::StringTrace trace;
    test::RecordingDialogs dialogs;
    int pollStops = 0;
    // pollStops counts each call of the line's callback. The closed-port test expects one call per
    // command.
    Mrd762Link link{DispenserLine(port, clock, trace, dialogs, [this] { ++pollStops; })};
    test::RecordingControls762 controls;
    Mrd762Status status{controls};

private:
    // This initialiser can read clock because members are built in declaration order and clock is
    // declared first.
    std::chrono::nanoseconds start_ = clock.monotonic();
};

TEST_F(Mrd762LinkTest, EachWayACommandEndsAndItsTrace)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        CommandResult result;
        std::string trace;
        // The exact fake time the command took. Immediate answers come out at 1 ms, and every
        // failure waits out the full deadline.
        std::chrono::milliseconds took;
    };
    const std::vector<Case> cases{
        {"ACK", [] {}, CommandResult::Ok, kSendDC + kAcked, 1ms},
        {"ACK with more bytes", [this] { unit.on("DC").ackBytes({0x06, 0x41, 0x42}); },
         CommandResult::Ok, kSendDC + kAcked, 1ms},
        {"NAK", [this] { unit.on("DC").nak(); }, CommandResult::Error, kSendDC + "RD: \r\n", 1ms},
        {"no answer", [this] { unit.on("DC").silent(); }, CommandResult::Error,
         kSendDC + "\r\n", 5000ms},
        {"ACK at 4.9 s", [this] { unit.on("DC").ackAfter(4900ms); }, CommandResult::Ok,
         kSendDC + kAcked, 4900ms},
        {"ACK at 5.1 s", [this] { unit.on("DC").ackAfter(5100ms); }, CommandResult::Error,
         kSendDC + "\r\n", 5000ms},
        // A late ACK of an earlier command is dropped before the frame goes out.
        {"stale ACK", [this] {
             unit.on("DC").silent();
             // The injected ACK is already waiting before DC goes out while the unit stays silent.
             // The command fails after 5000 ms only if that byte is dropped instead of taken as
             // DC's acknowledgement.
             port.inject({0x06});
         },
         CommandResult::Error, kSendDC + "\r\n", 5000ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh unit per case, so rules and its ENQ count start empty.
        unit = SimMrd762();
        restartClock(1000.0);
        c.arrange();
        EXPECT_EQ(link.Host_Command_Unit762("DC"), c.result);
        EXPECT_EQ(trace.text(), c.trace);
        EXPECT_EQ(elapsed(), c.took);
        // The ENQ goes out only after an accepted ACK, so a failed case must leave the count at
        // zero.
        EXPECT_EQ(unit.enqCount(), c.result == CommandResult::Ok ? 1 : 0);
        if (c.result == CommandResult::Ok) {
            EXPECT_EQ(port.writes().back(), Bytes{0x05});  // the ENQ alone
        }
        EXPECT_EQ(port.bytesWaiting(), 0u);  // bytes after the ACK are not left for the next
        // Every case, even the 1 ms ones, must call either the fake clock's sleep or the port's
        // wait at least once.
        EXPECT_GT(clock.sleeps() + port.waitCalls(), 0);
    }
    // None of these outcomes stops the poll or opens a box; a missing answer is reported only by
    // the result.
    EXPECT_EQ(pollStops, 0);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(Mrd762LinkTest, TheAcknowledgementWaitIsWholeSecondsAcrossMidnightToo)
{
    // 4.5 to 5.5 s, rounded on the time of day; the day's end does not stretch the wait.
    const std::vector<std::pair<double, std::chrono::milliseconds>> cases{
        {1000.5, 5500ms}, {1001.5, 4500ms}, {86399.4, 4600ms}, {86399.6, 5400ms}};
    unit.on("DC").silent();
    for (const auto& [timeOfDay, wait] : cases) {
        SCOPED_TRACE(timeOfDay);
        restartClock(timeOfDay);
        EXPECT_EQ(link.Host_Command_Unit762("DC"), CommandResult::Error);
        EXPECT_EQ(elapsed(), wait);
    }
    // From 86399.4 the deadline is 4.6 s away, so an ACK at 4.55 s still counts.
    unit.on("DC") = SimMrd762::Rule().ackAfter(4550ms);
    restartClock(86399.4);
    EXPECT_EQ(link.Host_Command_Unit762("DC"), CommandResult::Ok);
}

TEST_F(Mrd762LinkTest, AClosedPortIsToldOnceAndStopsThePollWithoutAWait)
{
    port.close();
    // A closed port returns at once with NotOpen. The frame is traced with an empty reply line,
    // one caution box opens, and the poll is stopped.
    EXPECT_EQ(link.Host_Command_Unit762("AP"), CommandResult::NotOpen);
    EXPECT_EQ(trace.text(), kSendAP + "\r\n");
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Setup Comm. Port first")});
    EXPECT_EQ(pollStops, 1);
    EXPECT_EQ(elapsed(), 0ms);

    trace.clear();
    // The untraced variant writes nothing to the trace but still stops the poll, bringing the
    // count to 2.
    EXPECT_EQ(link.Host_Command_Unit_time762("AP"), CommandResult::NotOpen);
    EXPECT_EQ(trace.text(), "");
    EXPECT_EQ(pollStops, 2);
}

TEST_F(Mrd762LinkTest, RecordDataKeepsTheTraceAndTheSilentTwinWritesNothing)
{
    trace.append("earlier\r\n");
    // The untraced variant leaves earlier trace text as it was.
    EXPECT_EQ(link.Host_Command_Unit_time762("AP"), CommandResult::Ok);
    EXPECT_EQ(trace.text(), "earlier\r\n");

    // With recording on, a command adds to the trace. With it off, the trace holds only the latest
    // command, as the next check shows.
    trace.setRecording(true);
    EXPECT_EQ(link.Host_Command_Unit762("DC"), CommandResult::Ok);
    EXPECT_EQ(trace.text(), "earlier\r\n" + kSendDC + kAcked);

    trace.setRecording(false);
    EXPECT_EQ(link.Host_Command_Unit762("DC"), CommandResult::Ok);
    EXPECT_EQ(trace.text(), kSendDC + kAcked);
}

TEST_F(Mrd762LinkTest, StatusQueriesReadTheReplyAfter500Ms)
{
    unit.setStatus({'1', '0', '1', '4'});
    struct Case {
        const char* what;
        StatusQuery762 query;
        std::function<void(SimMrd762::Rule&)> arrange;
        // From the status '1','0','1','4', AP gives all four characters, "1014", and RF the last
        // three, "014". Any reply that is not whole, not a status or not exactly sized gives
        // nothing.
        std::optional<std::string> characters;
        std::string replyLine;  // after the handshake
    };
    const std::vector<Case> cases{
        {"AP", StatusQuery762::AP, [](auto&) {}, "1014", "RD: 02 53 46 31 30 31 34 03 10 \r\n"},
        {"RF", StatusQuery762::RF, [](auto&) {}, "014", "RD: 02 53 46 30 31 34 03 21 \r\n"},
        {"AP without SF", StatusQuery762::AP, [](auto& r) { r.marker('S', 'X'); }, std::nullopt,
         "RD: 02 53 58 31 30 31 34 03 0E \r\n"},
        {"AP long", StatusQuery762::AP, [](auto& r) { r.replyExtra({0x00}); }, std::nullopt,
         "RD: 02 53 46 31 30 31 34 03 10 00 \r\n"},
        {"RF short", StatusQuery762::RF, [](auto& r) { r.replyCut(7); }, std::nullopt,
         "RD: 02 53 46 30 31 34 03 \r\n"},
        {"one byte", StatusQuery762::AP, [](auto& r) { r.replyCut(1); }, std::nullopt,
         "RD: 02 \r\n"},
        {"reply too late", StatusQuery762::AP, [](auto& r) { r.replyAfter(501ms); },
         std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartClock(1000.0);
        const std::string command = c.query == StatusQuery762::AP ? "AP" : "RF";
        // The rule is reset first, so an earlier case's marker, cut or delay does not carry over.
        unit.on(command) = SimMrd762::Rule();
        c.arrange(unit.on(command));
        EXPECT_EQ(readStatus762(link, c.query), c.characters);
        const std::string sent =
            c.query == StatusQuery762::AP ? kSendAP : "SD: 02 52 46 03 15 \r\n";
        EXPECT_EQ(trace.text(), sent + kAcked + c.replyLine);
    }

    restartClock(1000.0);
    unit.on("AP").nak();
    // After a NAK no ENQ is written, so the trace ends at the empty reply line and no status is
    // read.
    EXPECT_EQ(readStatus762(link, StatusQuery762::AP), std::nullopt);
    EXPECT_EQ(trace.text(), kSendAP + "RD: \r\n");
}

TEST_F(Mrd762LinkTest, TheUnitCheckDecodesAStatusReplyAndTracesItsLastByteShort)
{
    struct Case {
        const char* what;
        std::function<void(SimMrd762::Rule&)> arrange;
        UnitCheck result;
        std::string replyLine;
        bool decoded;
    };
    // The last byte, 0x05, is traced as "5" rather than "05", as the case name says; other last
    // bytes keep two digits.
    const Bytes reply{0x02, 'S', 'F', '0', '0', '0', '0', 0x03, 0x05};
    // Two bytes that are not a status give Unreadable. One byte or nothing gives Failed, and no
    // ACK gives Error. Only the whole status reply rewrites the status list.
    const std::vector<Case> cases{
        {"status", [&](auto& r) { r.rawReply(reply); }, UnitCheck::Ok,
         "RD: 02 53 46 30 30 30 30 03 5\r\n", true},
        {"not SF", [](auto& r) { r.marker('X', 'F'); }, UnitCheck::Unreadable,
         "RD: 02 58 46 30 30 30 30 03 1F\r\n", false},
        {"two bytes", [](auto& r) { r.replyCut(2); }, UnitCheck::Unreadable, "RD: 02 53\r\n",
         false},
        {"one byte", [](auto& r) { r.replyCut(1); }, UnitCheck::Failed, "RD: 02 \r\n", false},
        {"nothing after the ACK", [](auto& r) { r.replyAfter(600ms); }, UnitCheck::Failed,
         "RD: \r\n", false},
        {"no ACK", [](auto& r) { r.silent(); }, UnitCheck::Error, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartClock(1000.0);
        unit.on("AP") = SimMrd762::Rule();
        c.arrange(unit.on("AP"));
        // A sentinel entry: if it is still there, the check did not decode into the list.
        status.List7621 = {"before"};
        EXPECT_EQ(CheckCom762(link, status), c.result);
        // Without an ACK no ENQ goes out, so the trace has only the empty reply line after the
        // frame.
        const std::string handshake = c.result == UnitCheck::Error ? "\r\n" : kAcked;
        EXPECT_EQ(trace.text(), kSendAP + handshake + c.replyLine);
        EXPECT_EQ(status.List7621 != std::vector<std::string>{"before"}, c.decoded);
    }
}

TEST_F(Mrd762LinkTest, SilentPollSetsCardInPathOnlyFromANineByteStatusReply)
{
    struct Case {
        const char* what;
        char position;
        std::function<void(SimMrd762::Rule&)> arrange;
        bool decoded;
        bool cardInPath;  // starting from true
    };
    // Positions '3', '1' and '9' keep the card in the path, while '0' and '4' clear it. A reply
    // with eight or ten bytes, the wrong marker, a NAK, or one later than 200 ms leaves both the
    // flag and the list alone.
    const std::vector<Case> cases{
        {"card at the reading position", '3', [](auto&) {}, true, true},
        {"card at the door", '1', [](auto&) {}, true, true},
        {"card out of the door", '9', [](auto&) {}, true, true},
        {"no card", '0', [](auto&) {}, true, false},
        {"pre-dispensed", '4', [](auto&) {}, true, false},
        {"8 bytes", '0', [](auto& r) { r.replyCut(8); }, false, true},
        {"10 bytes", '0', [](auto& r) { r.replyExtra({0x00}); }, false, true},
        {"not SF", '0', [](auto& r) { r.marker('S', 'I'); }, false, true},
        {"not acknowledged", '0', [](auto& r) { r.nak(); }, false, true},
        {"reply after 200 ms", '0', [](auto& r) { r.replyAfter(201ms); }, false, true},
    };
    // The poll writes nothing, so this text must be the whole trace after every case.
    trace.append("kept\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartClock(1000.0);
        unit.on("AP") = SimMrd762::Rule();
        c.arrange(unit.on("AP"));
        // The status is set after the rule, and its last character is the position the poll
        // judges.
        unit.setStatus({'0', '0', '0', c.position});
        status.state.CardInPath762 = true;
        status.List7621 = {"before"};
        SilentStatusPoll762(link, status);
        EXPECT_EQ(status.state.CardInPath762, c.cardInPath);
        EXPECT_EQ(status.List7621 != std::vector<std::string>{"before"}, c.decoded);
    }
    EXPECT_EQ(trace.text(), "kept\r\n");
}

}  // namespace
}  // namespace mrd
