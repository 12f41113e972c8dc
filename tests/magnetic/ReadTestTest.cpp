// The continuous read test on the MRD-852 and MRD-954, and on the MRD-617's own uploads, on the
// reader window with the simulated reader and the window's timers run step by step on fake time:
// the start and its refusals, the card cycle and its record in AutoTest.txt, the stop.
#include "magnetic/MagneticFixture.h"

#include "contact/IcPage.h"
#include "link/MessageBoxes.h"
#include "link/TraceLine.h"
#include "magnetic/MRD617SetReadType.h"
#include "magnetic/ReadTest.h"
#include "reader/CardTransport.h"
#include "rf/RfPage.h"
#include "support/PaintCounter.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest/QTest>

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using test::SimReader;

// SeriesList indexes that ready() chooses; the refusal cases also use 0 for the MRD-925 and 2 for
// the MRD-743/745.
constexpr int kMrd852 = 3;  // SeriesList indexes
constexpr int kMrd954 = 4;

// Command texts that the simulated reader matches to pick a rule: status poll, read of all tracks,
// eject, and the MRD-852's stop position.
const Bytes kStatusText{0x31, 0x30};
const Bytes kReadAllText{0x45, 0x30, 0x30, 0x37};
const Bytes kEjectText{0x32, 0x30};
const Bytes kStopPositionText{0x2E, 0x32};

// Trace lines exactly as the record holds them, check bytes included. kEnq has no space before its
// line end, unlike the others, and all comparisons are exact.
const std::string kPollSent = "SD: 02 00 02 31 30 03 02 \r\n";
const std::string kRequestSent = "SD: 02 00 04 45 30 30 37 03 77 \r\n";
const std::string kEjectSent = "SD: 02 00 02 32 30 03 01 \r\n";
const std::string kStopPositionSent = "SD: 02 00 02 2E 32 03 1F \r\n";
const std::string kAck = "RD: 06 \r\n";
const std::string kEnq = "SD: 05\r\n";
const std::string kEmptyLine = "\r\n";
// Two line ends; the record gets this where a step ends without a usable reply, as the step cases
// show.
const std::string kGap = "\r\n\r\n";

// Track 1 read well, track 2 a missing start sentinel, track 3 not read: an error read.
const std::string kTracks = "E0000Y123\x1FN\xE1\x1FO";
// Length byte 0E counts the 14 text bytes of kTracks. ETX and the check byte C3 follow on the same
// line, then one empty line.
const std::string kTracksLine =
    "RD: 02 00 0E 45 30 30 30 30 59 31 32 33 1F 4E E1 1F 4F 03 C3 \r\n\r\n";

// The status replies: the MRD-954's text has the position letter and one entry setting (a frame
// of 9 bytes), the MRD-852's two entry settings (10 bytes).
std::string statusText(int model, char letter)
{
    // Text index 2 carries the position letter. For example, statusText(kMrd852, 'N') is "P0NJJ"
    // and statusText(kMrd954, 'Y') is "P0YY".
    return std::string("P0") + letter + (model == kMrd852 ? "JJ" : "Y");
}

// "RD: " and every byte of the frame around `text`, as a short read's line.
std::string receivedLine(const std::string& text)
{
    // The frame comes from the simulated reader, so the check byte in the line matches the one the
    // reader sends.
    return TraceLine::received(SimReader::frameFor(Bytes(text.begin(), text.end())));
}

std::string pollLines(int model, char letter)
{
    // One poll as the record writes it: no empty line follows, unlike a track read or an eject.
    return kPollSent + kAck + kEnq + receivedLine(statusText(model, letter));
}

// An eject's lines end with one empty line. Passing a reply text gives the lines of a failing
// eject.
std::string ejectLines(const std::string& reply = "P0Y")
{
    return kEjectSent + kAck + kEnq + receivedLine(reply) + kEmptyLine;
}

// Every test here uses AutoTest.txt in the fixture's folder. Loops reuse one window across cases,
// so what one case leaves carries into the next unless it is set again.
class ReadTestTest : public test::MagneticFixture {
protected:
    // The model (kMrd852 or kMrd954) chosen and confirmed, the port set up, `count` typed into
    // the count box, and a reader on which every step of the cycle goes well: a card is in, its
    // tracks are read (an error read), it is ejected.
    void readyFor(int model, const QString& count = "1")
    {
        ready(model);
        window->session.DetectedModel = model == kMrd852 ? "MRD-852" : "MRD-954";
        reader.on(kStopPositionText).reply("P0Y");
        // The card letter is 'J' for the MRD-852 and 'Y' for the MRD-954. A case overrides one
        // rule after this to make a single step misbehave.
        reader.on(kStatusText).reply(statusText(model, model == kMrd852 ? 'J' : 'Y'));
        reader.on(kReadAllText).reply(kTracks);
        reader.on(kEjectText).reply("P0Y");
        typeCount(count);
    }

    // Selects the count box's text and types `text` over it, key by key.
    void typeCount(const QString& text)
    {
        QLineEdit* box = page().LianXuText;
        // Ctrl+A selects the box's text so that Backspace empties it; typing an empty text then
        // leaves the box empty.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        // Typed key by key, so the box sees each keystroke as it would from the operator.
        QTest::keyClicks(box, text);
    }

    ReadTest& readTest() { return page().readTest(); }
    void start() { click(page().RCommand); }

    // The window shown with this page in front and the test started: how often anything of the
    // window is painted over `ticks` ticks after the first.
    int paintsWhileWaiting(int ticks)
    {
        // The page must be the current tab and the window shown; otherwise nothing could paint and
        // a count of zero would prove nothing.
        window->SSTab1->setCurrentWidget(window->magnetic);
        window->show();
        start();
        // The first tick runs before counting starts, so whatever it and the start change on
        // screen is left out.
        EXPECT_TRUE(test::fireAndPaint(timers, 1));
        test::PaintCounter paints(*window, true);
        EXPECT_TRUE(test::fireAndPaint(timers, ticks));
        return paints.count();
    }
    // Runs the fake timers until the test's flag clears, for at most 120 s of fake time. It
    // returns false on timeout, so callers wrap it in ASSERT_TRUE.
    bool runToStop() { return timers.runUntil([&] { return !readTest().ReadTestRunning; }, 120s); }

    std::string logPath() const { return folder.file("AutoTest.txt"); }
    std::string record() const
    {
        // Binary mode, so the record's CR LF pairs come back byte for byte.
        std::ifstream in(logPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void writeRecord(const std::string& text) const
    {
        // Lets a test put a record in place before a start, to see whether the start keeps or
        // truncates it.
        std::ofstream(logPath(), std::ios::binary) << text;
    }

    // The timers of the test that are on, each as "name@interval".
    std::vector<std::string> armed()
    {
        std::vector<std::string> on;
        // Each entry joins the timer's name with its interval in ms, for example "Timer954a@100",
        // so both a wrong timer and a wrong pace fail.
        for (WindowTimer* timer : page().readTestTimers())
            if (timer->enabled())
                on.push_back(timer->name() + "@" + std::to_string(timer->interval()));
        return on;
    }

    // What a test takes away while it runs, besides its own "Read".
    std::vector<QWidget*> takenWhileRunning()
    {
        // The comm frame, the page's third frame, the RF frame, the IC page's tabs and the import
        // button.
        return {window->FrameComm, page().McardFrame3, window->rf->RFRAME, window->ic->SSTab2,
                window->monitor->ImportText};
    }

    // The test ended by its stop: every control of the stop's list back, nothing armed.
    void expectStopped()
    {
        // Checks the whole state a stop leaves, so a step that only clears the running flag still
        // fails here.
        EXPECT_FALSE(readTest().ReadTestRunning);
        EXPECT_TRUE(armed().empty());
        EXPECT_TRUE(page().RCommand->isEnabled());
        EXPECT_FALSE(page().RsCommand->isEnabled());
        for (QWidget* control : takenWhileRunning())
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    }

    std::array<std::string, 3> testCounters()
    {
        // The counts for the test as a whole. The rate is errors as a percent of reads: 1 of 1
        // gives 100, and 1 of 2 gives 50.
        return {page().ReadNumLabel->text().toStdString(), page().ErrNumLabel->text().toStdString(),
                page().Rate->text().toStdString()};
    }
};

TEST_F(ReadTestTest, ARefusedStartSendsNothingAndKeepsTheOldRecord)
{
    struct Case {
        const char* what;
        std::optional<int> model;  // none: no model chosen yet
        std::string detected;
        bool timesSetting;
        QString count;
        std::string box;
        bool countersZeroed;  // the refusal comes after the counters are set to "0"
    };
    // Caution text for a chosen model that differs from the confirmed reader.
    const std::string properModel(kChooseProperModel);
    const std::string noReadTest = "No Function of Continuous Testing on This Model";
    const std::string setTheAmount = "Please Set the Amount of the Continuous Testing Times";
    // The count refusals come last: their checks run after the counters are set to "0", while the
    // model refusals come before.
    const std::vector<Case> cases{
        {"no model chosen", std::nullopt, "", true, "1", noReadTest, false},
        {"MRD-925", 0, "MRD-925", true, "1", noReadTest, false},
        {"MRD-743/745", 2, "MRD-745", true, "1", noReadTest, false},
        {"MRD-852, the reader an MRD-954", kMrd852, "MRD-954", true, "1", properModel, false},
        {"MRD-954, no reader confirmed", kMrd954, "", true, "1", properModel, false},
        {"Times Setting unticked", kMrd954, "MRD-954", false, "5", setTheAmount, true},
        {"a count of 0", kMrd954, "MRD-954", true, "0", setTheAmount, true},
        {"a count below 0", kMrd954, "MRD-954", true, "-0.5", setTheAmount, true},
        {"an empty count box", kMrd852, "MRD-852", true, "", setTheAmount, true},
        {"letters", kMrd954, "MRD-954", true, "ab", setTheAmount, true},
        {"an exponent", kMrd954, "MRD-954", true, "1e3", setTheAmount, true},
        {"a comma", kMrd954, "MRD-954", true, "1,5", setTheAmount, true},
    };
    // Written once, before all cases; each case checks the refusal left it byte for byte.
    writeRecord("the last test's record\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the first case skips ready() and so runs with no model chosen; each later case
        // chooses its model again.
        if (c.model)
            ready(*c.model);
        window->session.DetectedModel = c.detected;
        // Clicked rather than set so the page's handler runs, and clicked only when the box
        // differs.
        if (page().LianXuCheck->isChecked() != c.timesSetting)
            page().LianXuCheck->click();
        typeCount(c.count);
        // The trace, track text, read count and Timer2 are all set first, so the checks below show
        // which of them the refused start reset.
        window->monitor->append("earlier trace\r\n");
        page().TrackText[0]->setPlainText("earlier track");
        page().ReadNumLabel->setText("7");
        window->transport->Timer2->setEnabled(true);
        const std::size_t writes = port.writes().size();

        // Most of these cannot be clicked: the model's settings leave the frame disabled.
        dialogs.clear();
        // Called directly, since with most of these models the frame holding RCommand is disabled
        // and a click would do nothing.
        readTest().RCommand_Click();
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox(c.box)});
        EXPECT_EQ(port.writes().size(), writes);
        EXPECT_EQ(record(), "the last test's record\r\n");
        EXPECT_FALSE(readTest().ReadTestRunning);
        EXPECT_TRUE(window->FrameComm->isEnabled());
        EXPECT_FALSE(page().RsCommand->isEnabled());
        EXPECT_TRUE(window->monitor->ImportText->isEnabled());
        // What the start did before the check that refused stays done.
        EXPECT_EQ(traceText(), "");
        EXPECT_EQ(trackTexts()[0], "");
        EXPECT_FALSE(window->transport->Timer2->enabled());
        // "Times Setting unticked" refuses after zeroing, so the label reads "0"; "MRD-925"
        // refuses before, so "7" remains.
        EXPECT_EQ(page().ReadNumLabel->text(), c.countersZeroed ? "0" : "7");
    }
}

TEST_F(ReadTestTest, ARecordThatCannotBeCreatedRefusesTheStart)
{
    readyFor(kMrd954);
    // A folder under the record's name makes creating the file fail with EISDIR; the system's
    // message for it follows the path in the box.
    std::filesystem::create_directory(logPath());  // the name is taken by a folder
    start();
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{CautionBox("Cannot create the test record " + logPath() + "\r\n"
                                          + std::generic_category().message(EISDIR))});
    // The start refuses before writing any command to the port.
    EXPECT_TRUE(port.writes().empty());
    EXPECT_FALSE(readTest().ReadTestRunning);
    EXPECT_TRUE(window->FrameComm->isEnabled());
    EXPECT_TRUE(window->monitor->ImportText->isEnabled());
}

TEST_F(ReadTestTest, OneReadOnTheMrd954)
{
    readyFor(kMrd954);
    // Ticks "Record Data"; the start still empties the trace.
    window->monitor->CheckRecord->click();
    window->monitor->append("earlier trace\r\n");
    window->transport->Timer2->setEnabled(true);
    writeRecord("the last test's record\r\n");

    start();
    EXPECT_TRUE(readTest().ReadTestRunning);
    EXPECT_EQ(traceText(), "");  // emptied even while "Record Data" is ticked
    EXPECT_FALSE(window->transport->Timer2->enabled());
    // Only the poll timer runs at first, every 100 ms.
    EXPECT_THAT(armed(), ::testing::ElementsAre("Timer954a@100"));
    EXPECT_FALSE(page().RCommand->isEnabled());
    EXPECT_TRUE(page().RsCommand->isEnabled());
    for (QWidget* control : takenWhileRunning())
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // The count box stays the operator's.
    EXPECT_TRUE(page().McardFrame4->isEnabled());
    // The start truncates the old record before anything is sent.
    EXPECT_EQ(record(), "");

    ASSERT_TRUE(runToStop());
    // One tick each: Timer954a polls, Timer954a1 requests the tracks, and Timer954a2 receives them
    // and ejects, which reaches the count of 1.
    EXPECT_THAT(timers.fired(), ::testing::ElementsAre("Timer954a", "Timer954a1", "Timer954a2"));
    // The poll, request and eject frames are each followed by an ENQ. The MRD-954's eject writes a
    // second ENQ, which has no line of its own in the record.
    EXPECT_EQ(port.writes(),
              (std::vector<Bytes>{
                  {0x02, 0x00, 0x02, 0x31, 0x30, 0x03, 0x02}, {0x05},
                  {0x02, 0x00, 0x04, 0x45, 0x30, 0x30, 0x37, 0x03, 0x77}, {0x05},
                  {0x02, 0x00, 0x02, 0x32, 0x30, 0x03, 0x01}, {0x05}, {0x05}}));
    // Only the track reply and the eject end with an empty line; the poll does not.
    const std::string expected =
        "SD: 02 00 02 31 30 03 02 \r\n"
        "RD: 06 \r\n"
        "SD: 05\r\n"
        "RD: 02 00 04 50 30 59 59 03 65 \r\n"
        "SD: 02 00 04 45 30 30 37 03 77 \r\n"
        "RD: 06 \r\n"
        "SD: 05\r\n"
        "RD: 02 00 0E 45 30 30 30 30 59 31 32 33 1F 4E E1 1F 4F 03 C3 \r\n"
        "\r\n"
        "SD: 02 00 02 32 30 03 01 \r\n"
        "RD: 06 \r\n"
        "SD: 05\r\n"
        "RD: 02 00 03 50 30 59 03 3B \r\n"
        "\r\n";
    EXPECT_EQ(record(), expected);
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(testCounters(), (std::array<std::string, 3>{"1", "1", "100"}));
    // "123" is what follows track 1's status in kTracks.
    EXPECT_EQ(trackTexts()[0], "123");
    EXPECT_EQ(page().TrackText[0]->font().pointSizeF(), 12);
    // Track 2, with its missing start sentinel, takes the one error: 1 read, 1 error, rate 100.
    EXPECT_EQ(counters(1), (std::array<std::string, 3>{"1", "1", "100"}));
    // The cycle writes to the file and not to the monitor, so the trace stays empty until Import
    // loads the record into it.
    EXPECT_EQ(traceText(), "");
    expectStopped();

    click(window->monitor->ImportText);
    EXPECT_EQ(traceText(), expected);
}

TEST_F(ReadTestTest, TheMrd852SetsItsStopPositionAndRecordsARunOfNoCardOnce)
{
    readyFor(kMrd852);
    reader.on(kStatusText).reply(statusText(kMrd852, 'N'));
    start();
    // The MRD-852's start sends the stop position before any poll.
    EXPECT_EQ(reader.commands().front(), kStopPositionText);
    EXPECT_THAT(armed(), ::testing::ElementsAre("Timer954a@100"));
    // One stop position plus six polls that found no card.
    ASSERT_TRUE(timers.runUntil([&] { return reader.commands().size() == 1 + 6; }, 60s));
    // The next poll finds the card, with 'J' at text index 2.
    reader.on(kStatusText).reply(statusText(kMrd852, 'J'));
    ASSERT_TRUE(runToStop());

    EXPECT_EQ(record(),
              "SD: 02 00 02 2E 32 03 1F \r\n"
              "RD: 06 \r\n"
              "SD: 05\r\n"
              "RD: 02 00 03 50 30 59 03 3B \r\n"
              "\r\n"
              // The first poll without a card; the next five are held back.
              "SD: 02 00 02 31 30 03 02 \r\n"
              "RD: 06 \r\n"
              "SD: 05\r\n"
              "RD: 02 00 05 50 30 4E 4A 4A 03 2A \r\n"
              // The card: the run's length counts the first poll and this one.
              "Same  7 times\r\n"
              "\r\n"
              "SD: 02 00 02 31 30 03 02 \r\n"
              "RD: 06 \r\n"
              "SD: 05\r\n"
              "RD: 02 00 05 50 30 4A 4A 4A 03 2E \r\n"
              "\r\n"
              + kRequestSent + kAck + kEnq + kTracksLine + ejectLines());
    // Worked out: 1 for the stop position, 7 polls, 1 track request and 1 eject make 10.
    EXPECT_EQ(reader.enqCount(), 1 + 7 + 1 + 1);  // the MRD-852's eject has one ENQ
    EXPECT_TRUE(dialogs.boxes().empty());
    expectStopped();
}

TEST_F(ReadTestTest, StopWritesTheRunHeldBackOnlyWhenItHadNoCard)
{
    struct Case {
        char letter;
        std::string stopLine;
    };
    // With 'N' (no card), the stop writes the run it held back. With 'O', the three polls also
    // leave only one poll's lines, but the stop adds nothing.
    for (const Case& c : {Case{'N', "Same  3 times\r\n\r\n"}, Case{'O', ""}}) {
        SCOPED_TRACE(c.letter);
        readyFor(kMrd954);
        reader.on(kStatusText).reply(statusText(kMrd954, c.letter));
        start();
        const std::size_t ticks = timers.fired().size();
        // Three ticks are three polls, so with 'N' the stop reports them as "Same  3 times".
        ASSERT_TRUE(timers.runUntil([&] { return timers.fired().size() == ticks + 3; }, 60s));
        EXPECT_EQ(record(), pollLines(kMrd954, c.letter));
        click(page().RsCommand);
        EXPECT_EQ(record(), pollLines(kMrd954, c.letter) + c.stopLine);
        expectStopped();

        // "Close Comm" stops whatever runs: after a stop it writes nothing and shows nothing.
        click(window->IRCLOSECOM);
        EXPECT_EQ(record(), pollLines(kMrd954, c.letter) + c.stopLine);
        EXPECT_TRUE(dialogs.boxes().empty());
    }
}

// While the test waits for a card, its status poll records to the file and leaves the window as
// it is: no tick makes any of it paint again.
TEST_F(ReadTestTest, TheStatusPollPaintsNothingWhileItWaitsForACard)
{
    readyFor(kMrd954);
    reader.on(kStatusText).reply(statusText(kMrd954, 'N'));
    // None of ten ticks, each a poll answered "no card", may paint any part of the window.
    EXPECT_EQ(paintsWhileWaiting(10), 0);
    EXPECT_TRUE(readTest().ReadTestRunning);
}

TEST_F(ReadTestTest, ANakDelaysThePollAndTheNextStartKeepsTheDelay)
{
    readyFor(kMrd954);
    // A NAK to the poll stretches the poll timer from 100 to 1500 ms.
    reader.on(kStatusText).nak();
    start();
    ASSERT_TRUE(timers.fireNext());
    EXPECT_THAT(armed(), ::testing::ElementsAre("Timer954a@1500"));
    click(page().RsCommand);
    // The 1500 ms interval survives a stop and a fresh start.
    start();
    EXPECT_THAT(armed(), ::testing::ElementsAre("Timer954a@1500"));
}

TEST_F(ReadTestTest, TheCountBoxIsReadAtEveryPoll)
{
    // "2.7" asks for two reads.
    readyFor(kMrd954, "2.7");
    start();
    ASSERT_TRUE(runToStop());
    EXPECT_EQ(readTest().ReadTestCount, 2);
    EXPECT_EQ(page().ReadNumLabel->text(), "2");
    // One track request per read, so exactly two.
    EXPECT_EQ(std::count(reader.commands().begin(), reader.commands().end(), kReadAllText), 2);

    // Text that is no number leaves the count taken at the start; a number at or below the
    // reads done stops the test at the next poll, which sends and writes nothing.
    readyFor(kMrd954, "3");
    start();
    ASSERT_TRUE(timers.runUntil([&] { return page().ReadNumLabel->text() == "1"; }, 60s));
    // "x" is no number, so the count of 3 taken at the start stays and the test goes on past its
    // second read.
    typeCount("x");
    ASSERT_TRUE(timers.runUntil([&] { return page().ReadNumLabel->text() == "2"; }, 60s));
    // 2 now equals the reads done, so the next Timer954a stops the test without sending a poll or
    // touching the record.
    typeCount("2");
    const std::string written = record();
    const std::size_t commands = reader.commands().size();
    ASSERT_TRUE(timers.fireNext());
    EXPECT_EQ(timers.fired().back(), "Timer954a");
    EXPECT_EQ(reader.commands().size(), commands);
    EXPECT_EQ(record(), written);
    expectStopped();
}

TEST_F(ReadTestTest, TheMrd852StartStepEndsTheTestOnAnyOtherAnswer)
{
    using Misbehave = std::function<void(SimReader::Rule&)>;
    struct Case {
        const char* what;
        Misbehave answer;
        std::vector<Box> boxes;
        std::string record;
    };
    // The stop position sent, ACKed and followed by the ENQ; the failing reply or silence comes
    // after this.
    const std::string sentAck = kStopPositionSent + kAck + kEnq;
    // Every case ends the test. A reply that arrives is traced, and each record closes with a gap.
    // The "250 ms" case's reply comes 300 ms after the ENQ.
    const std::vector<Case> cases{
        {"a negative reply", [](SimReader::Rule& r) { r.reply("N0\x01"s); },
         {ResultBox("Auto test", "Card stop position setting failed"), ReplyErrorBox(1).value()},
         sentAck + receivedLine("N0\x01"s) + kEmptyLine + kGap + kGap},
        {"another letter", [](SimReader::Rule& r) { r.reply("P0N"); },
         {ResultBox("Auto test", "Card stop position setting failed")},
         sentAck + receivedLine("P0N") + kEmptyLine + kGap + kGap},
        {"no ACK", [](SimReader::Rule& r) { r.silent(); }, {CommErrorBox()},
         kStopPositionSent + kGap},
        {"a NAK", [](SimReader::Rule& r) { r.nak(); }, {CommErrorBox()},
         kStopPositionSent + "RD: 15 \r\n" + kGap},
        {"no reply 250 ms after the ENQ", [](SimReader::Rule& r) { r.reply("P0Y").replyAfter(300ms); },
         {CommErrorBox()}, sentAck + kGap},
        {"a wrong check byte", [](SimReader::Rule& r) { r.reply("P0Y").wrongCheckByte(); },
         {CommErrorBox()}, sentAck + "RD: 02 00 03 50 30 59 03 C4 \r\n" + kEmptyLine + kGap},
        {"a reply too short for its letter", [](SimReader::Rule& r) { r.rawReply({0x02, 0x00, 0x00, 0x02}); },
         {DataErrorBox()}, sentAck + "RD: 02 00 00 02 \r\n" + kEmptyLine + kGap},
    };
    // One readyFor for all cases; each start truncates the record, so each case's record stands
    // alone.
    readyFor(kMrd852);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rule is reset before each case, so one case's silence or NAK does not carry over.
        auto& rule = reader.on(kStopPositionText);
        rule = SimReader::Rule{};
        c.answer(rule);
        start();
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(record(), c.record);
        expectStopped();
    }

    // The start tests no port: on a closed one the step fails before it sends.
    port.close();
    start();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
    EXPECT_EQ(record(), kGap);
    expectStopped();
}

// One step of the cycle, with what it leaves: the timer it arms, whether the test still runs,
// its boxes and what it adds to the record.
struct StepCase {
    const char* name;
    int model;
    int stepsBefore;  // the ticks of the cycle that run first: 0 poll, 1 request, 2 receive
    std::function<void(SimReader&)> reader;  // changes to a reader on which every step goes well
    std::vector<std::string> armed;
    bool running;
    std::vector<Box> boxes;
    std::string written;
    // Runs just before the step looked at.
    std::function<void(ReaderSession&, test::FakeClock&)> beforeStep = nullptr;
    // Two reads by default, so an eject after the first read rearms the poll; "EjectAtTheCount"
    // passes "1" instead.
    QString count = "2";
};

// Lets GoogleTest print a case by its name.
void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each parameter gets a fresh fixture, so a case's reader changes start from readyFor's reader, on
// which every step goes well.
class ReadTestStep : public ReadTestTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ReadTestStep, LeavesTheTestAsItsOutcomeSays)
{
    const StepCase& c = GetParam();
    readyFor(c.model, c.count);
    if (c.reader)
        c.reader(reader);
    start();
    // The earlier steps run with the reader as the case set it; if one of them fails to fire, the
    // test stops before reaching the step under test.
    for (int i = 0; i < c.stepsBefore; ++i)
        ASSERT_TRUE(timers.fireNext());
    if (c.beforeStep)
        c.beforeStep(window->session, clock);
    const std::string before = record();
    // The boxes of the start and the earlier steps are dropped, so only the step's own boxes are
    // compared.
    dialogs.clear();

    ASSERT_TRUE(timers.fireNext());
    // Indexed by stepsBefore: 0 poll, 1 request, 2 receive.
    const char* names[] = {"Timer954a", "Timer954a1", "Timer954a2"};
    EXPECT_EQ(timers.fired().back(), names[c.stepsBefore]);
    EXPECT_EQ(armed(), c.armed);
    EXPECT_EQ(readTest().ReadTestRunning, c.running);
    EXPECT_EQ(page().RsCommand->isEnabled(), c.running);
    EXPECT_EQ(dialogs.boxes(), c.boxes);
    const std::string after = record();
    // The step may only append to the record; the part it adds is compared exactly.
    ASSERT_TRUE(after.starts_with(before));
    EXPECT_EQ(after.substr(before.size()), c.written);
}

// GoogleTest uses this as each instance's name, so every case name must be unique and made only of
// letters, digits and underscores.
std::string stepName(const ::testing::TestParamInfo<StepCase>& info)
{
    return info.param.name;
}

// The track reply, then a good eject, as a receive step writes them with the default reader.
const std::string kReadAndEject = kTracksLine + ejectLines();

// A track reply of 30 body bytes: 25 on the first line after the header, 5 on the next.
const std::string kLongTracks = "E0000YABCDEFGHIJKLMNOPQRSTUV";
// Length 1C is the 28 text bytes; with ETX and the check byte, 30 bytes follow the header, broken
// after 25 onto a line indented four spaces. The check byte is taken from the simulated reader's
// frame.
const std::string kLongTracksLine =
    "RD: 02 00 1C 45 30 30 30 30 59 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 \r\n"
    "    54 55 56 03 "
    + TraceLine::hexByte(SimReader::frameFor(Bytes(kLongTracks.begin(), kLongTracks.end())).back())
    + " \r\n\r\n";

// The caution a step shows when it finds the port flag cleared.
const Box kNoPort = CautionBox(kPortSetupFirst);

// "Close Comm" was clicked elsewhere, without a stop.
void portFlagCleared(ReaderSession& session, test::FakeClock&)
{
    // Only the flag is cleared; the port itself stays open. The cases using this expect nothing
    // armed while the test still counts as running.
    session.PortOpenFlag = false;
}

// The eject's wait then starts just after a whole second and lasts a little less than 3 s.
void onTheSecond(ReaderSession&, test::FakeClock& clock)
{
    // Used with splitReply(7, 2850ms), so the eject's eighth byte lands inside its last settling
    // pause.
    clock.setTimeOfDay(36000.0);
}

// "P0Y" makes an 8-byte frame, short of the MRD-954's 9, and the trace shows no RD line for it.
// "P0JY" makes 9 bytes, short of the MRD-852's 10. The MRD-852 also takes 'K' as a card, and 'W'
// after an eject gives a box only on the MRD-852.
INSTANTIATE_TEST_SUITE_P(
    Cycle, ReadTestStep,
    ::testing::Values(
        // The status poll.
        StepCase{"PollNoCard", kMrd954, 0, [](SimReader& r) { r.on(kStatusText).reply("P0NY"); },
                 {"Timer954a@100"}, true, {}, pollLines(kMrd954, 'N')},
        StepCase{"PollNak", kMrd954, 0, [](SimReader& r) { r.on(kStatusText).nak(); },
                 {"Timer954a@1500"}, true, {}, kPollSent + "RD: 15 \r\n"},
        StepCase{"PollSilence", kMrd954, 0, [](SimReader& r) { r.on(kStatusText).silent(); },
                 {"Timer954a@100"}, true, {}, kPollSent + kGap},
        StepCase{"PollOtherFirstByte", kMrd954, 0,
                 [](SimReader& r) { r.on(kStatusText).ackBytes({0x07}); }, {"Timer954a@100"}, true,
                 {}, kPollSent + "RD: 07 \r\n" + kGap},
        StepCase{"PollEightBytes", kMrd954, 0,
                 [](SimReader& r) { r.on(kStatusText).reply("P0Y"); }, {"Timer954a@100"}, true, {},
                 kPollSent + kAck + kEnq + kGap},
        StepCase{"Poll852WaitsForTen", kMrd852, 0,
                 [](SimReader& r) { r.on(kStatusText).reply("P0JY"); }, {"Timer954a@100"}, true, {},
                 kPollSent + kAck + kEnq + kGap},
        StepCase{"PollWrongCheckByte", kMrd954, 0,
                 [](SimReader& r) { r.on(kStatusText).reply("P0YY").wrongCheckByte(); },
                 {"Timer954a@100"}, true, {},
                 kPollSent + kAck + kEnq + "RD: 02 00 04 50 30 59 59 03 9A \r\n" + kGap},
        StepCase{"PollCard", kMrd954, 0, nullptr, {"Timer954a1@1"}, true, {},
                 pollLines(kMrd954, 'Y')},
        StepCase{"Poll852CardAtTheIcPosition", kMrd852, 0,
                 [](SimReader& r) { r.on(kStatusText).reply("P0KJJ"); }, {"Timer954a1@1"}, true, {},
                 kPollSent + kAck + kEnq + receivedLine("P0KJJ")},
        StepCase{"PollPortFlagClear", kMrd954, 0, nullptr, {}, true, {kNoPort}, "", portFlagCleared},
        // The track request.
        StepCase{"RequestAck", kMrd954, 1, nullptr, {"Timer954a2@1"}, true, {},
                 kRequestSent + kAck + kEnq},
        StepCase{"RequestSilence", kMrd954, 1, [](SimReader& r) { r.on(kReadAllText).silent(); },
                 {}, true, {CommErrorBox()}, kRequestSent + kGap},
        StepCase{"RequestNak", kMrd954, 1, [](SimReader& r) { r.on(kReadAllText).nak(); }, {},
                 true, {}, kRequestSent + "RD: 15 \r\n" + kGap},
        StepCase{"RequestPortFlagClear", kMrd954, 1, nullptr, {}, true, {kNoPort}, "",
                 portFlagCleared},
        // The receive step.
        StepCase{"ReceiveNoHeader", kMrd954, 2, [](SimReader& r) { r.on(kReadAllText).noHeader(); },
                 {}, true, {}, kGap},
        StepCase{"ReceivePartOfTheBody", kMrd954, 2,
                 [](SimReader& r) { r.on(kReadAllText).reply(kTracks).partialBody(4); }, {}, true,
                 {}, kGap},
        StepCase{"ReceiveNegativeReply", kMrd954, 2,
                 [](SimReader& r) { r.on(kReadAllText).reply("N0\x01"s); }, {}, true,
                 {ReplyErrorBox(1).value()},
                 "RD: 02 00 03 4E 30 01 03 7D \r\n\r\n" + kGap},
        StepCase{"ReceiveThirtyBodyBytes", kMrd954, 2,
                 [](SimReader& r) { r.on(kReadAllText).reply(kLongTracks); }, {"Timer954a@100"},
                 true, {}, kLongTracksLine + ejectLines()},
        // The eject step, inside the receive step's tick.
        StepCase{"EjectBelowTheCount", kMrd954, 2, nullptr, {"Timer954a@100"}, true, {},
                 kReadAndEject},
        StepCase{"EjectAtTheCount", kMrd954, 2, nullptr, {}, false, {}, kReadAndEject, nullptr, "1"},
        StepCase{"EjectFailed", kMrd954, 2, [](SimReader& r) { r.on(kEjectText).reply("P0N"); },
                 {}, false, {ResultBox("Eject Card", "Eject Card Error")},
                 kTracksLine + ejectLines("P0N")},
        StepCase{"EjectNoCard", kMrd852, 2, [](SimReader& r) { r.on(kEjectText).reply("P0E"); },
                 {}, false, {ResultBox("Eject Card", "No Card In The Reader")},
                 kTracksLine + ejectLines("P0E")},
        StepCase{"Eject852NotAtTheIcPosition", kMrd852, 2,
                 [](SimReader& r) { r.on(kEjectText).reply("P0W"); }, {}, false,
                 {ResultBox("Eject Card", "The card is not on the IC card operation position")},
                 kTracksLine + ejectLines("P0W")},
        StepCase{"Eject954OtherLetter", kMrd954, 2,
                 [](SimReader& r) { r.on(kEjectText).reply("P0W"); }, {}, false, {},
                 kTracksLine + ejectLines("P0W") + kGap},
        StepCase{"EjectSilence", kMrd954, 2, [](SimReader& r) { r.on(kEjectText).silent(); }, {},
                 false, {CommErrorBox()}, kTracksLine + kEjectSent + kGap},
        StepCase{"EjectSevenBytes", kMrd954, 2, [](SimReader& r) { r.on(kEjectText).reply("P0"); },
                 {}, false, {CommErrorBox()}, kTracksLine + kEjectSent + kAck + kEnq + kGap},
        StepCase{"EjectWrongCheckByte", kMrd954, 2,
                 [](SimReader& r) { r.on(kEjectText).reply("P0Y").wrongCheckByte(); }, {}, false,
                 {}, kTracksLine + kEjectSent + kAck + kEnq + "RD: 02 00 03 50 30 59 03 C4 \r\n"
                         + kEmptyLine + kGap},
        StepCase{"EjectEighthByteInTheLastSettlingPause", kMrd954, 2,
                 [](SimReader& r) { r.on(kEjectText).reply("P0Y").splitReply(7, 2850ms); }, {},
                 false, {CommErrorBox()}, kTracksLine + kEjectSent + kAck + kEnq + kGap,
                 onTheSecond},
        StepCase{"EjectReplyCompletedWhileSettling", kMrd852, 2,
                 [](SimReader& r) { r.on(kEjectText).reply("P0Y00").splitReply(8, 50ms); },
                 {"Timer954a@100"}, true, {}, kTracksLine + ejectLines("P0Y00")},
        StepCase{"EjectPortFlagClear", kMrd954, 2, nullptr, {}, true, {kNoPort}, kTracksLine,
                 portFlagCleared}),
    stepName);

TEST_F(ReadTestTest, ARecordThatCannotBeWrittenStopsTheTestWithOneBox)
{
    readyFor(kMrd954);
    // /dev/full opens but fails every write with ENOSPC, so the first tick's write to the record
    // fails.
    std::filesystem::create_symlink("/dev/full", logPath());
    start();
    ASSERT_TRUE(timers.fireNext());
    // Exactly one box, though the step has more than one line to write.
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{CautionBox("Cannot write the test record " + logPath() + "\r\n"
                                          + std::generic_category().message(ENOSPC))});
    expectStopped();
}

TEST_F(ReadTestTest, EndingTheProgramMidTestKeepsTheRecordSoFar)
{
    readyFor(kMrd954);
    reader.on(kStatusText).reply(statusText(kMrd954, 'N'));
    start();
    ASSERT_TRUE(timers.fireNext());
    // Exit is clicked, then the window is destroyed; the poll already written must still be in the
    // file.
    click(window->EXITGRM);
    window.reset();
    EXPECT_EQ(record(), pollLines(kMrd954, 'N'));
}

// ---- The MRD-617: the reader's own uploads --------------------------------------------------

constexpr int kMrd617 = 1;

// The reading method the start sends with the page as it opens (ASCII, tracks 1 to 3, read while
// pulling), uploads permitted or prohibited, and the reader taking it.
const std::string kTakenText = "F01071Y";
// The start sends the reading method with uploads permitted, and the reader's 'Y' reply follows;
// an empty line closes this part of the record.
const std::string kMethodLines =
    "SD: 02 00 06 46 30 30 30 37 31 03 77 \r\n" + kAck + kEnq
    + "RD: 02 00 07 46 30 31 30 37 31 59 03 2E \r\n" + kEmptyLine;
// The reader's ENQ as received and the ACK sent back, as the record writes them.
const std::string kAnnounced = "RD: 05 \r\nSD: 6\r\n";

class UploadTest : public ReadTestTest {
protected:
    // Both upload settings get the taken reply, so either tick state works. The dialog answers OK,
    // and the first upload returns kTracks.
    void readyFor617(const QString& count = "1", bool prohibited = false)
    {
        ready(kMrd617);
        window->session.DetectedModel = "MRD-617";
        for (std::uint8_t p : {0x30, 0x31})
            reader.on({0x46, 0x30, 0x30, p, 0x37, 0x31}).reply(kTakenText);
        page().ReadCardType617->setChecked(prohibited);
        answerDialog(true);
        reader.upload().reply(kTracks);
        typeCount(count);
    }

    void answerDialog(bool ok)
    {
        // Replaces the handler that readyFor617 set, so the next start gets this answer.
        dialogs.onModal("MRD617SetReadType", [ok](ModalDialog& modal) {
            auto& dialog = as<MRD617SetReadType>(modal);
            (ok ? dialog.Command1 : dialog.Command2)->click();
            return dialog.result();
        });
    }

    // A card swiped: the reader announces it with its ENQ.
    void swipe(const std::string& text = kTracks)
    {
        // The upload rule is reset first, so a failure set on it for an earlier swipe does not
        // apply to this one.
        reader.upload() = SimReader::Rule{};
        reader.upload().reply(text);
        // A lone ENQ is how the reader announces a card.
        port.inject({0x05});
    }

    double pointSize(std::size_t track) { return page().TrackText[track]->font().pointSizeF(); }
};

TEST_F(UploadTest, OneReadOnTheMrd617)
{
    readyFor617();
    // The start writes only the reading method; the upload poll then runs every 10 ms.
    start();
    EXPECT_EQ(record(), kMethodLines);
    EXPECT_THAT(armed(), ::testing::ElementsAre("Timer617a@10"));
    EXPECT_FALSE(page().ReadCardComm->isEnabled());  // the reader took "uploads permitted"
    // No ENQ yet, so the tick writes and sends nothing.
    ASSERT_TRUE(timers.fireNext());  // nothing yet
    EXPECT_EQ(record(), kMethodLines);

    swipe();
    ASSERT_TRUE(runToStop());
    // The empty first tick, the tick that finds the ENQ and ACKs it, Timer617b reading the tracks,
    // and a last Timer617a that finds the count of 1 reached.
    EXPECT_THAT(timers.fired(),
                ::testing::ElementsAre("Timer617a", "Timer617a", "Timer617b", "Timer617a"));
    // The method frame, its ENQ, then the single 0x06 ACK to the reader's ENQ.
    EXPECT_EQ(port.writes(),
              (std::vector<Bytes>{{0x02, 0x00, 0x06, 0x46, 0x30, 0x30, 0x30, 0x37, 0x31, 0x03, 0x77},
                                  {0x05}, {0x06}}));
    EXPECT_EQ(record(), kMethodLines + kAnnounced + kTracksLine);
    EXPECT_EQ(testCounters(), (std::array<std::string, 3>{"1", "1", "100"}));
    EXPECT_EQ(trackTexts()[0], "123");
    // Only the track read well changes its box's size.
    EXPECT_EQ(pointSize(0), 12);
    // 8.25 points for tracks 2 and 3, which were not read well.
    EXPECT_EQ(pointSize(1), 8.25);
    EXPECT_EQ(pointSize(2), 8.25);
    EXPECT_TRUE(dialogs.boxes().empty());
    expectStopped();
}

TEST_F(UploadTest, TheUploadWaitPaintsNothingUntilACardComes)
{
    readyFor617();
    EXPECT_EQ(paintsWhileWaiting(20), 0);
    EXPECT_TRUE(readTest().ReadTestRunning);
}

TEST_F(UploadTest, TheUploadWaitStartsWhateverTheReadingMethodBrought)
{
    struct Case {
        const char* what;
        bool ok;
        bool portFlag;
        std::vector<Box> boxes;
        std::string record;
    };
    // Neither a cancelled dialog nor a cleared port flag keeps the upload poll from starting.
    const std::vector<Case> cases{
        {"cancelled", false, true, {}, ""},
        {"port not set up", true, false, {CautionBox(kPortSetupFirst)}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        readyFor617("3");
        answerDialog(c.ok);
        window->session.PortOpenFlag = c.portFlag;
        start();
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(record(), c.record);
        EXPECT_THAT(armed(), ::testing::ElementsAre("Timer617a@10"));
        // Stopped, so the next case's start begins from a stopped test.
        click(page().RsCommand);
    }
    // A reader that does not answer: the line closes the reading method's part of the record.
    readyFor617("3");
    // The reader ignores the permitted frame.
    reader.on({0x46, 0x30, 0x30, 0x30, 0x37, 0x31}).silent();
    start();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CommErrorBox()});
    EXPECT_EQ(record(), "SD: 02 00 06 46 30 30 30 37 31 03 77 \r\n" + kEmptyLine);
    EXPECT_THAT(armed(), ::testing::ElementsAre("Timer617a@10"));
}

TEST_F(UploadTest, ThePollAnswersOnlyTheReadersLoneEnqAndSlowsDownForGood)
{
    struct Case {
        const char* what;
        Bytes read;
        std::vector<std::string> armed;
        bool acked;
    };
    // Of these reads, only those made of ENQs alone are answered. Other bytes keep the 10 ms poll,
    // and four bytes ending in EOT slow it to 100 ms.
    const std::vector<Case> cases{
        {"the ENQ", {0x05}, {"Timer617b@1"}, true},
        {"two ENQs", {0x05, 0x05}, {"Timer617b@1"}, true},
        {"four bytes from an ENQ", {0x05, 0x41, 0x42, 0x43}, {"Timer617a@10"}, false},
        {"another byte", {0x41}, {"Timer617a@10"}, false},
        {"four bytes, the fourth EOT", {0x05, 0x41, 0x42, 0x04}, {"Timer617a@100"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        readyFor617("3");
        start();
        // Filled after the start; every case expects it empty after the tick.
        page().TrackText[0]->setPlainText("earlier track");
        const std::string before = record();
        const std::size_t writes = port.writes().size();
        port.inject(c.read);
        ASSERT_TRUE(timers.fireNext());
        EXPECT_EQ(armed(), c.armed);
        // The bytes read are always traced; an ACK adds "SD: 6".
        EXPECT_EQ(record(), before + TraceLine::received(c.read) + (c.acked ? "SD: 6\r\n" : ""));
        EXPECT_EQ(port.writes().size() - writes, c.acked ? 1u : 0u);
        EXPECT_EQ(trackTexts()[0], "");
        click(page().RsCommand);
    }
    // The slower poll stays for the next test.
    readyFor617("3");
    start();
    EXPECT_THAT(armed(), ::testing::ElementsAre("Timer617a@100"));
}

TEST_F(UploadTest, TheCountBoxIsReadAtEveryTick)
{
    readyFor617("3");
    start();
    swipe();
    ASSERT_TRUE(timers.runUntil([&] { return page().ReadNumLabel->text() == "1"; }, 60s));
    // Text that is no number leaves the count taken at the start.
    typeCount("x");
    // "x" kept the count of 3 from the start, so a second card is still taken.
    swipe();
    ASSERT_TRUE(timers.runUntil([&] { return page().ReadNumLabel->text() == "2"; }, 60s));
    EXPECT_TRUE(readTest().ReadTestRunning);
    // 2 is now reached, so the next Timer617a stops the test.
    typeCount("2");
    ASSERT_TRUE(timers.fireNext());
    EXPECT_EQ(timers.fired().back(), "Timer617a");
    expectStopped();
}

TEST_F(UploadTest, AReceiveThatFailsStopsTheTestAndCountsNothing)
{
    // "E00" gives length 03: three text bytes plus ETX and the check byte make the five body
    // bytes. The check byte comes from the simulated frame.
    const std::string fiveBodyBytes = "RD: 02 00 03 45 30 30 03 " + TraceLine::hexByte(
        SimReader::frameFor({0x45, 0x30, 0x30}).back()) + " \r\n\r\n";
    struct Case {
        const char* what;
        std::function<void(SimReader::Rule&)> upload;
        std::string written;
    };
    const std::vector<Case> cases{
        {"a body of five bytes", [](SimReader::Rule& r) { r.reply("E00"); }, fiveBodyBytes + kGap},
        {"no header", [](SimReader::Rule& r) { r.noHeader(); }, kGap},
        {"part of the body", [](SimReader::Rule& r) { r.reply(kTracks).partialBody(4); }, kGap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        readyFor617("3");
        start();
        swipe();
        c.upload(reader.upload());
        // The first tick takes the ENQ; the second, Timer617b, is the receive that fails.
        ASSERT_TRUE(timers.fireNext());
        const std::string before = record();
        ASSERT_TRUE(timers.fireNext());
        EXPECT_EQ(timers.fired().back(), "Timer617b");
        EXPECT_EQ(record().substr(before.size()), c.written);
        // A failed receive counts neither a read nor an error.
        EXPECT_EQ(testCounters(), (std::array<std::string, 3>{"0", "0", "0"}));
        EXPECT_TRUE(dialogs.boxes().empty());
        expectStopped();
    }
}

TEST_F(UploadTest, ALongReplyBreaksAfterTwentyFiveBytesOfItsLineAndAnErrorStaysLarge)
{
    readyFor617("2");
    start();
    swipe(kLongTracks);
    ASSERT_TRUE(timers.runUntil([&] { return page().ReadNumLabel->text() == "1"; }, 60s));
    // The check byte of the long reply, taken from the simulated reader's frame.
    const std::string check =
        TraceLine::hexByte(SimReader::frameFor(Bytes(kLongTracks.begin(), kLongTracks.end())).back());
    // Here the line breaks after 25 bytes counting the three header bytes (02 00 1C and 22 body
    // bytes), and the rest is indented seven spaces, unlike the cycle's receive.
    EXPECT_TRUE(record().ends_with(
        kAnnounced
        + "RD: 02 00 1C 45 30 30 30 30 59 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 \r\n"
          "       51 52 53 54 55 56 03 " + check + " \r\n\r\n"));
    EXPECT_EQ(pointSize(0), 12);

    // Track 1 read badly after a good read: its error text stays at 12 points.
    swipe("E0000N\x01\x1FO\x1FO");
    ASSERT_TRUE(runToStop());
    // The second read, with 'N' for track 1, is the only error: 1 of 2 reads, rate 50.
    EXPECT_EQ(testCounters(), (std::array<std::string, 3>{"2", "1", "50"}));
    EXPECT_NE(trackTexts()[0], "");
    // The error text keeps track 1's 12 points from the good read.
    EXPECT_EQ(pointSize(0), 12);
}

TEST_F(UploadTest, ATestStartedWithUploadsProhibitedCanBeStopped)
{
    // "Prohibit Initiative Uploading" is ticked before the start, and the start sends the prohibit
    // frame.
    readyFor617("3", true);
    start();
    // The count frame stays enabled, and Stop is available.
    EXPECT_TRUE(page().McardFrame4->isEnabled());
    EXPECT_TRUE(page().RsCommand->isEnabled());
    EXPECT_EQ(reader.commands().back(), (Bytes{0x46, 0x30, 0x30, 0x31, 0x37, 0x31}));
    click(page().RsCommand);
    expectStopped();
}

TEST(ReadTestCount, TheCountBoxReadsAsAWholeNumberRoundedDown)
{
    // Spaces are trimmed, a sign is allowed and a fraction is rounded down ("2.7" gives 2, "-0.5"
    // gives -1). An empty text, no digit before the point, an exponent, a comma, a double sign,
    // trailing letters or a value too big for 64 bits all read as no number.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases{
        {"50", 50},    {" 7 ", 7},   {"+3", 3},    {"2.7", 2},   {"2.", 2},   {"-0.5", -1},
        {"-2.0", -2},  {"0", 0},     {"", std::nullopt},  {" ", std::nullopt},
        {".5", std::nullopt}, {"1e3", std::nullopt}, {"1,5", std::nullopt}, {"--1", std::nullopt},
        {"12a", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(readTestCountOf(text), count) << '"' << text << '"';
}

}  // namespace
}  // namespace mrd
