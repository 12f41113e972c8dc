// "Read" and "Reread" on the reader window: the request, the handshake in the click, the reply
// taken by the receive timer's step on fake time, the tracks and counters it shows, and the busy
// state between the two.
#include "magnetic/MagneticFixture.h"

#include "link/MessageBoxes.h"
#include "link/TraceLine.h"
#include "magnetic/TrackRequest.h"

#include <QGroupBox>
#include <QRadioButton>

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using test::SimReader;

// Read and reread requests for all three tracks; they differ only in the second byte.
const Bytes kReadAll{0x45, 0x30, 0x30, 0x37};
const Bytes kRereadAll{0x45, 0x31, 0x30, 0x37};
// The traced request lines; their last hex byte, the check byte, differs between the two.
const std::string kSendRead = "SD: 02 00 04 45 30 30 37 03 77 \r\n";
const std::string kSendReread = "SD: 02 00 04 45 31 30 37 03 76 \r\n";
const std::string kHandshake = "RD: 06 \r\nSD: 05\r\n";

// Track 1 read well, track 2 a missing start sentinel, track 3 not read.
const std::string kTracks = "E0000Y123\x1FN\xE1\x1FO";
// The traced reply: the length 00 0E for kTracks' 14 text bytes, then the text, a closing byte,
// the check byte, and a blank line.
const std::string kTracksLine =
    "RD: 02 00 0E 45 30 30 30 30 59 31 32 33 1F 4E E1 1F 4F 03 C3 \r\n\r\n";
// In the boxes, multi-line messages are separated by \n, while the saved file uses CRLF.
const std::array<std::string, 3> kTracksShown{
    "123", "Read/Parity Error\nNo start bits (STX)",
    "No Read for this Track\nCard Track Data is 0xE0"};

class TrackRead : public test::MagneticFixture {
protected:
    TrackRead() { ready(3); }  // the MRD-852, which has both buttons

    // The click, then the receive step it armed, as the window's timer would run it.
    void readWith(QPushButton* button)
    {
        click(button);
        // An ASSERT in a void helper returns only from the helper, so the test goes on after a
        // failure here.
        ASSERT_TRUE(timers.fireNext());
    }

    bool idle()
    {
        // The state once the busy period is over: no read pending, the comm frame and Read
        // enabled, and neither receive timer armed.
        return !page().TrackReadPending && window->FrameComm->isEnabled()
               && page().ReadCardComm->isEnabled() && !page().Timer954b2->enabled()
               && !page().Timer852c->enabled();
    }
};

TEST_F(TrackRead, RequestCarriesTheModeAndTheTrackCode)
{
    struct Case {
        std::array<bool, 3> ticked;
        std::uint8_t code;
    };
    // The code for each set of ticked tracks: a single track gives its own number, the pairs give
    // 4 to 6, all three give 7, and none gives '0'.
    const std::vector<Case> cases{
        {{false, false, false}, '0'}, {{true, false, false}, '1'}, {{false, true, false}, '2'},
        {{false, false, true}, '3'},  {{true, true, false}, '4'},  {{false, true, true}, '5'},
        {{true, false, true}, '6'},   {{true, true, true}, '7'},
    };
    for (const Case& c : cases) {
        // A NAK ends each click without arming a receive step, so the loop needs no timer firing.
        reader.on({0x45, 0x30, 0x30, c.code}).nak();
        for (std::size_t t = 0; t < 3; ++t)
            if (page().TrackCheck[t]->isChecked() != c.ticked[t])
                page().TrackCheck[t]->click();
        click(page().ReadCardComm);
        EXPECT_EQ(reader.commands().back(), (Bytes{0x45, 0x30, 0x30, c.code})) << c.code;
    }
    // The first request, with no tracks ticked, carries '0' and a check byte that differs from
    // kSendRead's.
    EXPECT_EQ(port.writes().front(), (Bytes{0x02, 0x00, 0x04, 0x45, 0x30, 0x30, 0x30, 0x03, 0x70}));

    // "BIN" asks for bits, and the reply will be shown as bits.
    page().MreadOption2->click();
    // After the loop all three tracks are ticked, so unticking tracks 1 and 3 leaves track 2. BIN
    // changes the third command byte, and Reread changes the second.
    page().TrackCheck[0]->click();
    page().TrackCheck[2]->click();
    reader.on({0x45, 0x31, 0x31, 0x32}).reply("E0000Y3F\x1F\x00\x1F\x00"s);
    click(page().ReReadCardComm);
    // The request is the second-last write because the ENQ follows it.
    EXPECT_EQ(port.writes()[port.writes().size() - 2],
              (Bytes{0x02, 0x00, 0x04, 0x45, 0x31, 0x31, 0x32, 0x03, 0x72}));
    // The click has already set this before the receive step takes the reply.
    EXPECT_EQ(window->session.TrackBinMode, -1);
    timers.fireNext();
    EXPECT_EQ(trackTexts()[0], "00111111");
}

TEST_F(TrackRead, ReadShowsTheTracksAndCountsThem)
{
    reader.on(kReadAll).reply(kTracks);
    for (QPlainTextEdit* box : page().TrackText)
        box->setPlainText("earlier");
    window->monitor->append("earlier\r\n");
    window->monitor->CheckRecord->click();

    click(page().ReadCardComm);
    // The click has sent, handshaken and emptied the boxes; the reply is the timer's.
    EXPECT_EQ(traceText(), kSendRead + kHandshake);
    EXPECT_FALSE(window->monitor->CheckRecord->isChecked());
    EXPECT_EQ(trackTexts(), (std::array<std::string, 3>{}));
    EXPECT_TRUE(page().Timer954b2->enabled());
    EXPECT_EQ(page().Timer954b2->interval(), 1);

    ASSERT_TRUE(timers.fireNext());
    EXPECT_THAT(timers.fired(), ::testing::ElementsAre("Timer954b2"));
    EXPECT_EQ(traceText(), kSendRead + kHandshake + kTracksLine);
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(trackTexts(), kTracksShown);
    // A well-read track's box is at 12 points, and the boxes holding error texts are at 9.
    EXPECT_EQ(page().TrackText[0]->font().pointSizeF(), 12);
    EXPECT_EQ(page().TrackText[1]->font().pointSizeF(), 9);
    EXPECT_EQ(page().TrackText[2]->font().pointSizeF(), 9);
    // Each track's counters are reads, errors and the error rate in percent. Track 2's single
    // failed read gives 1, 1, 100, and track 3 counts nothing.
    EXPECT_EQ(counters(0), (std::array<std::string, 3>{"1", "0", "0"}));
    EXPECT_EQ(counters(1), (std::array<std::string, 3>{"1", "1", "100"}));
    EXPECT_EQ(counters(2), (std::array<std::string, 3>{"0", "0", "0"}));
    EXPECT_EQ(page().MCErrorNumS11[5]->text(), "1");  // track 2's STX errors
    EXPECT_TRUE(idle());
}

TEST_F(TrackRead, EachReceiveStepActsOnTheSizeOfTheBody)
{
    using Misbehave = std::function<void(SimReader::Rule&)>;
    struct Case {
        const char* what;
        TrackRequest request;
        Misbehave answer;
        std::string line;  // the trace after the handshake
        std::vector<Box> boxes;
        std::array<std::string, 3> tracks;
    };
    const Box parameterWrong = ReplyErrorBox(1).value();
    const std::array<std::string, 3> none{};
    const std::array<std::string, 3> sixBytes{"", "No Read for this Track\nCard Track Data is 0xE0",
                                              "No Read for this Track\nCard Track Data is 0xE0"};
    const auto reply = [](std::string text) {
        return [text](SimReader::Rule& r) { r.reply(text); };
    };
    // The size in each case name is the reply text plus its two closing bytes: "EY000" has 5 text
    // bytes and makes 7, "EO00" makes 6, and "N0\x01" makes 5.
    const std::vector<Case> cases{
        {"Read, 8 bytes or more", TrackRequest::Read, reply(kTracks), kTracksLine, {},
         kTracksShown},
        {"Read, 7 bytes", TrackRequest::Read, reply("EY000"),
         "RD: 02 00 05 45 59 30 30 30 03 28 \r\n\r\n", {}, {"", "", "000"}},
        {"Read, 6 bytes", TrackRequest::Read, reply("EO00"),
         "RD: 02 00 04 45 4F 30 30 03 0F \r\n\r\n", {}, sixBytes},
        {"Read, 5 bytes, negative", TrackRequest::Read, reply("N0\x01"s),
         "RD: 02 00 03 4E 30 01 03 7D \r\n\r\n\r\n", {parameterWrong}, none},
        {"Read, 5 bytes, positive", TrackRequest::Read, reply("P0Y"),
         "RD: 02 00 03 50 30 59 03 3B \r\n\r\n\r\n", {}, none},
        {"Read, too short for an error code", TrackRequest::Read,
         [](SimReader::Rule& r) { r.rawReply({0x02, 0x00, 0x00, 'N', 0x4C}); },
         "RD: 02 00 00 4E 4C \r\n\r\n\r\n", {}, none},
        {"Read, no header", TrackRequest::Read, [](SimReader::Rule& r) { r.noHeader(); },
         "RD: \r\n", {}, none},
        {"Read, part of the body", TrackRequest::Read,
         [](SimReader::Rule& r) { r.reply(kTracks).partialBody(5); }, "RD: 02 00 0E \r\n", {},
         none},
        {"Reread, 8 bytes or more", TrackRequest::Reread, reply(kTracks), kTracksLine, {},
         kTracksShown},
        {"Reread, 7 bytes, no card", TrackRequest::Reread, reply("R000E"),
         "RD: 02 00 05 52 30 30 30 45 03 23 \r\n\r\n\r\n",
         {ResultBox("Reread", "No Card In The Reader")}, none},
        {"Reread, 7 bytes, error", TrackRequest::Reread, reply("R000N"), "", 
         {ResultBox("Reread", "Reread Error")}, none},
        {"Reread, 7 bytes, not at the IC position", TrackRequest::Reread, reply("R000W"), "",
         {ResultBox("Reread", "The card is not on the IC card operation position")}, none},
        {"Reread, 7 bytes, other letter", TrackRequest::Reread, reply("R000Y"), "", {}, none},
        {"Reread, 6 bytes, negative", TrackRequest::Reread, reply("N0\x01\x00"s),
         "RD: 02 00 04 4E 30 01 00 03 7A \r\n\r\n\r\n", {parameterWrong}, none},
        {"Reread, 5 bytes, negative", TrackRequest::Reread, reply("N0\x01"s),
         "RD: 02 00 03 4E 30 01 03 7D \r\n\r\n\r\n", {parameterWrong}, none},
        {"Reread, no header", TrackRequest::Reread, [](SimReader::Rule& r) { r.noHeader(); },
         "RD: \r\n", {}, none},
    };
    // For each case, the rule is reset and Clear empties the boxes, so the tracks shown come only
    // from this case's reply.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool read = c.request == TrackRequest::Read;
        auto& rule = reader.on(read ? kReadAll : kRereadAll);
        rule = SimReader::Rule{};
        c.answer(rule);
        page().MCleartrack->click();
        readWith(read ? page().ReadCardComm : page().ReReadCardComm);
        EXPECT_EQ(timers.fired().back(), read ? "Timer954b2" : "Timer852c");
        // A case with an empty line skips the trace check.
        if (!c.line.empty()) {
            EXPECT_EQ(traceText(), (read ? kSendRead : kSendReread) + kHandshake + c.line);
        }
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(trackTexts(), c.tracks);
        // Every outcome, a missing header or a partial body included, ends the busy state.
        EXPECT_TRUE(idle());
    }
}

TEST_F(TrackRead, AMissingHeaderIsGivenUpAfterTwoSeconds)
{
    clock.setTimeOfDay(36000.0);
    reader.on(kReadAll).noHeader();
    page().ReadCardComm->click();
    timers.fireNext();
    // The tick came at 36000.002: the whole-second deadline 36002 ends the wait.
    EXPECT_EQ(window->link().ReplyDeadline, 36002);
    // The fake clock ends exactly at the deadline: the wait ran the clock on to it and then gave
    // up.
    EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 36002.0);
    EXPECT_TRUE(idle());
}

TEST_F(TrackRead, ALongBodyIsAwaitedInFullAndTracedTwentyFiveBytesALine)
{
    // 300 text bytes: the length's high byte is in use, and the body comes in two bursts.
    std::string text = "E0000Y" + std::string(290, '7') + "\x1FO\x1FO";
    // 300 is 0x012C, seen as "02 01 2C" in the trace. The second burst comes 2500 ms later, longer
    // than the two seconds allowed for a missing header, and the body is still taken whole.
    reader.on(kReadAll).reply(text).splitReply(100, 2500ms);
    readWith(page().ReadCardComm);
    EXPECT_EQ(trackTexts()[0], std::string(290, '7'));

    const std::string trace = traceText();
    const std::string line = trace.substr(trace.find("RD: 02 01 2C "));
    std::vector<std::string> lines;
    // Each trace line ends in CRLF, so stepping past it leaves `at` equal to the size after the
    // last line.
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t end = line.find("\r\n", at);
        lines.push_back(line.substr(at, end - at));
        at = end + 2;
    }
    // 3 + 302 bytes: 25 on the first line, eleven lines of 25 and one of 5, each after 8 blanks,
    // then an empty line.
    ASSERT_EQ(lines.size(), 14u);
    // The line is "RD: " followed by 25 bytes, each written as three characters.
    EXPECT_EQ(lines[0].size(), 4u + 25 * 3);
    std::string sevens;
    for (int i = 0; i < 25; ++i)
        sevens += "37 ";
    for (std::size_t i = 1; i < 11; ++i)
        EXPECT_EQ(lines[i], "        " + sevens) << i;
    EXPECT_EQ(lines[11], "        " + sevens.substr(3) + "1F ");
    // The check byte is computed from the same frame the simulated reader sends, so the test does
    // not hard-code it.
    const std::uint8_t check = SimReader::frameFor(Bytes(text.begin(), text.end())).back();
    EXPECT_EQ(lines[12], "        4F 1F 4F 03 " + TraceLine::hexByte(check) + " ");
    EXPECT_EQ(lines[13], "");
}

TEST_F(TrackRead, BusyFromTheClickToTheEndOfTheReceiveStep)
{
    reader.on(kReadAll).reply(kTracks);
    reader.on(kRereadAll).reply(kTracks);

    click(page().ReadCardComm);
    EXPECT_FALSE(window->FrameComm->isEnabled());
    EXPECT_FALSE(page().ReadCardComm->isEnabled());
    // Reread stays enabled during a read, but while the read is pending, neither its click nor a
    // direct call of the read handler sends anything.
    EXPECT_TRUE(page().ReReadCardComm->isEnabled());
    const auto sent = port.writes().size();
    page().ReReadCardComm->click();
    page().ReadCardComm_Click();
    EXPECT_EQ(port.writes().size(), sent);
    timers.fireNext();
    EXPECT_TRUE(idle());

    click(page().ReReadCardComm);
    EXPECT_FALSE(page().ReadCardComm->isEnabled());
    page().ReReadCardComm->click();
    // The reread writes its request and an ENQ, and the second reread click during it adds
    // nothing.
    EXPECT_EQ(port.writes().size(), sent + 2);
    // The read test's "Stop" leaves the reread's receive step armed.
    window->RsCommand_Click();
    EXPECT_TRUE(page().Timer852c->enabled());
    timers.fireNext();
    EXPECT_TRUE(idle());
    EXPECT_THAT(timers.fired(), ::testing::ElementsAre("Timer954b2", "Timer852c"));
    // Neither request arms this timer.
    EXPECT_FALSE(page().Timer954b1->enabled());
}

TEST_F(TrackRead, AFailedSendHalfEndsTheBusyStateAndKeepsTheTracks)
{
    using Misbehave = std::function<void(SimReader::Rule&)>;
    struct Case {
        const char* what;
        Misbehave setUp;
        std::vector<Box> boxes;
        std::string trace;
        bool recordAfter;  // "Record Data", ticked before the click
    };
    const std::vector<Case> cases{
        {"port not set up", [this](auto&) { window->session.PortOpenFlag = false; },
         {CautionBox(kPortSetupFirst)}, "earlier\r\n", true},
        {"silent", [](auto& r) { r.silent(); }, {CommErrorBox()}, kSendRead + "\r\n", false},
        {"NAK", [](auto& r) { r.nak(); }, {}, kSendRead + "RD: 15 \r\n\r\n", false},
        {"another first byte", [](auto& r) { r.ackBytes({0x41, 0x06}); }, {},
         kSendRead + "RD: 41 06 \r\n\r\n", false},
        // The flush fails before the request touches the trace or "Record Data".
        {"port failing", [this](auto&) { port.close(); }, {DataErrorBox()},
         "earlier\r\n\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ready(3) runs again for each case because earlier cases clear the port flag or close the
        // port.
        ready(3);
        auto& rule = reader.on(kReadAll);
        rule = SimReader::Rule{};
        c.setUp(rule);
        page().TrackText[1]->setPlainText("kept");
        window->monitor->clear();
        window->monitor->append("earlier\r\n");
        // Only the cases that fail before the request is sent leave "Record Data" ticked.
        window->monitor->CheckRecord->setChecked(true);
        const auto sent = port.writes().size();
        click(page().ReadCardComm);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(traceText(), c.trace);
        EXPECT_EQ(window->monitor->CheckRecord->isChecked(), c.recordAfter);
        EXPECT_EQ(trackTexts()[1], "kept");
        // At most the request itself is written.
        EXPECT_LE(port.writes().size(), sent + 1);  // never an ENQ
        EXPECT_TRUE(idle());
        // No receive step is armed after any of these failures.
        EXPECT_FALSE(timers.fireNext());
    }
}

TEST_F(TrackRead, AnAckWithMoreBytesStandsOnOneLineAndTheEnqFollows)
{
    // The extra bytes after the ACK still let the exchange go on.
    reader.on(kReadAll).reply(kTracks).ackBytes({0x06, 0x15, 0x41});
    readWith(page().ReadCardComm);
    EXPECT_EQ(traceText(), kSendRead + "RD: 06 15 41 \r\nSD: 05\r\n" + kTracksLine);
    EXPECT_EQ(trackTexts(), kTracksShown);
}

TEST_F(TrackRead, RatesAddUpOverReadsUntilClear)
{
    auto& rule = reader.on(kReadAll);
    // Track 1 takes the given section, and tracks 2 and 3 get sections that count nothing. The
    // lambda returns track 1's rate.
    const auto readTrack1 = [&](const std::string& section) {
        rule.reply("E0000" + section + "\x1F\x00\x1F\x00"s);
        readWith(page().ReadCardComm);
        return counters(0)[2];
    };
    // The rate is errors over reads in percent: 1/1 gives 100, 1/2 gives 50, 1/3 gives
    // 33.3333333333333, and 2/4 gives 50.
    EXPECT_EQ(readTrack1("N\xE4"), "100");
    EXPECT_EQ(readTrack1("Y1"), "50");
    EXPECT_EQ(readTrack1("Y1"), "33.3333333333333");
    EXPECT_EQ(readTrack1("N\xE4"), "50");
    EXPECT_EQ(counters(0), (std::array<std::string, 3>{"4", "2", "50"}));
    // This counter counts both failed reads of track 1.
    EXPECT_EQ(page().MCErrorNumS11[3]->text(), "2");
    // Tracks 2 and 3 were not read: "No Read Operation", nothing counted.
    EXPECT_EQ(counters(1), (std::array<std::string, 3>{"0", "0", "0"}));

    // Clear zeroes the counters, so the next good read starts again at one read and a rate of 0.
    page().MCleartrack->click();
    EXPECT_EQ(readTrack1("Y1"), "0");
    EXPECT_EQ(counters(0), (std::array<std::string, 3>{"1", "0", "0"}));
}

}  // namespace
}  // namespace mrd
