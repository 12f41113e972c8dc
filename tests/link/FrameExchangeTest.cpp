// The waits of an exchange on fake time: each deadline holds to the millisecond, a wait blocks on
// the port instead of spinning, and nothing the reader did not send is ever read.
#include "support/LinkFixture.h"

#include "link/CommandFrame.h"
#include "link/TraceLine.h"

#include <gmock/gmock.h>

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

class FrameExchange_ : public LinkFixture {
protected:
    ExchangeResult exchange(const ExchangeStyle& style)
    {
        return FrameExchange(link, frameBytes(0x31, 0x30), style);
    }
};

TEST_F(FrameExchange_, PolledAckWaitsFiveSeconds)
{
    reader.on(kStatus).reply("P0Y").ackAfter(4999ms);
    EXPECT_EQ(exchange(PolledAckExchange(3)).end, ExchangeEnd::Reply);

    clock.setTimeOfDay(36000.0);
    reader.on(kStatus).ackAfter(5001ms);
    const auto before = elapsed();
    const int waitsBefore = port.waitCalls();
    EXPECT_EQ(exchange(PolledAckExchange(3)).end, ExchangeEnd::CommFailure);
    EXPECT_EQ(elapsed() - before, 5000ms);
    // The wait blocked on the port in bounded steps: it neither spun nor slept past its deadline.
    EXPECT_LE(port.waitCalls() - waitsBefore, 30);
    EXPECT_EQ(link.ReplyDeadline, 36005);
}

TEST_F(FrameExchange_, DelayedAckLooksOnceAfterTheDelay)
{
    for (int delay : {100, 300, 500}) {
        clock.advance(10s);
        reader.on(kStatus).reply("P0Y").ackAfter(std::chrono::milliseconds(delay));
        EXPECT_EQ(exchange(DelayedAckExchange(delay)).end, ExchangeEnd::Reply) << delay;

        clock.advance(10s);
        reader.on(kStatus).ackAfter(std::chrono::milliseconds(delay + 1));
        const auto before = elapsed();
        EXPECT_EQ(exchange(DelayedAckExchange(delay)).end, ExchangeEnd::CommFailure) << delay;
        EXPECT_EQ(elapsed() - before, std::chrono::milliseconds(delay));
    }
}

TEST_F(FrameExchange_, HeaderWaitIsTwelveSecondsAndBodyWaitAsTheCommandSays)
{
    struct Case {
        int bodyWait;
        std::chrono::milliseconds headerAfter;
        std::chrono::milliseconds bodyAfter;
        ExchangeEnd end;
    };
    const std::vector<Case> cases{
        {3, 11990ms, 0ms, ExchangeEnd::Reply},
        {3, 12010ms, 0ms, ExchangeEnd::CommFailure},
        {3, 2ms, 2990ms, ExchangeEnd::Reply},
        {3, 2ms, 3010ms, ExchangeEnd::DataFailure},
        {12, 2ms, 11990ms, ExchangeEnd::Reply},
        {12, 2ms, 12010ms, ExchangeEnd::DataFailure},
    };
    for (const Case& c : cases) {
        clock.advance(30s);
        clock.setTimeOfDay(36000.0);
        port.discardInput();
        reader.on(kStatus).reply("P0Y").ackAfter(0ms).replyAfter(c.headerAfter).splitReply(
            3, c.bodyAfter);
        EXPECT_EQ(exchange(PolledAckExchange(c.bodyWait)).end, c.end)
            << c.bodyWait << " " << c.headerAfter.count() << " " << c.bodyAfter.count();
    }
}

TEST_F(FrameExchange_, WaitAcrossMidnightEndsOnTime)
{
    clock.setTimeOfDay(86398.2);
    reader.on(kStatus).silent();
    EXPECT_EQ(exchange(PolledAckExchange(3)).end, ExchangeEnd::CommFailure);
    EXPECT_EQ(elapsed(), 4800ms);  // to the deadline 86403, which the time of day never shows
}

TEST_F(FrameExchange_, LocalDeadlinesAreNotRounded)
{
    // At 100.4 s the whole-second header deadline is 112, 11.6 s away; the local one is 12 s away.
    clock.setTimeOfDay(100.4);
    reader.on(kStatus).reply("P0Y").ackAfter(0ms).replyAfter(11800ms);
    EXPECT_EQ(exchange(DelayedAckExchange(0)).end, ExchangeEnd::CommFailure);

    clock.advance(30s);
    clock.setTimeOfDay(100.4);
    port.discardInput();
    ExchangeStyle local = DelayedAckExchange(0);
    local.deadlines = DeadlineRule::Local;
    EXPECT_EQ(exchange(local).end, ExchangeEnd::Reply);
}

TEST_F(FrameExchange_, TakesEveryBytePresentAndNoneBeyond)
{
    // LEN 300: a body of 302 bytes, the length high byte in use.
    Bytes text(300, 0x20);
    text[0] = 'P';
    reader.on(kStatus).reply(text).extraAfterCheckByte({0x00});
    const ExchangeResult result = exchange(PolledAckExchange(3));
    ASSERT_EQ(result.end, ExchangeEnd::Reply);
    EXPECT_EQ(result.reply->size(), 3u + 302 + 1);
    EXPECT_TRUE(result.checkOk);
    EXPECT_EQ(result.reply->text(302), 0x00);
    EXPECT_EQ(result.reply->text(303), std::nullopt);
}

TEST_F(FrameExchange_, SendsFrameThenEnqAndNothingElse)
{
    reader.on(kStatus).reply("P0Y");
    exchange(PolledAckExchange(3));
    EXPECT_EQ(port.writes(), (std::vector<Bytes>{{0x02, 0x00, 0x02, 0x31, 0x30, 0x03, 0x02}, {0x05}}));

    reader.on(kStatus).nak();
    exchange(PolledAckExchange(3));
    EXPECT_EQ(port.writes().size(), 3u);  // no ENQ after a NAK
}

TEST_F(FrameExchange_, AnEnqSentTwiceShowsOneEnqLine)
{
    reader.on(kStatus).reply("P0Y");
    ExchangeStyle style = MinCountExchange(DelayedAck{100}, {8, 3, true, {}});
    style.enqSends = 2;
    const ExchangeResult result = exchange(style);
    EXPECT_EQ(result.end, ExchangeEnd::Reply);
    EXPECT_EQ(port.writes(),
              (std::vector<Bytes>{{0x02, 0x00, 0x02, 0x31, 0x30, 0x03, 0x02}, {0x05}, {0x05}}));
    EXPECT_EQ(trace.text(), kSend + kAck + kEnq + "RD: 02  00 03 50 30 59 03 3B\r\n");
}

TEST_F(FrameExchange_, TheSendLineStandsBeforeARefusedFrameOnlyWhereItComesFirst)
{
    port.refuseWrites();
    ExchangeStyle style = PolledAckExchange(3);
    EXPECT_EQ(exchange(style).end, ExchangeEnd::DataFailure);
    EXPECT_EQ(trace.text(), "");

    style.sendLineFirst = true;
    EXPECT_EQ(exchange(style).end, ExchangeEnd::DataFailure);
    EXPECT_EQ(trace.text(), test::kSend);

    port.refuseWrites(false);
    reader.on(kStatus).reply("P0Y");
    EXPECT_EQ(exchange(style).end, ExchangeEnd::Reply);
    EXPECT_THAT(trace.text(), ::testing::StartsWith(test::kSend + test::kSend + test::kAck));
}

TEST_F(FrameExchange_, FixedDelayLooksOnceAfterEachPause)
{
    struct Case {
        int pause;
        std::chrono::milliseconds ackAfter;
        std::chrono::milliseconds replyAfter;  // after the ENQ
        ExchangeEnd end;
    };
    const std::vector<Case> cases{
        {250, 100ms, 250ms, ExchangeEnd::Reply},
        {250, 101ms, 2ms, ExchangeEnd::CommFailure},
        {250, 2ms, 251ms, ExchangeEnd::CommFailure},
        {200, 2ms, 200ms, ExchangeEnd::Reply},
        {200, 2ms, 201ms, ExchangeEnd::CommFailure},
    };
    for (const Case& c : cases) {
        clock.advance(10s);
        port.discardInput();
        reader.on(kStatus).reply("P0Y").ackAfter(c.ackAfter).replyAfter(c.replyAfter);
        const auto before = elapsed();
        EXPECT_EQ(exchange(FixedDelayExchange(c.pause)).end, c.end)
            << c.pause << " " << c.ackAfter.count() << " " << c.replyAfter.count();
        if (c.end == ExchangeEnd::Reply) {
            EXPECT_EQ(elapsed() - before, std::chrono::milliseconds(100 + c.pause));
        }
    }
}

TEST_F(FrameExchange_, FixedDelayTakesTheReplyAsFarAsItCame)
{
    // The rest of the reply is still on its way: the last byte present is taken as the check byte.
    reader.on(kStatus).reply("P0Y").splitReply(5, 300ms);
    ExchangeResult result = exchange(FixedDelayExchange(250, {6, false}));
    ASSERT_EQ(result.end, ExchangeEnd::Reply);
    EXPECT_EQ(result.reply->bytes(), (Bytes{0x02, 0x00, 0x03, 0x50, 0x30}));
    EXPECT_FALSE(result.checkOk);
    EXPECT_THAT(trace.text(), ::testing::EndsWith("SD: 05\r\nRD: 02  00 03 50 30\r\n"));

    // A single byte is its own check byte; its line shows it as first and last byte, unpadded.
    clock.advance(1s);
    port.discardInput();
    reader.on(kStatus).rawReply({0x07});
    result = exchange(FixedDelayExchange(250, {4, false}));
    EXPECT_TRUE(result.checkOk);
    EXPECT_THAT(trace.text(), ::testing::EndsWith("RD: 02  7\r\n"));
}

TEST_F(FrameExchange_, MinCountWaitsForItsBytesAndChecksTheClockAfterReading)
{
    const Bytes fifteen = SimReader::frameFor({'P', '0', '1', '0', '1', '0', '1', '0', '1', '0'});
    struct Case {
        const char* what;
        MinCountReply reply;
        std::size_t sendFirst;                 // bytes in the first burst
        std::chrono::milliseconds restAfter;   // the rest this much later
        ExchangeEnd end;
        std::size_t taken;
    };
    const std::vector<Case> cases{
        {"all at once", {8, 3, true, {}}, 15, 0ms, ExchangeEnd::Reply, 15},
        {"settling takes the late rest", {8, 3, true, {}}, 8, 50ms, ExchangeEnd::Reply, 15},
        {"read at once stops at the count", {8, 3, false, {}}, 8, 50ms, ExchangeEnd::Reply, 8},
        {"eighth byte just before the deadline", {8, 3, true, {}}, 7, 2950ms,
         ExchangeEnd::CommFailure, 0},
        {"never eight bytes", {8, 3, true, {}}, 7, 60000ms, ExchangeEnd::CommFailure, 0},
        {"exactly the count", {8, 3, true, CountCondition{CountCondition::Exactly, 8}}, 15, 0ms,
         ExchangeEnd::CommFailure, 0},
        {"at least a count", {8, 3, true, CountCondition{CountCondition::AtLeast, 15}}, 15, 0ms,
         ExchangeEnd::Reply, 15},
        {"twelve seconds", {10, 12, true, {}}, 9, 11000ms, ExchangeEnd::Reply, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clock.advance(30s);
        clock.setTimeOfDay(36000.0);
        port.discardInput();
        reader.on(kStatus).rawReply(fifteen).ackAfter(0ms).replyAfter(0ms).splitReply(c.sendFirst,
                                                                                      c.restAfter);
        const ExchangeResult result = exchange(MinCountExchange(PolledAck{5}, c.reply));
        EXPECT_EQ(result.end, c.end);
        if (result.reply) {
            EXPECT_EQ(result.reply->size(), c.taken);
        }
    }
}

TEST_F(FrameExchange_, MinCountTraceIsTheWholeReplyLine)
{
    reader.on({0x31, 0x2E}).reply("P0");
    const ExchangeResult result = FrameExchange(link, frameBytes(0x31, 0x2E),
                                                MinCountExchange(PolledAck{5}, {7, 3, true, {}}));
    ASSERT_EQ(result.end, ExchangeEnd::Reply);
    EXPECT_EQ(trace.text(),
              "SD: 02 00 02 31 2E 03 1C \r\nRD: 06 \r\nSD: 05\r\nRD: 02  00 02 50 30 03 63\r\n");
}

TEST_F(FrameExchange_, TimerReadStyleEndsAfterTheEnqAndLeavesTheReplyInThePort)
{
    for (const AckStep& ack : {AckStep{PolledAck{5}}, AckStep{DelayedAck{100}}}) {
        clock.advance(30s);
        trace.clear();
        const std::size_t writesBefore = port.writes().size();
        reader.on(kStatus).reply("P0Y");
        const ExchangeResult result = exchange(TimerReadExchange(ack));
        EXPECT_EQ(result.end, ExchangeEnd::EnqSent);
        EXPECT_FALSE(result.reply);
        EXPECT_EQ(port.writes().size() - writesBefore, 2u);
        EXPECT_EQ(port.writes().back(), Bytes{0x05});
        EXPECT_EQ(trace.text(), kSend + kAck + kEnq);

        // The reply comes after the ENQ and waits in the port for the timer step.
        const SplitReplyReceipt got = receiveSplitReply(link, {2, 3});
        EXPECT_EQ(got.header, (Bytes{0x02, 0x00, 0x03}));
        EXPECT_EQ(got.body, (Bytes{'P', '0', 'Y', 0x03, 0x3B}));
        EXPECT_FALSE(got.portFailed);
    }
}

TEST_F(FrameExchange_, AnAnswerOtherThanAckIsToldFromSilence)
{
    struct Case {
        const char* what;
        Bytes answer;  // empty: silence
        bool refused;
    };
    const std::vector<Case> cases{
        {"silence", {}, false},
        {"NAK", {0x15}, true},
        {"another byte, then an ACK", {0x41, 0x06}, true},
        {"ACK", {0x06, 0x41}, false},
    };
    for (const AckStep& ack : {AckStep{PolledAck{5}}, AckStep{DelayedAck{100}}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            clock.advance(30s);
            port.discardInput();
            auto& rule = reader.on(kStatus).reply("P0Y");
            c.answer.empty() ? rule.silent() : rule.ackBytes(c.answer);
            const ExchangeResult result = exchange(TimerReadExchange(ack));
            EXPECT_EQ(result.firstAnswer, c.answer);
            EXPECT_EQ(result.notAcknowledged(), c.refused);
            EXPECT_EQ(result.end, c.answer.empty() || c.refused ? ExchangeEnd::CommFailure
                                                                : ExchangeEnd::EnqSent);
            reader.on(kStatus) = SimReader::Rule{};
        }
    }
}

TEST_F(FrameExchange_, TheUploadStyleAnswersOnlyALoneEnqOfTheReader)
{
    struct Case {
        const char* what;
        Bytes read;  // what the reader sent of its own; empty: nothing
        bool answered;
    };
    const std::vector<Case> cases{
        {"nothing", {}, false},
        {"its ENQ", {0x05}, true},
        {"two ENQs in one read", {0x05, 0x05}, true},
        {"three bytes after an ENQ", {0x05, 0x41, 0x42}, true},
        {"four bytes beginning with an ENQ", {0x05, 0x00, 0x00, 0x04}, false},
        {"another byte", {0x41}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        const std::size_t writesBefore = port.writes().size();
        if (!c.read.empty())
            port.inject(c.read);
        const auto before = clock.monotonic();
        const ExchangeResult result = FrameExchange(link, {}, ReaderUploadExchange());
        EXPECT_EQ(clock.monotonic(), before);  // one look, no wait
        EXPECT_EQ(result.firstAnswer, c.read);
        EXPECT_EQ(result.end, c.answered ? ExchangeEnd::EnqSent : ExchangeEnd::CommFailure);
        EXPECT_EQ(port.writes().size() - writesBefore, c.answered ? 1u : 0u);
        if (c.answered) {
            EXPECT_EQ(port.writes().back(), Bytes{0x06});
        }
        EXPECT_EQ(trace.text(), (c.read.empty() ? "" : TraceLine::received(c.read))
                                    + (c.answered ? "SD: 6\r\n" : ""));
        EXPECT_EQ(*port.bytesWaiting(), 0u);
    }

    // A port that fails ends the look quietly.
    port.close();
    EXPECT_EQ(FrameExchange(link, {}, ReaderUploadExchange()).end, ExchangeEnd::DataFailure);
}

TEST_F(FrameExchange_, ReceiveSplitReplyWaitsAsItIsToldAndTakesWhatCame)
{
    const Bytes header{0x02, 0x00, 0x03};
    const Bytes body{'P', '0', 'Y', 0x03, 0x3B};
    struct Case {
        const char* what;
        SplitReply waits;
        std::chrono::milliseconds headerAfter;
        std::chrono::milliseconds bodyAfter;  // after the header
        bool gotHeader;
        bool gotBody;
        std::chrono::milliseconds waited;
        std::string line;
    };
    const std::vector<Case> cases{
        {"both in time", {2, 3}, 1990ms, 2990ms, true, true, 4980ms,
         "RD: 02 00 03 50 30 59 03 3B \r\n\r\n"},
        {"header late for 2 s", {2, 3}, 2010ms, 0ms, false, false, 2000ms, "RD: "},
        {"header in time for 12 s", {12, 3}, 11990ms, 0ms, true, true, 11990ms,
         "RD: 02 00 03 50 30 59 03 3B \r\n\r\n"},
        {"body late", {2, 3}, 10ms, 3000ms, true, false, 3000ms, "RD: 02 00 03 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clock.advance(30s);
        clock.setTimeOfDay(36000.0);
        port.discardInput();
        port.inject(header, c.headerAfter);
        port.inject(body, c.headerAfter + c.bodyAfter);
        const auto before = elapsed();
        const SplitReplyReceipt got = receiveSplitReply(link, c.waits);
        EXPECT_EQ(elapsed() - before, c.waited);
        EXPECT_EQ(got.header.has_value(), c.gotHeader);
        EXPECT_EQ(got.body.has_value(), c.gotBody);
        EXPECT_FALSE(got.portFailed);
        EXPECT_EQ(got.traceLine(), c.line);
    }

    // A late body stays in the port, for whoever reads next.
    clock.advance(1s);
    EXPECT_EQ(port.bytesWaiting(), body.size());
}

TEST_F(FrameExchange_, ReceiveSplitReplyAwaitsALongBodyInFullAndSurvivesAFailingPort)
{
    Bytes text(300, 'x');
    const Bytes frame = SimReader::frameFor(text);
    port.inject(Bytes(frame.begin(), frame.begin() + 100));
    port.inject(Bytes(frame.begin() + 100, frame.end()), 2s);
    SplitReplyReceipt got = receiveSplitReply(link, {2, 3});
    ASSERT_TRUE(got.body);
    EXPECT_EQ(got.body->size(), 302u);

    port.close();
    got = receiveSplitReply(link, {2, 3});
    EXPECT_TRUE(got.portFailed);
    EXPECT_FALSE(got.header);
    EXPECT_EQ(got.traceLine(), "");
}

}  // namespace
}  // namespace mrd
