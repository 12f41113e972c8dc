// The status query that tells whether a reader answers on a freshly opened port.
#include "shell/UnitDetection.h"

#include "link/MessageBoxes.h"
#include "support/LinkFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::LinkFixture;
using test::SimReader;

using test::kSend;
using test::kStatus;
const std::string kAckEnq = test::kAck + test::kEnq;

class UnitDetection : public LinkFixture {};

TEST_F(UnitDetection, AnswersForEveryWayTheReaderReplies)
{
    struct Case {
        const char* what;
        std::function<void(SimReader::Rule&)> reader;
        std::optional<std::string> result;
        std::vector<Box> boxes;
        std::string trace;
    };
    const std::vector<Case> cases{
        {"card inside", [](auto& r) { r.reply("P0Y"); }, "OK", {},
         kSend + kAckEnq + "RD: 02 00 03 50 30 59 03 3B \r\n\r\n"},
        {"no card", [](auto& r) { r.reply("P0N"); }, "OK", {},
         kSend + kAckEnq + "RD: 02 00 03 50 30 4E 03 2C \r\n\r\n"},
        {"another letter", [](auto& r) { r.reply("P0Q"); }, "", {},
         kSend + kAckEnq + "RD: 02 00 03 50 30 51 03 33 \r\n\r\n"},
        {"nothing connected", [](auto& r) { r.silent(); }, "ERROR", {}, kSend + "\r\n"},
        {"ACK after the look", [](auto& r) { r.reply("P0Y").ackAfter(101ms); }, "ERROR", {},
         kSend + "\r\n"},
        {"NAK", [](auto& r) { r.nak(); }, "ERROR", {}, kSend + "RD: 15 \r\n\r\n"},
        {"wrong check byte", [](auto& r) { r.reply("P0Y").wrongCheckByte(); }, "ERROR", {},
         kSend + kAckEnq + "RD: 02 00 03 50 30 59 03 C4 \r\n\r\n\r\n"},
        {"refusal", [](auto& r) { r.reply(Bytes{'N', '0', 0x00}); }, "ERROR",
         {ReplyErrorBox(0).value()}, kSend + kAckEnq + "RD: 02 00 03 4E 30 00 03 7C \r\n\r\n"},
        {"ACK without header", [](auto& r) { r.noHeader(); }, std::nullopt, {},
         kSend + kAckEnq + "RD: "},
        {"part of the body", [](auto& r) { r.reply("P0Y").partialBody(2); }, std::nullopt, {},
         kSend + kAckEnq + "RD: 02 00 03 "},
        {"text too short for a letter", [](auto& r) { r.reply(""); }, std::nullopt, {},
         kSend + kAckEnq + "RD: 02 00 00 03 01 \r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader = SimReader();
        c.reader(reader.on(kStatus));
        dialogs.clear();
        clock.advance(30s);
        port.discardInput();

        EXPECT_EQ(IRUnitIfOk(link), c.result);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(trace.text(), c.trace);
        EXPECT_EQ(trace.caretMoves(), 0);
    }
}

TEST_F(UnitDetection, WaitsAreUnroundedAndStartWithoutAFlush)
{
    // At 100.4 s a whole-second deadline would end the header wait after 11.6 s.
    clock.setTimeOfDay(100.4);
    reader.on(kStatus).reply("P0Y").replyAfter(11900ms).splitReply(3, 2900ms);
    EXPECT_EQ(IRUnitIfOk(link), "OK");

    // Nothing is flushed: a byte already waiting is read as the reader's first answer.
    port.inject({0x15});
    clock.advance(1ms);
    EXPECT_EQ(IRUnitIfOk(link), "ERROR");
}

}  // namespace
}  // namespace mrd
