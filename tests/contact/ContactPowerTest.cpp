// "Power on" and "Power off": the fixed-delay exchange with its two looks, the reply read whole,
// and what the operator sees for each answer.
#include "contact/ContactPower.h"

#include "link/MessageBoxes.h"
#include "shell/ReaderSession.h"
#include "support/LinkFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::SimReader;

// Frame text for "Power on"; "Power off" sends 0x33, 0x31.
const Bytes kPowerOn{0x33, 0x30};
// Its check byte 00 is the XOR of 02 00 02 33 30 03.
const std::string kSendOn = "SD: 02 00 02 33 30 03 00 \r\n";
const std::string kAck = "RD: 06 \r\n";
const std::string kEnq = "SD: 05\r\n";
// The end of the trace, one line end after every exchange here.
const std::string kEnd = "\r\n";

class ContactPower : public test::LinkFixture {
protected:
    ContactPower() { session.PortOpenFlag = true; }

    // The operator's next click comes a while after the last one.
    void powerOn()
    {
        clock.advance(1s);
        dialogs.clear();
        // The trace is cleared as well, so each case compares only this click's lines.
        trace.clear();
        switchContactPower(link, session, ContactSupply::On);
    }

    ReaderSession session;
};

TEST_F(ContactPower, SendsItsFrameAndWaitsTwoFixedPauses)
{
    reader.on(kPowerOn).reply("P0Y");
    reader.on({0x33, 0x31}).reply("P0Y");
    const auto before = elapsed();
    switchContactPower(link, session, ContactSupply::On);
    // 350 ms is the two fixed pauses, 100 ms for the ACK and 250 ms for the reply, the bounds
    // LooksOnceAfterEachPause tests; the delay stays the same even when the reader answers at
    // once.
    EXPECT_EQ(elapsed() - before, 350ms);
    switchContactPower(link, session, ContactSupply::Off);
    // Each exchange writes its frame, then a lone ENQ (0x05) after the ACK.
    EXPECT_EQ(port.writes(), (std::vector<Bytes>{{0x02, 0x00, 0x02, 0x33, 0x30, 0x03, 0x00},
                                                {0x05},
                                                {0x02, 0x00, 0x02, 0x33, 0x31, 0x03, 0x01},
                                                {0x05}}));
    EXPECT_EQ(dialogs.boxes(), (std::vector<Box>{ResultBox("Power On", "Power On Success"),
                                                 ResultBox("Power Off", "Power Off Success")}));
    // Only the Off exchange is left, since each exchange starts the trace anew. The reply line
    // puts two spaces after 02 and none at its end, unlike the send line; 3B is the XOR of 02 00
    // 03 50 30 59 03.
    EXPECT_EQ(trace.text(), "SD: 02 00 02 33 31 03 01 \r\n" + kAck + kEnq
                                + "RD: 02  00 03 50 30 59 03 3B\r\n" + kEnd);
    // One caret move per exchange.
    EXPECT_EQ(trace.caretMoves(), 2);
}

TEST_F(ContactPower, ShowsWhatTheReaderAnswered)
{
    struct Case {
        const char* what;
        std::function<void(SimReader::Rule&)> answer;
        std::vector<Box> boxes;
        std::string trace;
    };
    const std::string reply = "RD: 02  00 03 50 30 59 03 3B\r\n";
    // In "first byte not STX", C6 is the XOR of FF 00 03 50 30 59 03, so the reply checks and
    // succeeds, with the trace showing 02 where FF came; in the two five-byte cases the last byte
    // is the XOR of the four before (51, 4F), yet both end in the data error box.
    const std::vector<Case> cases{
        {"'W'", [](auto& r) { r.reply("P0W"); },
         {ResultBox("Power On", "The card is not on the IC card operation position")},
         kSendOn + kAck + kEnq + "RD: 02  00 03 50 30 57 03 35\r\n" + kEnd},
        {"'E'", [](auto& r) { r.reply("P0E"); }, {},
         kSendOn + kAck + kEnq + "RD: 02  00 03 50 30 45 03 27\r\n" + kEnd},
        {"'N'", [](auto& r) { r.reply("P0N"); }, {},
         kSendOn + kAck + kEnq + "RD: 02  00 03 50 30 4E 03 2C\r\n" + kEnd},
        {"refusal code 1", [](auto& r) { r.reply(Bytes{'N', '0', 0x01}); },
         {ReplyErrorBox(1).value()},
         kSendOn + kAck + kEnq + "RD: 02  00 03 4E 30 01 03 7D\r\n" + kEnd},
        {"refusal code 3", [](auto& r) { r.reply(Bytes{'N', '0', 0x03}); }, {},
         kSendOn + kAck + kEnq + "RD: 02  00 03 4E 30 03 03 7F\r\n" + kEnd},
        {"refusal code 8", [](auto& r) { r.reply(Bytes{'N', '0', 0x08}); }, {},
         kSendOn + kAck + kEnq + "RD: 02  00 03 4E 30 08 03 74\r\n" + kEnd},
        // The code sits where the status letter would: a refusal shows no result text.
        {"refusal code 'W'", [](auto& r) { r.reply("N0W"); }, {},
         kSendOn + kAck + kEnq + "RD: 02  00 03 4E 30 57 03 2B\r\n" + kEnd},
        {"wrong check byte", [](auto& r) { r.wrongCheckByte(); }, {},
         kSendOn + kAck + kEnq + "RD: 02  00 03 50 30 59 03 C4\r\n" + kEnd},
        {"first byte not STX",
         [](auto& r) { r.rawReply({0xFF, 0x00, 0x03, 'P', '0', 'Y', 0x03, 0xC6}); },
         {ResultBox("Power On", "Power On Success")},
         kSendOn + kAck + kEnq + "RD: 02  00 03 50 30 59 03 C6\r\n" + kEnd},
        {"a single byte", [](auto& r) { r.rawReply({0x07}); }, {DataErrorBox()},
         kSendOn + kAck + kEnq + "RD: 02  07\r\n" + kEnd},
        {"five bytes that check", [](auto& r) { r.rawReply({0x02, 0x00, 0x03, 0x50, 0x51}); },
         {DataErrorBox()}, kSendOn + kAck + kEnq + "RD: 02  00 03 50 51\r\n" + kEnd},
        {"a short refusal that checks", [](auto& r) { r.rawReply({0x02, 0x00, 0x03, 0x4E, 0x4F}); },
         {DataErrorBox()}, kSendOn + kAck + kEnq + "RD: 02  00 03 4E 4F\r\n" + kEnd},
        {"NAK", [](auto& r) { r.nak(); }, {CommErrorBox()}, kSendOn + "RD: 15 \r\n" + kEnd},
        {"silence", [](auto& r) { r.silent(); }, {CommErrorBox()}, kSendOn + kEnd},
        {"ACK and more in one read", [](auto& r) { r.ackBytes({0x06, 0x41}); },
         {ResultBox("Power On", "Power On Success")},
         kSendOn + "RD: 06 41 \r\n" + kEnq + reply + kEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader = SimReader();
        // Each case starts from a "P0Y" rule and changes it.
        auto& rule = reader.on(kPowerOn).reply("P0Y");
        c.answer(rule);
        powerOn();
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(trace.text(), c.trace);
    }
}

TEST_F(ContactPower, LooksOnceAfterEachPause)
{
    struct Case {
        const char* what;
        std::chrono::milliseconds ackAfter;
        std::chrono::milliseconds replyAfter;  // after the ENQ
        std::vector<Box> boxes;
        std::string trace;
    };
    const std::string reply = "RD: 02  00 03 50 30 59 03 3B\r\n";
    const std::vector<Case> cases{
        {"ACK at 100 ms", 100ms, 2ms, {ResultBox("Power On", "Power On Success")},
         kSendOn + kAck + kEnq + reply + kEnd},
        {"reply at 250 ms", 2ms, 250ms, {ResultBox("Power On", "Power On Success")},
         kSendOn + kAck + kEnq + reply + kEnd},
        {"ACK after 100 ms", 101ms, 2ms, {CommErrorBox()}, kSendOn + kEnd},
        {"reply after 250 ms", 2ms, 251ms, {CommErrorBox()}, kSendOn + kAck + kEnq + kEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader = SimReader();
        reader.on(kPowerOn).reply("P0Y").ackAfter(c.ackAfter).replyAfter(c.replyAfter);
        powerOn();
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(trace.text(), c.trace);
    }

    // The rest of a reply still on its way: the last byte present is taken as the check byte.
    reader = SimReader();
    // The first five bytes arrive and the rest 300 ms later, past the 250 ms look; 0x30 taken as
    // the check byte does not match 02^00^03^50 = 0x51, so no box shows.
    reader.on(kPowerOn).reply("P0Y").splitReply(5, 300ms);
    powerOn();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{});
    EXPECT_EQ(trace.text(), kSendOn + kAck + kEnq + "RD: 02  00 03 50 30\r\n" + kEnd);

    // Whatever came late is flushed by the next click.
    reader = SimReader();
    reader.on(kPowerOn).reply("P0Y");
    powerOn();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Power On", "Power On Success")});
    EXPECT_EQ(trace.text(), kSendOn + kAck + kEnq + reply + kEnd);
}

TEST_F(ContactPower, RecordDataKeepsTheEarlierTrace)
{
    reader.on(kPowerOn).reply("P0Y");
    trace.append("earlier\r\n");
    // With recording on, the exchange is appended after the earlier text instead of replacing it.
    trace.setRecording(true);
    switchContactPower(link, session, ContactSupply::On);
    EXPECT_THAT(trace.text(), ::testing::StartsWith("earlier\r\n" + kSendOn));
}

TEST_F(ContactPower, APortNotSetUpStopsIt)
{
    // The gate stops the click with the caution box before anything is written or traced.
    session.PortOpenFlag = false;
    trace.append("earlier\r\n");
    switchContactPower(link, session, ContactSupply::Off);
    EXPECT_TRUE(port.writes().empty());
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Comm. Port Setup First")});
    EXPECT_EQ(trace.text(), "earlier\r\n");
}

}  // namespace
}  // namespace mrd
