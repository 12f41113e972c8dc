// The MRD-781's addressed handshake and its two status exchanges on fake time against the
// simulated dispenser: each way a command ends and its trace, what a status reply must be to be
// taken, the decoding of its two characters, and the counting of each dispense's outcome.
#include "dispenser/DispenserFrame.h"
#include "dispenser/Mrd781Drawing.h"
#include "dispenser/Mrd781Exchanges.h"
#include "dispenser/Mrd781Link.h"
#include "link/MessageBoxes.h"
#include "support/FakeClock.h"
#include "support/FakeSerialPort.h"
#include "support/RecordingDialogs.h"
#include "support/SimMrd781.h"
#include "support/StringTrace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::SimMrd781;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Texts = std::vector<std::string>;

// Appends the text the decoding adds for a stacker character of '1', so the dispense-state cases,
// which all pass '1', list only their own dispense texts.
Texts withStacker(Texts texts)
{
    texts.emplace_back("Stacker Is Pre-empty");
    return texts;
}

// The first trace line of a shown DC or AP exchange with address 15; the expected traces add the
// reply line and the blank line that closes every exchange.
const std::string kSendDC = "SD: 02 31 35 44 43 03 02 \r\n";
const std::string kSendAP = "SD: 02 31 35 41 50 03 14 \r\n";

// Stands in for the page under the status decoding: records what the decoding asks of it.
class RecordingControls781 final : public Mrd781Controls {
public:
    // Counts the calls the decoding makes instead of acting on them; a quantity of nullopt stands
    // for an unticked quantity setting, as the auto-test case shows.
    void AutoStop781_Click() override { ++stops; }
    void armFakaTime781() override { ++arms; }
    std::optional<std::string> quantitySetting() override { return quantity; }

    int stops = 0;
    int arms = 0;
    std::optional<std::string> quantity;
};

class Mrd781LinkTest : public ::testing::Test {
protected:
    // The port starts open so commands go out; only the closed-port test closes it.
    Mrd781LinkTest() { port.openNow(); }

    // Dereferences without a check, so only valid two-digit texts may be passed here.
    static Mrd781Address address(const char* text) { return *Mrd781Address::from(text); }
    // Address 15 is the default because a default-built simulated unit acknowledges from it, as
    // the ACK case's "RD: 06 31 35" shows.
    CommandResult command(const char* letters, const char* at = "15")
    {
        return link.Host_Command_Unit781(address(at), letters);
    }
    // The channel cards Line78117 to Line78119, 1 for shown.
    std::string channel() const
    {
        // Gives, for example, "010" when only Line78118 is visible.
        std::string shown;
        for (const char* line : {"Line78117", "Line78118", "Line78119"})
            shown += status.drawing.visible(line) ? '1' : '0';
        return shown;
    }
    // The upper and the lower three stack cards.
    std::string stack() const
    {
        // "11" when Line78111 and Line78114 are both visible, "00" when neither is.
        return std::string{status.drawing.visible("Line78111") ? '1' : '0',
                           status.drawing.visible("Line78114") ? '1' : '0'};
    }
    // The status the unit reports to its next query, with the poll's view of it.
    CommandResult poll(char dispense, char stacker)
    {
        // The status is set before the query so the reply carries these two characters;
        // StatusPress_time781 is the poll's exchange, which writes nothing to the trace.
        unit.setStatus(dispense, stacker);
        return StatusPress_time781(link, address("15"), status);
    }

    // Members are built in declaration order: clock and unit before the port that uses them, and
    // the port, trace and dialogs before the link.
    test::FakeClock clock;
    SimMrd781 unit;
    test::FakeSerialPort port{clock, &unit};
    test::StringTrace trace;
    test::RecordingDialogs dialogs;
    // Raised by the link's callback each time it stops the poll; the closed-port test expects one
    // per NotOpen exchange.
    int pollStops = 0;
    Mrd781Link link{DispenserLine(port, clock, trace, dialogs, [this] { ++pollStops; })};
    RecordingControls781 controls;
    // Built after controls, which it is handed.
    Mrd781Status status{controls};
};

TEST_F(Mrd781LinkTest, TheFrameCarriesTheAddressBeforeTheCommand)
{
    // Each case is an address, the letters and the whole frame; its last byte must equal Bcc781 of
    // the address and letters, checked below.
    const std::vector<std::tuple<const char*, const char*, Bytes>> cases{
        {"15", "DC", {0x02, 0x31, 0x35, 0x44, 0x43, 0x03, 0x02}},
        {"15", "AP", {0x02, 0x31, 0x35, 0x41, 0x50, 0x03, 0x14}},
        {"00", "DC", {0x02, 0x30, 0x30, 0x44, 0x43, 0x03, 0x06}},
        {"07", "DC", {0x02, 0x30, 0x37, 0x44, 0x43, 0x03, 0x01}},
    };
    for (const auto& [at, letters, bytes] : cases) {
        SCOPED_TRACE(std::string(at) + letters);
        // A unit at the address under test, so the frame sent to it is answered.
        unit = SimMrd781(at);
        command(letters, at);
        EXPECT_EQ(port.writes().back(), bytes);
        EXPECT_EQ(Bcc781(std::string(at) + letters), bytes.back());
        // The link keeps the two characters of the last command's address.
        EXPECT_EQ(link.AddrHi781, at[0]);
        EXPECT_EQ(link.AddrLo781, at[1]);
    }
    // Anything but exactly two digits is refused: one digit, empty, three digits, a letter, a
    // leading or trailing space, a sign.
    for (const char* text : {"5", "", "150", "1a", " 5", "15 ", "+5"})
        EXPECT_FALSE(Mrd781Address::from(text)) << '"' << text << '"';
}

TEST_F(Mrd781LinkTest, EachWayACommandEndsAndItsTrace)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        CommandResult result;
        std::string trace;
    };
    // Without recording, each exchange replaces the trace, so each case expects only its own
    // lines; a reply of the wrong length leaves an empty "RD:" line, while no reply within 250 ms
    // leaves no "RD:" line at all.
    const std::vector<Case> cases{
        {"ACK", [] {}, CommandResult::Ok, kSendDC + "RD: 06 31 35 \r\n\r\n"},
        {"NAK", [this] { unit.on("DC").nak(); }, CommandResult::Nak,
         kSendDC + "RD: 15 31 35 \r\n\r\n"},
        {"ACK from another address", [this] { unit.on("DC").fromAddress("00"); },
         CommandResult::OtherAnswer, kSendDC + "RD: 06 30 30 \r\n\r\n"},
        {"neither ACK nor NAK", [this] { port.inject({0x07, 0x31, 0x35}, 10ms); unit.on("DC").silent(); },
         CommandResult::OtherAnswer, kSendDC + "RD: 07 31 35 \r\n\r\n"},
        {"four bytes", [this] { unit.on("DC").replyLength(4); }, CommandResult::Error,
         kSendDC + "RD: \r\n"},
        {"nothing within 250 ms", [this] { unit.on("DC").answerAfter(260ms); },
         CommandResult::Error, kSendDC + "\r\n"},
        // An acknowledgement left from an earlier frame is dropped before this one goes out.
        {"a late ACK waiting", [this] {
             // The unit stays silent and a stale acknowledgement is put on the line; the 1 s
             // advance lets it arrive before the command, which discards it, so the result is
             // Error, not Ok.
             unit.on("DC").silent();
             port.inject({0x06, 0x31, 0x35});
             clock.advance(1s);
         },
         CommandResult::Error, kSendDC + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh unit, a 1 s advance and a discard keep a reply sent late in an earlier case,
        // such as the one after 260 ms, from being read by the next.
        unit = SimMrd781();
        clock.advance(1s);  // whatever an earlier case left on its way has arrived
        port.discardInput();
        c.arrange();
        EXPECT_EQ(command("DC"), c.result);
        EXPECT_EQ(trace.text(), c.trace);
    }
    // None of these endings stops the poll or shows a box; only a closed port does, as the next
    // test shows.
    EXPECT_EQ(pollStops, 0);
    EXPECT_THAT(dialogs.boxes(), IsEmpty());

    // "Record Data" keeps what was there.
    unit = SimMrd781();
    // With recording on, the new exchange is appended to the last case's trace, which was the send
    // line and the blank line.
    trace.setRecording(true);
    EXPECT_EQ(command("DC"), CommandResult::Ok);
    EXPECT_EQ(trace.text(), kSendDC + "\r\n" + kSendDC + "RD: 06 31 35 \r\n\r\n");
}

TEST_F(Mrd781LinkTest, AClosedPortShowsItsBoxAndStopsThePollWithoutAWait)
{
    port.close();
    const auto before = clock.monotonic();
    // The exchange writes its send line and closing blank line to the trace although nothing
    // reaches the port.
    EXPECT_EQ(command("DC"), CommandResult::NotOpen);
    EXPECT_EQ(trace.text(), kSendDC + "\r\n");
    // No 250 ms reply wait is spent on a closed port.
    EXPECT_EQ(clock.monotonic(), before);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Setup Comm. Port first")});
    EXPECT_EQ(pollStops, 1);

    trace.clear();
    EXPECT_EQ(StatusPress781(link, address("15"), status), CommandResult::NotOpen);
    EXPECT_EQ(trace.text(), kSendAP + "\r\n");
    EXPECT_EQ(StatusPress_time781(link, address("15"), status), CommandResult::NotOpen);
    // Each of the three NotOpen exchanges stopped the poll once: the command, the shown status and
    // the poll's status.
    EXPECT_EQ(pollStops, 3);
    EXPECT_TRUE(port.writes().empty());
}

TEST_F(Mrd781LinkTest, TheShownAndTheSilentStatusSideBySide)
{
    // 06 31 35 02 31 35 33 30 03 06: a dispense done, the stacker full.
    unit.setStatus('3', '0');
    EXPECT_EQ(StatusPress781(link, address("15"), status), CommandResult::Ok);
    // The reply is the three-byte acknowledgement followed by a seven-byte status frame, ten bytes
    // in all.
    EXPECT_EQ(trace.text(), kSendAP + "RD: 06 31 35 02 31 35 33 30 03 06 \r\n\r\n");
    EXPECT_EQ(status.List7811, Texts{"Card Dispense Success"});
    // The value box holds the dispense character then the stacker character.
    EXPECT_EQ(status.MRD781BACKVELUE, "30");
    EXPECT_EQ(channel(), "000");
    EXPECT_EQ(stack(), "11");
    // The status frame is answered with an acknowledgement carrying the unit's address.
    EXPECT_THAT(unit.answers(), ElementsAre(Bytes{0x06, 0x31, 0x35}));
    EXPECT_FALSE(status.state.DispenseReady781);  // only the poll keeps the readiness

    trace.clear();
    // The poll writes no trace but decodes the same texts, sets readiness and also answers the
    // frame, making two answers.
    EXPECT_EQ(poll('3', '0'), CommandResult::Ok);
    EXPECT_EQ(trace.text(), "");
    EXPECT_EQ(status.List7811, Texts{"Card Dispense Success"});
    EXPECT_TRUE(status.state.DispenseReady781);
    EXPECT_EQ(unit.answers().size(), 2u);

    // Idle with an empty stacker: the poll tells only the empty stacker and leaves the channel.
    status.state.DispenseReady781 = true;
    EXPECT_EQ(poll('0', '2'), CommandResult::Ok);
    EXPECT_EQ(status.List7811, Texts{"Stacker Is Empty"});
    EXPECT_FALSE(status.state.DispenseReady781);
    EXPECT_EQ(channel(), "000");
    EXPECT_EQ(stack(), "00");
    // The shown exchange adds the idle dispense text, sets the value box to "02" and shows the
    // first channel card, all of which the poll left out.
    EXPECT_EQ(StatusPress781(link, address("15"), status), CommandResult::Ok);
    EXPECT_EQ(status.List7811, Texts({"Waiting for Dispensing", "Stacker Is Empty"}));
    EXPECT_EQ(status.MRD781BACKVELUE, "02");
    EXPECT_EQ(channel(), "100");
}

TEST_F(Mrd781LinkTest, ARejectedStatusReplyChangesNothingAndIsNotAnswered)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string rd;  // the shown exchange's reply line
    };
    // Each reply is rejected for being other than ten bytes, for coming from address 14 or for
    // starting with a NAK; the NAK case's line shows all ten bytes read.
    const std::vector<Case> cases{
        {"nine bytes", [this] { unit.on("AP").replyLength(9); },
         "RD: 06 31 35 02 31 35 31 30 03 \r\n"},
        {"eleven bytes", [this] { unit.on("AP").replyLength(11); },
         "RD: 06 31 35 02 31 35 31 30 03 04 00 \r\n"},
        {"another address", [this] { unit.on("AP").fromAddress("14"); },
         "RD: 06 31 34 02 31 34 31 30 03 05 \r\n"},
        {"NAK", [this] { unit.on("AP").nak().replyLength(10); },
         "RD: 15 31 35 00 00 00 00 00 00 00 \r\n"},
        {"nothing", [this] { unit.on("AP").silent(); }, "RD: \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unit = SimMrd781();
        // Status '1' would draw the channel as "010", so a channel still at "000" shows the reply
        // was not taken.
        unit.setStatus('1', '0');
        c.arrange();
        // Seeded values that tell a rejection apart: the list is emptied but the value box and
        // readiness keep their values.
        status.List7811 = {"before"};
        status.MRD781BACKVELUE = "30";
        status.state.DispenseReady781 = true;
        EXPECT_EQ(StatusPress781(link, address("15"), status), CommandResult::Error);
        EXPECT_EQ(trace.text(), kSendAP + c.rd + "\r\n");
        EXPECT_THAT(status.List7811, IsEmpty());
        EXPECT_EQ(status.MRD781BACKVELUE, "30");
        EXPECT_EQ(StatusPress_time781(link, address("15"), status), CommandResult::Error);
        EXPECT_TRUE(status.state.DispenseReady781);
        EXPECT_EQ(channel(), "000");
        EXPECT_THAT(unit.answers(), IsEmpty());
        // Even the eleven-byte reply's extra byte has been read.
        EXPECT_EQ(port.bytesWaiting(), 0u);
    }
}

TEST_F(Mrd781LinkTest, EachDispenseStateAsShownAndAsPolled)
{
    // A nullopt channel means the decoding leaves the drawing as it was; ready is the readiness
    // after the poll's decoding only.
    struct Case {
        char dispense;
        Texts texts;
        std::optional<std::string> shownChannel;  // nullopt: unchanged
        bool ready;
        std::optional<std::string> polledChannel;
    };
    const std::vector<Case> cases{
        {'0', {"Waiting for Dispensing"}, "100", true, "100"},
        {'1', {"Card Is Dispensing"}, "010", false, std::nullopt},
        {'2', {"Waiting for Card to be Taken"}, "001", false, "001"},
        {'3', {"Card Dispense Success"}, "000", true, "000"},
        {'4', {"Card Dispensing Error"}, "000", false, "000"},
        {'5', {"Card Pre-dispense"}, std::nullopt, false, std::nullopt},
        {'6', {"Dispensing Command can not be Executed"}, std::nullopt, false, std::nullopt},
        {'7', {}, std::nullopt, true, std::nullopt},
    };
    for (const Case& c : cases) {
        // Two opposite starting drawings, so a channel left alone cannot be mistaken for one that
        // was drawn.
        for (const char* before : {"011", "110"}) {
            SCOPED_TRACE(std::string{c.dispense} + " after " + before);
            Line_display781(status.drawing, before[0] == '1', before[1] == '1', before[2] == '1');
            // Readiness starts true to show that the shown decoding never clears it.
            status.state.DispenseReady781 = true;
            status.List7811.clear();
            status.decodeShown(c.dispense, '1');
            EXPECT_EQ(status.List7811, withStacker(c.texts));
            EXPECT_EQ(channel(), c.shownChannel.value_or(before));
            EXPECT_TRUE(status.state.DispenseReady781);

            Line_display781(status.drawing, before[0] == '1', before[1] == '1', before[2] == '1');
            status.List7811.clear();
            status.decodeSilent(c.dispense, '1');
            EXPECT_EQ(status.List7811, withStacker(c.texts));
            EXPECT_EQ(channel(), c.polledChannel.value_or(before));
            EXPECT_EQ(status.state.DispenseReady781, c.ready);
            // Stacker '1' shows the lower stack cards and hides the upper ones.
            EXPECT_EQ(stack(), "01");
        }
    }
}

TEST_F(Mrd781LinkTest, EachDispenseIsCountedOnceByThePoll)
{
    Mrd781Counters& n = status.counters;
    // Does by hand what the page does when a dispense is acknowledged: counts the command, marks
    // it pending and clears the counted flag.
    const auto dispense = [&] {
        EXPECT_EQ(command("DC"), CommandResult::Ok);
        ++n.commands;  // what "Dispense(DC)" counts on its acknowledgement
        status.state.DispensePending781 = true;
        status.state.SuccessCounted781 = false;
    };
    dispense();
    EXPECT_EQ(poll('1', '0'), CommandResult::Ok);
    EXPECT_EQ(poll('2', '0'), CommandResult::Ok);
    EXPECT_EQ(poll('3', '0'), CommandResult::Ok);
    // A success polled twice is counted once, because the first poll sets SuccessCounted781.
    EXPECT_EQ(poll('3', '0'), CommandResult::Ok);
    EXPECT_EQ(n.dispensed, 1);
    // The rate is errors as a percentage of commands: 0 of 1 gives "0", and 1 of 2 below gives
    // "50".
    EXPECT_EQ(n.rate, "0");

    dispense();
    EXPECT_EQ(poll('4', '0'), CommandResult::Ok);
    EXPECT_EQ(poll('4', '0'), CommandResult::Ok);
    EXPECT_EQ(n.errors, 1);
    EXPECT_EQ(n.rate, "50");

    // A refusal and an empty stacker end the dispense uncounted; the rate follows the commands.
    dispense();
    EXPECT_EQ(poll('6', '0'), CommandResult::Ok);
    // 1 error in 3 commands, written out to fifteen significant digits.
    EXPECT_EQ(n.rate, "33.3333333333333");
    dispense();
    EXPECT_EQ(poll('0', '2'), CommandResult::Ok);
    // 1 error in 4 commands.
    EXPECT_EQ(n.rate, "25");
    EXPECT_FALSE(status.state.DispensePending781);
    EXPECT_EQ(n.dispensed, 1);
    EXPECT_EQ(n.errors, 1);

    // A success while no dispense is pending is shown and makes the unit ready, nothing more.
    EXPECT_EQ(poll('3', '0'), CommandResult::Ok);
    EXPECT_EQ(n.dispensed, 1);
    EXPECT_TRUE(status.state.DispenseReady781);
    EXPECT_EQ(controls.arms + controls.stops, 0);

    // No command counted: the rate stays as it is.
    n = Mrd781Counters();
    n.errors = 2;
    n.recomputeRate();
    EXPECT_EQ(n.rate, "0");
}

TEST_F(Mrd781LinkTest, TheAutoTestGoesOnAtASuccessAndEndsAtItsQuantityOrAnyFault)
{
    Mrd781State& s = status.state;
    // Marks an auto test running with one dispense pending and not yet counted.
    const auto pending = [&] {
        s.AutoRunning781 = true;
        s.DispensePending781 = true;
        s.SuccessCounted781 = false;
    };
    controls.quantity = "2";
    pending();
    // The first success counts toward the quantity and arms the pause before the next dispense.
    status.decodeSilent('3', '0');
    EXPECT_EQ(s.AutoCount781, 1);
    EXPECT_EQ(controls.arms, 1);
    EXPECT_EQ(controls.stops, 0);
    status.decodeSilent('3', '0');  // the pause's polls count it once
    EXPECT_EQ(controls.arms, 1);
    pending();
    // The second success reaches the quantity of 2: it still arms the pause, and it also stops the
    // test.
    status.decodeSilent('3', '0');
    EXPECT_EQ(s.AutoCount781, 2);
    EXPECT_EQ(controls.arms, 2);
    EXPECT_EQ(controls.stops, 1);

    // With "Q'ty Setting" unticked the quantity does not count.
    controls.quantity.reset();
    pending();
    status.decodeSilent('3', '0');
    // The third success passes the old quantity without a stop.
    EXPECT_EQ(controls.stops, 1);

    // An error, a refusal and an empty stacker while dispensing each end the test; the decoding
    // clears AutoRunning781 itself, since the recording stop does not.
    for (const auto& [dispense, stacker] : {std::pair{'4', '0'}, {'6', '0'}, {'1', '2'}}) {
        SCOPED_TRACE((std::string{dispense, stacker}));
        controls.stops = 0;
        pending();
        status.decodeSilent(dispense, stacker);
        EXPECT_FALSE(s.AutoRunning781);
        EXPECT_EQ(controls.stops, 1);
    }
}

}  // namespace
}  // namespace mrd
