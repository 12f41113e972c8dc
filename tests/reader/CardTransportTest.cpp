// The card-moving buttons of "Common": their refusals, the eject, and the silent status poll that
// follows an accepted eject until a card is back in.
#include "reader/CardTransportFixture.h"

#include "link/MessageBoxes.h"
#include "support/PaintCounter.h"

#include <QPushButton>

#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::CardTransportFixture;
using test::kAck;
using test::kEject;
using test::kEjectSend;
using test::kEnq;
using test::kStatus;


class CardTransportTest : public CardTransportFixture {};

TEST_F(CardTransportTest, RefusalsShowOneBoxAndSendNothing)
{
    struct Case {
        const char* button;
        const char* label;
        const char* detected;
        bool portOpen;
        std::string_view refusal;
    };
    const std::vector<Case> cases{
        {"IRPOP", "", "MRD-954", true, kChooseModelFirst},
        {"IRPOP", "MRD-925", "MRD-925", true, "No ejection command for this sample"},
        {"IRPOP", "MRD-617", "", true, "No ejection command for this sample"},
        {"IRPOP", "MRD-954", "MRD-954", false, kPortSetupFirst},
        {"IRPOP", "MRD-743/745", "MRD-745", false, kPortSetupFirst},
        {"IRWeizhi", "", "MRD-852", true, kChooseModelFirst},
        {"IRWeizhi", "MRD-852", "MRD-852", false, kPortSetupFirst},
        {"IRWeizhi", "MRD-954", "", false, kPortSetupFirst},
        {"IRProhibit", "", "MRD-852", true, kChooseModelFirst},
        {"IRProhibit", "MRD-852", "", true, kChooseProperModel},
        {"IRProhibit", "MRD-954", "MRD-852", true, kChooseProperModel},
        {"IRProhibit", "MRD-743/745", "MRD-745", true, kChooseProperModel},
        {"IRProhibit", "MRD-852", "", false, kPortSetupFirst},
        // After "Close Comm" with the model confirmed: one box on either model.
        {"IRProhibit", "MRD-852", "MRD-852", false, kPortSetupFirst},
        {"IRProhibit", "MRD-954", "MRD-954", false, kPortSetupFirst},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.label + " / " + c.detected);
        ready(c.label, c.detected, c.portOpen);
        click(window->findChild<QPushButton*>(c.button));
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox(c.refusal)});
    }
    EXPECT_TRUE(dialogs.modalsRun().empty());
    EXPECT_TRUE(port.writes().empty());
}

TEST_F(CardTransportTest, EjectShowsTheReadersAnswerAndOnlyAnAcceptedOneStartsThePoll)
{
    struct Case {
        const char* what;
        std::function<void(test::SimReader::Rule&)> answer;
        std::vector<Box> boxes;
        bool polls;
    };
    const std::vector<Case> cases{
        {"accepted", [](auto& r) { r.reply("P0Y"); }, {}, true},
        {"refused", [](auto& r) { r.reply("P0N"); }, {ResultBox("Eject Card", "Eject Card Error")}, false},
        {"no card", [](auto& r) { r.reply("P0E"); }, {ResultBox("Eject Card", "No Card In The Reader")}, false},
        {"another letter", [](auto& r) { r.reply("P0O"); }, {}, false},
        {"wrong check byte", [](auto& r) { r.reply("P0Y").wrongCheckByte(); }, {}, false},
        {"negative", [](auto& r) { r.reply(Bytes{'N', '0', 0x02}); }, {*ReplyErrorBox(2)}, false},
        {"silent", [](auto& r) { r.silent(); }, {CommErrorBox()}, false},
        {"NAK", [](auto& r) { r.nak(); }, {CommErrorBox()}, false},
        {"body late", [](auto& r) { r.reply("P0Y").partialBody(2); }, {DataErrorBox()}, false},
        {"too short for a letter", [](auto& r) { r.rawReply({0x02, 0x00, 0x00, 0x03, 0x01}); },
         {DataErrorBox()}, false},
    };
    // The eject goes out for the chosen model whatever the port setup confirmed.
    for (const char* label : {"MRD-954", "MRD-743/745"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(label) + ": " + c.what);
            ready(label, "MRD-852");
            Timer2().setEnabled(false);
            c.answer(answer(kEject));
            const auto sent = reader.commands().size();
            click(window->IRPOP);
            EXPECT_EQ(reader.commands().size(), sent + 1);
            EXPECT_EQ(reader.commands().back(), kEject);
            EXPECT_EQ(dialogs.boxes(), c.boxes);
            EXPECT_EQ(Timer2().enabled(), c.polls);
            EXPECT_THAT(traceText(), ::testing::StartsWith(kEjectSend));
            EXPECT_THAT(traceText(), ::testing::EndsWith("\r\n"));
        }
    }
}

TEST_F(CardTransportTest, TheFirstTickComesASecondAfterTheEjectAndTracesNothing)
{
    ready("MRD-954", "MRD-954");
    EXPECT_FALSE(Timer2().enabled());
    EXPECT_EQ(Timer2().interval(), 500);
    reader.on(kEject).reply("P0Y");
    reader.on(kStatus).reply("P0N");
    click(window->IRPOP);
    const std::string ejectTrace =
        kEjectSend + kAck + kEnq + "RD: 02 00 03 50 30 59 03 3B \r\n\r\n\r\n";
    EXPECT_EQ(traceText(), ejectTrace);
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_TRUE(Timer2().enabled());
    EXPECT_EQ(Timer2().interval(), 1000);

    timers.runFor(999ms);
    EXPECT_EQ(reader.commands(), std::vector<Bytes>{kEject});
    timers.runFor(1ms);
    EXPECT_EQ(reader.commands(), (std::vector<Bytes>{kEject, kStatus}));
    // A tick holds the window for its two pauses, then the next comes a second after it began.
    timers.runFor(2s);
    EXPECT_EQ(reader.commands().size(), 4u);
    EXPECT_EQ(traceText(), ejectTrace);
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_TRUE(Timer2().enabled());
}

TEST_F(CardTransportTest, ThePollGoesOnUntilAWholeReplySaysACardIsIn)
{
    ready("MRD-954", "MRD-954");
    reader.on(kEject).reply("P0Y");
    click(window->IRPOP);
    window->monitor->SDTDText->setPlainText("earlier");
    fillTracks();

    struct Case {
        const char* what;
        std::function<void(test::SimReader::Rule&)> answer;
    };
    const std::vector<Case> goesOn{
        {"no card", [](auto& r) { r.reply("P0N"); }},
        {"card at the front", [](auto& r) { r.reply("P0O"); }},
        {"wrong check byte", [](auto& r) { r.reply("P0Y").wrongCheckByte(); }},
        {"cut at the pause's end", [](auto& r) { r.reply("P0Y").splitReply(6, 260ms); }},
        // 02 00 05 50 30 59 3E: the XOR of the six bytes before the 3E is 3E, yet LEN promises
        // three more bytes.
        {"cut where the bytes so far match their XOR",
         [](auto& r) { r.reply("P0Y>!").splitReply(7, 260ms); }},
        {"late", [](auto& r) { r.reply("P0Y").replyAfter(300ms); }},
        {"silent", [](auto& r) { r.silent(); }},
        {"NAK", [](auto& r) { r.nak(); }},
    };
    for (const Case& c : goesOn) {
        SCOPED_TRACE(c.what);
        c.answer(answer(kStatus));
        const auto sent = reader.commands().size();
        ASSERT_TRUE(timers.fireNext());
        EXPECT_EQ(reader.commands().size(), sent + 1);
        EXPECT_TRUE(Timer2().enabled());
        EXPECT_FALSE(tracksEmpty());
    }

    // A closed port: the tick ends at its flush, silently.
    port.close();
    answer(kStatus).reply("P0Y");
    const auto writes = port.writes().size();
    ASSERT_TRUE(timers.fireNext());
    EXPECT_EQ(port.writes().size(), writes);
    EXPECT_TRUE(Timer2().enabled());
    port.openNow();

    // Neither "Record Data" nor a box: the poll leaves no sign but the emptied tracks.
    EXPECT_FALSE(window->monitor->isRecording());
    ASSERT_TRUE(timers.fireNext());
    EXPECT_FALSE(Timer2().enabled());
    EXPECT_TRUE(tracksEmpty());
    EXPECT_EQ(traceText(), "earlier");
    EXPECT_TRUE(dialogs.boxes().empty());

    fillTracks();
    const auto sent = reader.commands().size();
    timers.runFor(5s);
    EXPECT_EQ(reader.commands().size(), sent);
    EXPECT_FALSE(tracksEmpty());
}

// Waiting for a card, the poll leaves the window as it is: no tick makes any of it paint again,
// whether the reader answers or has gone silent.
TEST_F(CardTransportTest, ThePollPaintsNothingWhileItWaits)
{
    ready("MRD-954", "MRD-954");
    reader.on(kEject).reply("P0Y");
    reader.on(kStatus).reply("P0N");
    window->SSTab1->setCurrentWidget(window->magnetic);
    window->show();
    click(window->IRPOP);
    fillTracks();
    ASSERT_TRUE(test::fireAndPaint(timers, 1));

    test::PaintCounter paints(*window, true);
    for (const bool silent : {false, true}) {
        if (silent)
            answer(kStatus).silent();
        ASSERT_TRUE(test::fireAndPaint(timers, 10));
        EXPECT_EQ(paints.count(), 0) << (silent ? "silent" : "no card");
    }
    EXPECT_TRUE(Timer2().enabled());

    // The card back in: the emptied track boxes are painted.
    answer(kStatus).reply("P0Y");
    ASSERT_TRUE(test::fireAndPaint(timers, 1));
    EXPECT_TRUE(tracksEmpty());
    EXPECT_GT(paints.count(), 0);
}

TEST_F(CardTransportTest, EveryTickStopsTheReadTestsStatusPoll)
{
    ready("MRD-954", "MRD-954");
    reader.on(kStatus).reply("P0N");
    window->magnetic->Timer954a->setEnabled(true);
    window->transport->PollAfterEject();
    EXPECT_FALSE(window->magnetic->Timer954a->enabled());

    // Even on a closed port.
    port.close();
    window->magnetic->Timer954a->setEnabled(true);
    window->transport->PollAfterEject();
    EXPECT_FALSE(window->magnetic->Timer954a->enabled());
}

}  // namespace
}  // namespace mrd
