// A whole reader command on the simulated reader: what the operator sees (boxes) and what the
// trace panel shows, for every way an exchange can end, in both handshake styles.
#include "support/LinkFixture.h"

#include "link/CommandFrame.h"
#include "link/MessageBoxes.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::LinkFixture;
using test::SimReader;

using test::kAck;
using test::kEnq;
using test::kSend;
using test::kStatus;
// Trace line of the default "P0Y" reply: STX 02, length 00 03, the three text bytes, ETX 03, then
// a check byte. The check byte is the XOR of every byte before it: 02^00^03^50^30^59^03 = 3B. The
// refusal rows (7D) and the empty text (01) follow the same rule.
const std::string kReply = "RD: 02 00 03 50 30 59 03 3B \r\n\r\n";
// Closing line the trace gets when an exchange ends, whether it decoded or failed.
const std::string kEnd = "\r\n";

// Texts for the status letter. A letter not listed, like 'Q' in "P0Q", shows no box.
constexpr LetterText kTexts[] = {{'Y', "Card Inside"}, {'N', "No Card"}};

// The frame is a callback, so tests can make it throw before anything is written. The decode
// lambda holds dialogs by reference, so the Dialogs must outlive the returned command.
ReaderCommand statusCommand(const ExchangeStyle& style, MismatchChoice onMismatch, Dialogs& dialogs)
{
    return ReaderCommand{
        [] { return frameBytes(0x31, 0x30); },
        style,
        onMismatch,
        [&dialogs](const ReplyFrame& reply) {
            // Index 2 of the reply text holds the letter, 'Y' in "P0Y". A text beginning with 'N'
            // is a refusal instead: its byte 2 is a device error code shown through ReplyErrorBox,
            // so code 3 and 'Y' show nothing.
            showStatusOutcome(dialogs, reply, 2, "Status", kTexts);
        },
    };
}

struct StyleCase {
    const char* name;
    ExchangeStyle style;
    std::chrono::milliseconds lateAck;  // an ACK this late is missed
};

// Every row runs under both handshake styles. lateAck differs per style because each style waits
// its own time for the ACK.
const StyleCase kStyles[] = {
    {"Polled", PolledAckExchange(3), 5001ms},
    {"Delayed", DelayedAckExchange(100), 101ms},
};

// misbehave bends a rule that already replies "P0Y". boxes lists every box shown, in order, and
// trace is the whole expected trace text.
struct Row {
    const char* what;
    std::function<void(SimReader::Rule&, const StyleCase&)> misbehave;
    MismatchChoice onMismatch;
    std::vector<Box> boxes;
    std::string trace;
};

// A missing, short or late header ends in a communication error, and so does a NAK. A short or
// late body ends in a data error. A check-byte mismatch shows whatever onMismatch picks, or
// nothing. A trailing zero after the check byte still passes, while 0x41 fails it. Extra bytes
// after the ACK are accepted and traced in its place.
std::vector<Row> rows()
{
    return {
        {"answers", [](auto&, auto&) {}, MismatchChoice::Nothing,
         {ResultBox("Status", "Card Inside")}, kSend + kAck + kEnq + kReply + kEnd},
        {"stays silent", [](auto& r, auto&) { r.silent(); }, MismatchChoice::Nothing,
         {CommErrorBox()}, kSend + kEnd},
        {"acknowledges late", [](auto& r, auto& s) { r.ackAfter(s.lateAck); },
         MismatchChoice::Nothing, {CommErrorBox()}, kSend + kEnd},
        {"answers NAK", [](auto& r, auto&) { r.nak(); }, MismatchChoice::Nothing,
         {CommErrorBox()}, kSend + "RD: 15 \r\n" + kEnd},
        {"sends no header", [](auto& r, auto&) { r.noHeader(); }, MismatchChoice::Nothing,
         {CommErrorBox()}, kSend + kAck + kEnq + "RD: " + kEnd},
        {"sends two header bytes", [](auto& r, auto&) { r.headerOnly(2); },
         MismatchChoice::Nothing, {CommErrorBox()}, kSend + kAck + kEnq + "RD: " + kEnd},
        {"replies after the header wait", [](auto& r, auto&) { r.replyAfter(12500ms); },
         MismatchChoice::Nothing, {CommErrorBox()}, kSend + kAck + kEnq + "RD: " + kEnd},
        {"sends part of the body", [](auto& r, auto&) { r.partialBody(3); },
         MismatchChoice::Nothing, {DataErrorBox()},
         kSend + kAck + kEnq + "RD: 02 00 03 " + kEnd},
        {"sends the body after its wait", [](auto& r, auto&) { r.splitReply(3, 3600ms); },
         MismatchChoice::Nothing, {DataErrorBox()},
         kSend + kAck + kEnq + "RD: 02 00 03 " + kEnd},
        {"sends a wrong check byte (no box)", [](auto& r, auto&) { r.wrongCheckByte(); },
         MismatchChoice::Nothing, {}, kSend + kAck + kEnq + "RD: 02 00 03 50 30 59 03 C4 \r\n\r\n" + kEnd},
        {"sends a wrong check byte (BCC ERROR)", [](auto& r, auto&) { r.wrongCheckByte(); },
         MismatchChoice::BccError, {CautionBox("BCC ERROR")},
         kSend + kAck + kEnq + "RD: 02 00 03 50 30 59 03 C4 \r\n\r\n" + kEnd},
        {"sends a wrong check byte (comm error)", [](auto& r, auto&) { r.wrongCheckByte(); },
         MismatchChoice::CommError, {CommErrorBox()},
         kSend + kAck + kEnq + "RD: 02 00 03 50 30 59 03 C4 \r\n\r\n" + kEnd},
        {"adds a zero after the check byte", [](auto& r, auto&) { r.extraAfterCheckByte({0x00}); },
         MismatchChoice::BccError, {ResultBox("Status", "Card Inside")},
         kSend + kAck + kEnq + "RD: 02 00 03 50 30 59 03 3B 00 \r\n\r\n" + kEnd},
        {"adds a byte after the check byte", [](auto& r, auto&) { r.extraAfterCheckByte({0x41}); },
         MismatchChoice::BccError, {CautionBox("BCC ERROR")},
         kSend + kAck + kEnq + "RD: 02 00 03 50 30 59 03 3B 41 \r\n\r\n" + kEnd},
        {"acknowledges with more bytes", [](auto& r, auto&) { r.ackBytes({0x06, 0x41, 0x42}); },
         MismatchChoice::Nothing, {ResultBox("Status", "Card Inside")},
         kSend + "RD: 06 41 42 \r\n" + kEnq + kReply + kEnd},
        {"refuses with code 1", [](auto& r, auto&) { r.reply(Bytes{'N', '0', 0x01}); },
         MismatchChoice::Nothing, {ReplyErrorBox(1).value()},
         kSend + kAck + kEnq + "RD: 02 00 03 4E 30 01 03 7D \r\n\r\n" + kEnd},
        {"refuses with code 3", [](auto& r, auto&) { r.reply(Bytes{'N', '0', 0x03}); },
         MismatchChoice::Nothing, {},
         kSend + kAck + kEnq + "RD: 02 00 03 4E 30 03 03 7F \r\n\r\n" + kEnd},
        // The error code sits where the status letter would: a refusal is never a success.
        {"refuses with code 'Y'", [](auto& r, auto&) { r.reply("N0Y"); },
         MismatchChoice::Nothing, {},
         kSend + kAck + kEnq + "RD: 02 00 03 4E 30 59 03 25 \r\n\r\n" + kEnd},
        {"answers with a letter without a text", [](auto& r, auto&) { r.reply("P0Q"); },
         MismatchChoice::Nothing, {},
         kSend + kAck + kEnq + "RD: 02 00 03 50 30 51 03 33 \r\n\r\n" + kEnd},
        // Text byte 2 is beyond an empty text's ETX and check byte.
        {"answers an empty text", [](auto& r, auto&) { r.reply(""); },
         MismatchChoice::Nothing, {DataErrorBox()},
         kSend + kAck + kEnq + "RD: 02 00 00 03 01 \r\n\r\n" + kEnd},
    };
}

// Gives the table test LinkFixture's link, port, reader, clock, dialogs and trace.
class ReaderCommandTable : public LinkFixture {};

TEST_F(ReaderCommandTable, EveryEndingShowsItsBoxAndTrace)
{
    for (const StyleCase& style : kStyles) {
        for (const Row& row : rows()) {
            SCOPED_TRACE(std::string(style.name) + ": the reader " + row.what);
            // Replaces the reader wholesale, so no rule set by an earlier row carries over.
            SimReader fresh;
            reader = std::move(fresh);
            // Each row starts from a reader whose reply decodes to "Card Inside", then bends that
            // rule.
            auto& rule = reader.on(kStatus).reply("P0Y");
            row.misbehave(rule, style);
            // Outputs are cleared per row, so the expectations cover this command alone.
            dialogs.clear();
            trace.clear();
            clock.advance(30s);  // let anything late arrive before the next command flushes it
            clock.setTimeOfDay(36000.0);  // whole seconds, so every deadline is exact

            runReaderCommand(link, statusCommand(style.style, row.onMismatch, dialogs));

            EXPECT_EQ(dialogs.boxes(), row.boxes);
            EXPECT_EQ(trace.text(), row.trace);
        }
    }
}

class ReaderCommand_ : public LinkFixture {};

// A frame builder that throws DataFailure stops the command before anything is written. The
// earlier trace is reduced to the closing line, and the data error box is shown.
TEST_F(ReaderCommand_, BadInputEndsInDataErrorWithNothingSent)
{
    ReaderCommand command = statusCommand(PolledAckExchange(3), MismatchChoice::Nothing, dialogs);
    command.frame = []() -> Bytes { throw DataFailure("not hex"); };
    EXPECT_EQ(runReaderCommand(link, command), CommandEnd::DataFailure);
    EXPECT_TRUE(port.writes().empty());
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
    EXPECT_EQ(trace.text(), kEnd);
}

// A CommandRefusal shows its text in a caution box and ends as Refused. The earlier trace text is
// still cleared, but no closing line is added and the caret does not move.
TEST_F(ReaderCommand_, ARefusalWhileTheFrameIsBuiltShowsOnlyItsBox)
{
    trace.append("earlier\r\n");
    ReaderCommand command = statusCommand(PolledAckExchange(3), MismatchChoice::Nothing, dialogs);
    command.frame = []() -> Bytes { throw CommandRefusal("Please Choose SAM Number First"); };
    EXPECT_EQ(runReaderCommand(link, command), CommandEnd::Refused);
    EXPECT_TRUE(port.writes().empty());
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Please Choose SAM Number First")});
    EXPECT_EQ(trace.text(), "");
    EXPECT_EQ(trace.caretMoves(), 0);
}

// commErrorBox and dataErrorBox replace the boxes shown on those failures. The first run ends on a
// one-byte body (data error), the second on silence (comm error).
TEST_F(ReaderCommand_, TheTailShowsTheCommandsOwnWordingOfItsBoxes)
{
    ReaderCommand command = statusCommand(PolledAckExchange(3), MismatchChoice::Nothing, dialogs);
    command.commErrorBox = CommErrorBoxLowerCase();
    command.dataErrorBox = DataErrorBoxLowerCase();
    reader.on(kStatus).reply("P0Y").partialBody(1);
    runReaderCommand(link, command);
    clock.advance(5s);
    reader.on(kStatus).silent();
    runReaderCommand(link, command);
    EXPECT_EQ(dialogs.boxes(), (std::vector<Box>{DataErrorBoxLowerCase(), CommErrorBoxLowerCase()}));
}

// A closed port counts as a data failure, not a communication error.
TEST_F(ReaderCommand_, ClosedPortEndsInDataError)
{
    port.close();
    reader.on(kStatus).reply("P0Y");
    runReaderCommand(link, statusCommand(PolledAckExchange(3), MismatchChoice::Nothing, dialogs));
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
}

// With recording on, the earlier text stays and the exchange is appended. Closing the trace moves
// the caret once.
TEST_F(ReaderCommand_, RecordDataKeepsTheTraceAndCaretGoesToTheEnd)
{
    reader.on(kStatus).reply("P0Y");
    trace.append("earlier\r\n");
    trace.setRecording(true);
    runReaderCommand(link, statusCommand(PolledAckExchange(3), MismatchChoice::Nothing, dialogs));
    EXPECT_EQ(trace.text(), "earlier\r\n" + kSend + kAck + kEnq + kReply + kEnd);
    EXPECT_EQ(trace.caretMoves(), 1);

    // With recording off, the earlier exchange is cleared. TraceEnd::None leaves out both the
    // closing line and the caret move, so the count stays at 1.
    trace.setRecording(false);
    ReaderCommand command = statusCommand(PolledAckExchange(3), MismatchChoice::Nothing, dialogs);
    command.traceEnd = TraceEnd::None;
    runReaderCommand(link, command);
    EXPECT_EQ(trace.text(), kSend + kAck + kEnq + kReply);
    EXPECT_EQ(trace.caretMoves(), 1);
}

// GoOn keeps the earlier text even with recording off. OpenAfterDecode leaves a decoded exchange
// without its closing line or caret move, so the next command can continue the same trace.
TEST_F(ReaderCommand_, ATraceCanGoOnFromTheCommandBeforeAndStayOpenForTheNext)
{
    reader.on(kStatus).reply("P0Y");
    trace.append("the exchange before\r\n");
    ReaderCommand command = statusCommand(PolledAckExchange(3), MismatchChoice::Nothing, dialogs);
    command.traceStart = TraceStart::GoOn;
    command.traceEnd = TraceEnd::OpenAfterDecode;
    runReaderCommand(link, command);
    EXPECT_EQ(trace.text(), "the exchange before\r\n" + kSend + kAck + kEnq + kReply);
    EXPECT_EQ(trace.caretMoves(), 0);

    // Any other ending closes it.
    reader.on(kStatus).silent();
    runReaderCommand(link, command);
    // Because of GoOn, the failed exchange follows straight after the previous reply.
    EXPECT_THAT(trace.text(), ::testing::EndsWith(kReply + kSend + kEnd));
    EXPECT_EQ(trace.caretMoves(), 1);
}

// With AfreshAfterFlush, whether the trace is cleared is settled only after a successful flush and
// the afterFlush step. On the closed port the flush fails, so afterFlush never runs and "earlier"
// survives with just the closing line.
TEST_F(ReaderCommand_, ATraceStartedAfterTheFlushIsLeftAsItWasWhenTheFlushFails)
{
    reader.on(kStatus).reply("P0Y");
    ReaderCommand command = statusCommand(PolledAckExchange(3), MismatchChoice::Nothing, dialogs);
    command.traceStart = TraceStart::AfreshAfterFlush;
    int afterFlush = 0;
    command.afterFlush = [&] {
        ++afterFlush;
        trace.setRecording(false);
    };
    trace.append("earlier\r\n");
    trace.setRecording(true);

    port.close();
    EXPECT_EQ(runReaderCommand(link, command), CommandEnd::DataFailure);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
    EXPECT_EQ(trace.text(), "earlier\r\n" + kEnd);
    EXPECT_EQ(afterFlush, 0);

    // Flushed: the step after the flush runs, then the trace starts afresh by what it left.
    port.openNow();
    EXPECT_EQ(runReaderCommand(link, command), CommandEnd::Decoded);
    EXPECT_EQ(afterFlush, 1);
    // afterFlush turned recording off, so the earlier text is gone and only this exchange remains.
    EXPECT_EQ(trace.text(), kSend + kAck + kEnq + kReply + kEnd);
}

// Bytes already waiting, a NAK and the start of a frame, are dropped before the send. They neither
// appear in the trace nor disturb the decode.
TEST_F(ReaderCommand_, StaleInputIsFlushedBeforeSending)
{
    reader.on(kStatus).reply("P0Y");
    port.inject({0x15, 0x02, 0x00});
    // Lets the injected bytes arrive before the command starts.
    clock.advance(1ms);
    EXPECT_EQ(runReaderCommand(link, statusCommand(DelayedAckExchange(100), MismatchChoice::Nothing,
                                                   dialogs)),
              CommandEnd::Decoded);
    EXPECT_EQ(trace.text(), kSend + kAck + kEnq + kReply + kEnd);
}

// Two failed runs leave bytes arriving late: two body bytes from the first, and a whole reply
// after the header wait from the second. Two seconds later all of them have arrived, and the third
// command must still decode only its own reply.
TEST_F(ReaderCommand_, LateBytesOfAFailedExchangeDoNotSpoilTheNext)
{
    auto& rule = reader.on(kStatus).reply("P0Y").partialBody(2);
    runReaderCommand(link, statusCommand(PolledAckExchange(3), MismatchChoice::Nothing, dialogs));
    rule.partialBody(100).replyAfter(12500ms);  // the whole reply, after the header wait
    runReaderCommand(link, statusCommand(PolledAckExchange(3), MismatchChoice::Nothing, dialogs));
    clock.advance(2s);
    rule.replyAfter(2ms);
    // Drops the boxes of the two failed runs, so only the third command's boxes are checked.
    dialogs.clear();
    EXPECT_EQ(runReaderCommand(link, statusCommand(DelayedAckExchange(100),
                                                   MismatchChoice::Nothing, dialogs)),
              CommandEnd::Decoded);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Status", "Card Inside")});
}

// A send-half style ends as EnqSent once the ENQ goes out. It leaves the trace open, the caret
// unmoved and no box shown.
TEST_F(ReaderCommand_, ASendHalfLeavesTheTraceOpenAndMayTakeANakSilently)
{
    ReaderCommand command = statusCommand(TimerReadExchange(PolledAck{5}), MismatchChoice::Nothing,
                                          dialogs);
    // With NakChoice::Nothing, a NAK ends as NotAcknowledged with a closed trace but no box.
    // Silence still shows the communication error box.
    command.onNak = NakChoice::Nothing;
    reader.on(kStatus).reply("P0Y");
    EXPECT_EQ(runReaderCommand(link, command), CommandEnd::EnqSent);
    EXPECT_EQ(trace.text(), kSend + kAck + kEnq);
    EXPECT_EQ(trace.caretMoves(), 0);
    EXPECT_TRUE(dialogs.boxes().empty());

    clock.advance(10s);
    reader.on(kStatus).nak();
    EXPECT_EQ(runReaderCommand(link, command), CommandEnd::NotAcknowledged);
    EXPECT_EQ(trace.text(), kSend + "RD: 15 \r\n" + kEnd);
    EXPECT_TRUE(dialogs.boxes().empty());

    reader.on(kStatus).silent();
    EXPECT_EQ(runReaderCommand(link, command), CommandEnd::CommFailure);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CommErrorBox()});
}

}  // namespace
}  // namespace mrd
