// The auto test's look for the card at the door on fake time against the simulated dispenser:
// which replies show a card there, and the whole-second deadline they must beat.
#include "dispenser/Mrd762Door.h"
#include "support/FakeClock.h"
#include "support/FakeSerialPort.h"
#include "support/RecordingDialogs.h"
#include "support/SimMrd762.h"
#include "support/StringTrace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::SimMrd762;

// Each case builds its own clock, simulated unit, port and link, so a late or cut reply in one
// case cannot reach the next.
TEST(Mrd762DoorExchange, TheCardIsAtTheDoorOnlyByAWholeReplyBeforeTheDeadline)
{
    struct Case {
        const char* what;
        double timeOfDay;  // the deadline is this plus 2, rounded to the whole second
        std::function<void(SimMrd762::Rule&)> reply;
        CommandResult result;
        std::optional<char> position;
        const char* traceEnd;
    };
    // The deadline is the time of day plus 2, rounded. At 1000.0 that is 1002, 2 s on, so a reply
    // at 1.9 s is read. At 1000.4 it is 1002.4, rounded to 1002, only 1.6 s on, so a reply at 1.7
    // s is missed.
    const std::vector<Case> cases{
        {"at the door", 1000.0, [](auto&) {}, CommandResult::Ok, '1',
         "SD: 05\r\nRD: 02 53 46 30 30 31 03 25 \r\n"},
        {"in time for a deadline 2 s on", 1000.0, [](auto& r) { r.replyAfter(1900ms); },
         CommandResult::Ok, '1', "RD: 02 53 46 30 30 31 03 25 \r\n"},
        {"late for a deadline 1.6 s on", 1000.4, [](auto& r) { r.replyAfter(1700ms); },
         CommandResult::Ok, std::nullopt, "SD: 05\r\nRD: \r\n"},
        {"seven bytes", 1000.0, [](auto& r) { r.replyCut(7); }, CommandResult::Ok, std::nullopt,
         "RD: 02 53 46 30 30 31 03 \r\n"},
        {"one byte", 1000.0, [](auto& r) { r.replyCut(1); }, CommandResult::Ok, std::nullopt,
         "SD: 05\r\nRD: 02 \r\n"},
        {"not a status", 1000.0, [](auto& r) { r.marker('S', 'X'); }, CommandResult::Ok,
         std::nullopt, "RD: 02 53 58 30 30 31 03 3B \r\n"},
        {"not acknowledged", 1000.0, [](auto& r) { r.nak(); }, CommandResult::Error,
         std::nullopt, "SD: 02 52 46 03 15 \r\nRD: \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeClock clock;
        clock.setTimeOfDay(c.timeOfDay);
        SimMrd762 unit;
        // The last status character, '1', is the position the "at the door" cases expect back. The
        // other cases spoil the reply instead of the status.
        unit.setStatus({'0', '0', '0', '1'});
        // The rule for the RF command is tuned by the case. The empty lambda leaves it as it is,
        // and that rule gives the whole reply at once.
        c.reply(unit.on("RF"));
        test::FakeSerialPort port{clock, &unit};
        port.openNow();
        test::StringTrace trace;
        test::RecordingDialogs dialogs;
        // The last argument is the callback the link tests count as poll stops; here it is left
        // empty.
        Mrd762Link link{DispenserLine(port, clock, trace, dialogs, {})};

        const CardAtDoor762 check = checkCardAtDoor762(link);
        // A reply that is late, cut or not a status still gives Ok with no position; only the NAK
        // turns the result into Error.
        EXPECT_EQ(check.result, c.result);
        EXPECT_EQ(check.position, c.position);
        // Only the tail is compared, so the cases can differ in how much of the handshake their
        // trace still shows.
        EXPECT_THAT(trace.text(), ::testing::EndsWith(c.traceEnd));
    }
}

}  // namespace
}  // namespace mrd
