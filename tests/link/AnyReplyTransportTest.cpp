// Card transport (eject and its poll, the moves and the cleaning, the stop position, the entry
// control of both models), the read test's receive steps and the MRD-617's reading method, run
// against the reader that answers anything (link/AnyReply.h). Besides what every command is
// checked for, what a command keeps of a reply (an accepted eject, a card seen, a setting read, a
// read counted) must come from a reply that says so.
#include "link/AnyReply.h"
#include "link/ReaderWindowRig.h"

#include "link/CommandFrame.h"
#include "link/MessageBoxes.h"
#include "link/ReplyFrame.h"
#include "magnetic/MagneticPage.h"
#include "magnetic/ReadMethod.h"
#include "magnetic/ReadTest.h"
#include "magnetic/TrackRequest.h"
#include "reader/Eject.h"
#include "reader/EntryControl.h"
#include "reader/MoveCard.h"
#include "reader/StopPosition.h"
#include "shell/TracePanel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mrd::anyreply {
namespace {

using namespace std::chrono_literals;

// How long the exchanges may take, their waits added up: whole-second deadlines half a second
// over at most, the move's own ones not at all.
constexpr auto kFixedDelays = 100ms + 250ms;
constexpr auto kStatusQuery = 100ms + 200ms;
constexpr auto kEject = 300ms + 12500ms + 3500ms;
constexpr auto kMove = 300ms + 12000ms + 3000ms;
constexpr auto kEntryControl = 5500ms + 12500ms + 12500ms;
constexpr auto kTrackReceive = 12500ms + 3500ms;
constexpr auto kReadMethod = 100ms + 3500ms + 100ms;

bool shownAny(const Bench& b)
{
    return !b.dialogs.boxes().empty();
}

bool shown(const Bench& b, const Box& box)
{
    const std::vector<Box>& boxes = b.dialogs.boxes();
    return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
}

// ---- Eject and the post-eject poll ------------------------------------------------------

// The eject counts as accepted exactly when the reply says 'Y', and then shows nothing.
void runEject(Bench& b)
{
    const bool accepted = SendEject(b.link);
    if (accepted != (letterOf(replyAfterEnq(b), 2) == 'Y'))
        b.fault = accepted ? "an eject taken as accepted for a reply that does not say 'Y'"
                           : "an eject the reader accepted not taken";
    else if (accepted && shownAny(b))
        b.fault = "an eject taken as accepted with a box shown";
}

// One tick: silent, and a card seen exactly when the reply came whole within the pause after the
// ENQ with a right check byte and the card-inside letter at frame byte 5. The marker is not
// looked at: the poll reads the letter of any reply.
void runEjectPoll(Bench& b)
{
    const bool inside = StatusShowsCardInside(b.link);
    const ReplyFrame reply(replyAfterEnq(b));
    const bool expected =
        reply.cameWhole() && reply.checkByteOk() && reply.byte(5) == std::uint8_t{'Y'};
    if (shownAny(b))
        b.fault = "a box from the silent poll";
    else if (inside != expected)
        b.fault = inside ? "a card seen in a reply that does not show one"
                         : "a card shown by the reply but not seen";
}

// ---- Moves and the cleaning ---------------------------------------------------------------

const Box kRemoveCardsBox = ResultBox("Reader Status", kRemoveCardsFirst);
const Box kCleaningSet =
    ResultBox("Clean Reader", "Set 'Clean Reader' Success\r\nPlease insert the Cleaning card");

// OK on "Clean Reader" as the dialog runs it: the status query, then the cleaning or its refusal.
// The query frees the cleaning exactly for a reply of nine bytes or more, as it stood at the end
// of the pause, with a right check byte and a position letter (frame byte 5) that names no card;
// like the poll, it does not look at the marker.
void runCleanReader(Bench& b)
{
    bool CardInside = b.rng.percent(50);
    QueryCardInside(b.link, CardInside);
    const ReplyFrame reply(replyAfterEnq(b));
    const bool noCard =
        reply.size() >= 9 && reply.checkByteOk() && reply.byte(5) == std::uint8_t{'N'};
    if (CardInside == noCard) {
        b.fault = CardInside ? "an empty reader reported, yet the cleaning refused"
                             : "the cleaning freed by a reply that does not report an empty reader";
        return;
    }
    b.beginCommand();
    if (CardInside) {
        b.link.dialogs.showBox(kRemoveCardsBox);
        return;
    }
    SendMoveCommand(b.link, kCleanReaderOption);
    if (shown(b, kCleaningSet) && letterOf(replyAfterEnq(b, 1), 2) != 'Y')
        b.fault = "the cleaning's success shown for a reply that does not say 'Y'";
}

// ---- Stop position and entry control ------------------------------------------------------

// The position is kept, and its success shown, exactly when the reply says 'Y'.
void runStopPosition(Bench& b)
{
    const int position = 1 + static_cast<int>(b.rng.below(6));
    const int before = 1 + static_cast<int>(b.rng.below(6));
    int CardStopPosition = before;
    SendStopPosition(b.link, position, CardStopPosition);
    const bool success = shown(b, ResultBox("Set the card stop position", "Success"));
    if (success != (letterOf(replyAfterEnq(b), 2) == 'Y'))
        b.fault = "the stop position's success shown otherwise than the reply says";
    else if (CardStopPosition != (success ? position : before))
        b.fault = "the stop position kept otherwise than the reader's success says";
}

const Box kEntrySet = ResultBox("Card Enter Setting", "Card enter setting success");

// The dialog's choice: mostly OK on one of `count` options, sometimes Cancel (0).
int dialogChoice(Rng& rng, int count)
{
    return rng.percent(10) ? 0 : 1 + static_cast<int>(rng.below(static_cast<std::size_t>(count)));
}

// The MRD-852's entry setting as a status reply with a right check byte names it: the letter at
// text byte 3 or 4 of a body of six bytes or more, found in `letters` ('N', 'I', 'J', 'K' for the
// front modes 1 to 4; 'J', 'N' for the rear ones); `setting` otherwise. The marker is not looked
// at: a body that long is a status reply, and only a shorter one is read as a refusal.
int settingNamed(const Bytes& reply, std::size_t at, std::string_view letters, int setting)
{
    if (reply.size() < 3 + 6 || !ReplyFrame(reply).checkByteOk() || 3 + at >= reply.size())
        return setting;
    const std::size_t found = letters.find(static_cast<char>(reply[3 + at]));
    return found == std::string_view::npos ? setting : static_cast<int>(found) + 1;
}

// The setting is read first, whatever comes of it the setting chosen is sent after.
void runEntryControl852(Bench& b)
{
    const int frontBefore = static_cast<int>(b.rng.below(5));
    const int rearBefore = static_cast<int>(b.rng.below(3));
    int front = frontBefore;
    int rear = rearBefore;
    QueryEntrySetting852(b.link, front, rear);
    const Bytes reply = replyAfterEnq(b);
    if (front != settingNamed(reply, 3, "NIJK", frontBefore)
        || rear != settingNamed(reply, 4, "JN", rearBefore)) {
        b.fault = "an entry setting taken from a reply that does not name it";
        return;
    }
    b.beginCommand();
    SendEntryControl852(b.link, dialogChoice(b.rng, 4), dialogChoice(b.rng, 2));
    if (shown(b, kEntrySet) && letterOf(replyAfterEnq(b, 1), 3) != 'Y')
        b.fault = "the entry setting's success shown for a reply that does not say 'Y'";
}

void runEntryControl954(Bench& b)
{
    SendEntryControl954(b.link, dialogChoice(b.rng, 2));
    if (shown(b, kEntrySet) && letterOf(replyAfterEnq(b), 2) != 'Y')
        b.fault = "the entry setting's success shown for a reply that does not say 'Y'";
}

// ---- The MRD-617's reading method ---------------------------------------------------------

void runReadMethod(Bench& b)
{
    ReadMethod method;
    method.binMode = b.rng.percent(50);
    method.uploadsProhibited = b.rng.percent(50);
    method.trackCode = TrackCode(b.rng.percent(50), b.rng.percent(50), b.rng.percent(50));
    method.readMethodChoice = static_cast<int>(b.rng.below(2));
    const auto form = b.rng.percent(50) ? ReadMethodTrace::Panel : ReadMethodTrace::Record;
    const bool taken = SetReadMethodCommand(b.link, method, form);
    // Frame byte 9, text byte 6; a reply completed as its wait ran out is not taken.
    const bool says = letterOf(replyAfterEnq(b), 6) == 'Y' && !shown(b, CommErrorBox());
    if (taken != says)
        b.fault = taken ? "a reading method taken for a reply that does not say 'Y'"
                        : "a reading method the reader took not taken";
    else if (taken && shownAny(b))
        b.fault = "a reading method taken with a box shown";
}

// ---- The read test's receive steps --------------------------------------------------------

// The test's counters and the tracks' read and error counters.
std::vector<std::uint64_t> readCounters(MagneticPage& page)
{
    std::vector<std::uint64_t> counters{counterValue(*page.ReadNumLabel),
                                        counterValue(*page.ErrNumLabel)};
    for (std::size_t t = 0; t < 3; ++t) {
        counters.push_back(counterValue(*page.MCErrorNumS[3 * t]));
        counters.push_back(counterValue(*page.MCErrorNumS[3 * t + 1]));
    }
    return counters;
}

// Whether the receive step had a reply to take: a header, then within its wait the LEN + 2 bytes
// it announced, six at the least. Neither the check byte nor the marker is looked at: a body of
// six bytes or more is a read, whatever it says.
bool replyTaken(const Bytes& reply)
{
    if (reply.size() < 3)
        return false;
    const std::size_t len = std::size_t{reply[1]} * 256 + reply[2];
    const std::size_t body = reply.size() - 3;
    return body >= len + 2 && body >= 6;
}

// Every counter moves by one at the most and never back, an error read is a read, and a reply
// the step did not take counts nothing.
std::optional<std::string> counterFaults(const std::vector<std::uint64_t>& before,
                                         const std::vector<std::uint64_t>& after, bool taken)
{
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (after[i] < before[i])
            return "a counter went back";
        if (after[i] > before[i] + 1)
            return "a counter moved by more than one in a step";
        if (after[i] != before[i] && !taken)
            return "a read counted for a reply the step did not take";
    }
    if (after[1] > before[1] && after[0] == before[0])
        return "an error read not counted as a read";
    return std::nullopt;
}

// The state a running test may be in when its step comes: counters, the count asked for, the
// tracks and their form as the operator chose them.
void prepareTest(Bench& b, ReaderMain& window)
{
    MagneticPage& page = *window.magnetic;
    ReadTest& test = page.readTest();
    window.RsCommand_Click();
    window.monitor->clear();
    const std::uint64_t reads = b.rng.below(5);
    page.ReadNumLabel->setText(QString::number(reads));
    page.ErrNumLabel->setText(QString::number(b.rng.below(reads + 1)));
    for (QLabel* counter : page.MCErrorNumS)
        counter->setText(QString::number(b.rng.below(5)));
    const std::uint64_t asked = reads + (b.rng.percent(90) ? 1 + b.rng.below(3) : 0);
    test.ReadTestCount = static_cast<std::int64_t>(asked);
    // The box stays editable while the test runs: the operator may have typed anything since.
    static constexpr const char* kTyped[]{"", "abc", "-1", "1.5", "99999"};
    page.LianXuText->setText(b.rng.percent(90) ? QString::number(asked)
                                               : QString(kTyped[b.rng.below(std::size(kTyped))]));
    for (QCheckBox* track : page.TrackCheck)
        track->setChecked(b.rng.percent(70));
    (b.rng.percent(50) ? page.MreadOption1 : page.MreadOption2)->setChecked(true);
    window.session.TrackBinMode = page.MreadOption2->isChecked() ? -1 : 0;
    test.poll = PollRepeat{};
    if (const auto reason = test.log().open())
        b.fault = "the test record cannot be opened: " + *reason;
    test.ReadTestRunning = true;
}

std::array<QString, 3> trackTexts(MagneticPage& page)
{
    return {page.TrackText[0]->toPlainText(), page.TrackText[1]->toPlainText(),
            page.TrackText[2]->toPlainText()};
}

// The test's timers after its steps: one step armed at the most, none once the test stopped.
std::optional<std::string> timerFaults(MagneticPage& page)
{
    const auto timers = page.readTestTimers();
    const auto armed = std::count_if(timers.begin(), timers.end(),
                                     [](const WindowTimer* timer) { return timer->enabled(); });
    if (armed > 1)
        return "more than one step of the test armed";
    if (armed == 1 && !page.readTest().ReadTestRunning)
        return "a step armed after the test stopped";
    return std::nullopt;
}

// After the steps: their record is the run's trace, checked against the bytes; the panel stays
// empty; the counters move as a reply allows; the test goes on with one step or none.
void finishTest(Bench& b, ReaderWindowRig& rig, const std::vector<std::uint64_t>& before,
                const std::array<QString, 3>& tracksBefore, const Bytes& reply)
{
    ReaderMain& window = rig.window();
    MagneticPage& page = *window.magnetic;
    if (!b.fault)
        b.fault = timerFaults(page);
    if (!b.fault)
        b.fault = counterFaults(before, readCounters(page), replyTaken(reply));
    if (!b.fault && !replyTaken(reply) && trackTexts(page) != tracksBefore)
        b.fault = "tracks shown from a reply the step did not take";
    window.RsCommand_Click();
    b.trace.append(rig.record());
    if (!b.fault && !window.monitor->text().empty())
        b.fault = "the read test wrote to the trace panel";
}

// The MRD-852 or MRD-954 read: the request tick, then, once it has armed it, the receive step,
// which counts the read and ejects the card.
std::function<void(Bench&)> receive852954(const std::string& model)
{
    auto rig = std::make_shared<ReaderWindowRig>(model);
    return [rig](Bench& b) {
        // The MRD-954's eject sends its ENQ twice and records it once.
        b.enqTracedOnce = true;
        rig->attach(b);
        ReaderMain& window = rig->window();
        MagneticPage& page = *window.magnetic;
        prepareTest(b, window);
        const std::vector<std::uint64_t> before = readCounters(page);
        page.readTest().Timer954a1_Timer();
        const std::array<QString, 3> tracks = trackTexts(page);
        if (page.Timer954a2->enabled()) {
            b.beginCommand();
            page.readTest().Timer954a2_Timer();
        }
        finishTest(b, *rig, before, tracks, replyAfterEnq(b));
        rig->detach();
    };
}

// The MRD-617's own upload: the poll answers what the reader announced, and once it has armed
// it, the receive step takes the read and counts it.
std::function<void(Bench&)> receive617()
{
    auto rig = std::make_shared<ReaderWindowRig>("MRD-617");
    return [rig](Bench& b) {
        rig->attach(b);
        ReaderMain& window = rig->window();
        MagneticPage& page = *window.magnetic;
        prepareTest(b, window);
        const std::vector<std::uint64_t> before = readCounters(page);
        const Bytes announced = announcement(b.rng);
        if (!announced.empty())
            b.fakePort.inject(announced);
        page.readTest().Timer617a_Timer();
        const std::array<QString, 3> tracks = trackTexts(page);
        Bytes reply;
        if (page.Timer617b->enabled()) {
            const std::size_t polled = b.reads().size();
            page.readTest().Timer617b_Timer();
            const std::vector<Bytes> reads = b.reads();
            for (std::size_t i = polled; i < reads.size(); ++i)
                reply.insert(reply.end(), reads[i].begin(), reads[i].end());
        }
        finishTest(b, *rig, before, tracks, reply);
        rig->detach();
    };
}

std::vector<CommandRow> transportRows()
{
    std::vector<CommandRow> rows{
        {.name = "Eject", .run = runEject, .longest = kEject},
        {.name = "EjectPoll", .run = runEjectPoll, .traced = false, .longest = kFixedDelays},
    };
    for (int option = 1; option < kCleanReaderOption; ++option)
        rows.push_back({.name = "MoveCard_Option" + std::to_string(option),
                        .run = [option](Bench& b) { SendMoveCommand(b.link, option); },
                        .longest = kMove});
    rows.push_back({.name = "MoveCard_CleanReader",
                    .run = runCleanReader,
                    .refusals = {kRemoveCardsBox},
                    .longest = kStatusQuery + kMove});
    rows.push_back({.name = "StopPosition", .run = runStopPosition, .longest = kFixedDelays});
    rows.push_back({.name = "EntryControl_MRD954",
                    .run = runEntryControl954,
                    .longest = kEntryControl});
    rows.push_back({.name = "EntryControl_MRD852",
                    .run = runEntryControl852,
                    .longest = 2 * kEntryControl});

    // The eject after a read reads its letter at frame byte 5 whatever the reply's marker: a
    // refusal whose code is 'N' or 'E' stops the test with that letter's box (no success).
    // The request's ACK is looked for once after 100 ms, and so is the eject's.
    rows.push_back({.name = "ReadTest_MRD852Receive",
                    .refusalShowsOnlyItsErrorBox = false,
                    .longest = 100ms + kTrackReceive + 100ms + 12500ms + 100ms,
                    .rig = [] { return receive852954("MRD-852"); }});
    rows.push_back({.name = "ReadTest_MRD954Receive",
                    .refusalShowsOnlyItsErrorBox = false,
                    .longest = 100ms + kTrackReceive + 100ms + 3500ms + 100ms,
                    .rig = [] { return receive852954("MRD-954"); }});
    rows.push_back({.name = "ReadTest_MRD617Receive", .longest = kTrackReceive, .rig = receive617});
    rows.push_back({.name = "ReadMethod_MRD617", .run = runReadMethod, .longest = kReadMethod});
    return rows;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Transport, AnyReplyCommand, ::testing::ValuesIn(transportRows()),
                         rowName);

}  // namespace mrd::anyreply
