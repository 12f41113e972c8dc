// The MRD-852's move-card dialog: each OK moves the card at once and the dialog stays open; the
// cleaning asks where the card is first.
#include "reader/CardTransportFixture.h"

#include "link/MessageBoxes.h"
#include "reader/CardPathPicture.h"
#include "reader/MoveCard.h"
#include "reader/PopOptionForm.h"

#include <QGroupBox>
#include <QPushButton>

#include <string>
#include <vector>

namespace mrd {
namespace {

using test::CardTransportFixture;
using test::kAck;
using test::kEnq;
using test::kStatus;

const Bytes kClean{0x32, 0x37};
const Box kRefusal = ResultBox("Reader Status", kRemoveCardsFirst);

class MoveCardTest : public CardTransportFixture {
protected:
    MoveCardTest() { ready("MRD-852", ""); }

    // Clicks "Move Card" and runs `script` in the dialog; whether the dialog was closed by then.
    bool inMoveDialog(const std::function<void(PopOptionForm&)>& script)
    {
        bool closed = false;
        whenOpen<PopOptionForm>("PopOptionForm", [&](PopOptionForm& dialog) {
            QObject::connect(&dialog, &QDialog::finished, [&] { closed = true; });
            script(dialog);
        });
        click(window->IRPOP);
        return closed;
    }

    // The next OK, a while after the last one; only its boxes are kept.
    void ok(PopOptionForm& dialog) { click(dialog.Command1); }
};

TEST_F(MoveCardTest, EveryOkMovesTheCardAndOnlyCancelCloses)
{
    reader.on({0x32, 0x30}).reply("P0Y");
    reader.on({0x32, 0x35}).reply("P0Y");
    const bool closed = inMoveDialog([&](PopOptionForm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Move Card Option");
        EXPECT_EQ(dialog.Frame1->title(), "Move Card Option");
        EXPECT_TRUE(dialog.Option[0]->isChecked());
        EXPECT_EQ(window->session.DialogOption, 0);
        ok(dialog);
        ok(dialog);
        EXPECT_EQ(reader.commands(), (std::vector<Bytes>{{0x32, 0x30}, {0x32, 0x30}}));
        EXPECT_TRUE(dialogs.boxes().empty());
        choose(dialog.Option[6]);
        ok(dialog);
        EXPECT_EQ(lastCommand(), (Bytes{0x32, 0x35}));
        EXPECT_EQ(traceText(), "SD: 02 00 02 32 35 03 04 \r\n" + kAck + kEnq
                                   + "RD: 02 00 03 50 30 59 03 3B \r\n\r\n\r\n");
        EXPECT_EQ(dialog.result(), 0);
        click(dialog.Command2);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(window->session.DialogOption, 7);
    EXPECT_FALSE(Timer2().enabled());
}

TEST_F(MoveCardTest, CancelOrEscapeRightAwaySendsNothing)
{
    for (bool escape : {false, true}) {
        window->session.DialogOption = 5;
        const bool closed = inMoveDialog([&](PopOptionForm& dialog) {
            choose(dialog.Option[3]);
            escape ? QTest::keyClick(&dialog, Qt::Key_Escape) : click(dialog.Command2);
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(window->session.DialogOption, 0);
    }
    EXPECT_TRUE(port.writes().empty());
}

TEST_F(MoveCardTest, EachMoveSendsItsPlaceAndShowsWhatWentWrong)
{
    struct Case {
        std::size_t option;  // 0 to 6
        std::uint8_t sent;
        std::function<void(test::SimReader::Rule&)> answer;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {0, '0', [](auto& r) { r.reply("P0Y"); }, {}},
        {1, '1', [](auto& r) { r.reply("P0N"); }, {ResultBox("Move card", "Move card Error")}},
        {2, '.', [](auto& r) { r.reply("P0E"); }, {ResultBox("Move card", "No Card In The Reader")}},
        {3, '/', [](auto& r) { r.reply("P0W"); },
         {ResultBox("Move card", "The card is not on the IC card operation position")}},
        {4, '2', [](auto& r) { r.reply("P0Z"); }, {}},
        {5, '3', [](auto& r) { r.reply(Bytes{'N', '0', 0x01}); }, {*ReplyErrorBox(1)}},
        {6, '5', [](auto& r) { r.reply("P0N").wrongCheckByte(); }, {}},
        {0, '0', [](auto& r) { r.silent(); }, {CommErrorBox()}},
        {0, '0', [](auto& r) { r.noHeader(); }, {CommErrorBox()}},
        {0, '0', [](auto& r) { r.reply("P0Y").partialBody(1); }, {DataErrorBox()}},
    };
    inMoveDialog([&](PopOptionForm& dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.option + 1);
            c.answer(answer({0x32, c.sent}));
            choose(dialog.Option[c.option]);
            ok(dialog);
            EXPECT_EQ(lastCommand(), (Bytes{0x32, c.sent}));
            EXPECT_EQ(dialogs.boxes(), c.boxes);
        }
        click(dialog.Command2);
    });
    EXPECT_FALSE(Timer2().enabled());
}

TEST_F(MoveCardTest, CleaningIsRefusedUnlessTheReaderReportsNoCard)
{
    struct Case {
        const char* what;
        std::function<void(test::SimReader::Rule&)> status;
        std::vector<Box> boxes;
    };
    const std::vector<Case> refused{
        {"card at the IC position", [](auto& r) { r.reply("P0K0"); }, {kRefusal}},
        {"no answer", [](auto& r) { r.silent(); }, {CommErrorBox(), kRefusal}},
        {"no reply after the ENQ", [](auto& r) { r.noHeader(); }, {CommErrorBox(), kRefusal}},
        {"short negative reply", [](auto& r) { r.reply(Bytes{'N', '0', 0x02}); },
         {*ReplyErrorBox(2), kRefusal}},
        // A reply of eight bytes tells no position, even with an 'N' where the letter would be.
        {"short reply", [](auto& r) { r.reply("P0N"); }, {kRefusal}},
        {"wrong check byte", [](auto& r) { r.reply("P0N0").wrongCheckByte(); }, {kRefusal}},
        {"too short for the marker", [](auto& r) { r.rawReply({0x02, 0x00, 0x02}); },
         {DataErrorBox(), kRefusal}},
    };
    inMoveDialog([&](PopOptionForm& dialog) {
        choose(dialog.Option[7]);
        for (const Case& c : refused) {
            SCOPED_TRACE(c.what);
            window->session.CardInside = false;
            c.status(answer(kStatus));
            const auto sent = reader.commands().size();
            ok(dialog);
            EXPECT_EQ(reader.commands().size(), sent + 1);
            EXPECT_EQ(lastCommand(), kStatus);
            EXPECT_EQ(dialogs.boxes(), c.boxes);
            EXPECT_TRUE(window->session.CardInside);
        }
        click(dialog.Command2);
    });
    EXPECT_EQ(window->session.DialogOption, kCleanReaderOption);
}

TEST_F(MoveCardTest, AnAcceptedCleaningAsksForTheCleaningCard)
{
    struct Case {
        std::function<void(test::SimReader::Rule&)> answer;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {[](auto& r) { r.reply("P0Y"); },
         {ResultBox("Clean Reader",
                    "Set 'Clean Reader' Success\r\nPlease insert the Cleaning card")}},
        {[](auto& r) { r.reply("P0N"); }, {ResultBox("Clean Reader", "Set 'Clean Reader' Error")}},
        {[](auto& r) { r.reply("P0E"); }, {ResultBox("Move card", "No Card In The Reader")}},
        {[](auto& r) { r.reply("P0W"); },
         {ResultBox("Move card", "The card is not on the IC card operation position")}},
    };
    reader.on(kStatus).reply("P0N ");
    inMoveDialog([&](PopOptionForm& dialog) {
        choose(dialog.Option[7]);
        for (const Case& c : cases) {
            c.answer(answer(kClean));
            ok(dialog);
            EXPECT_EQ(dialogs.boxes(), c.boxes);
            EXPECT_FALSE(window->session.CardInside);
        }
        // Each exchange starts the trace afresh: only the cleaning's is left.
        EXPECT_EQ(traceText(), "SD: 02 00 02 32 37 03 06 \r\n" + kAck + kEnq
                                   + "RD: 02 00 03 50 30 57 03 35 \r\n\r\n\r\n");
        record(true);
        window->monitor->clear();
        ok(dialog);
        click(dialog.Command2);
    });
    EXPECT_EQ(reader.commands().size(), 10u);
    EXPECT_EQ(traceText(), "SD: 02 00 02 31 30 03 02 \r\n" + kAck + kEnq
                               + "RD: 02  00 04 50 30 4E 20 03 0B\r\n\r\n"
                               + "SD: 02 00 02 32 37 03 06 \r\n" + kAck + kEnq
                               + "RD: 02 00 03 50 30 57 03 35 \r\n\r\n\r\n");
    EXPECT_FALSE(Timer2().enabled());
}

TEST_F(MoveCardTest, WithoutAPortTheDialogOpensAndEveryOkRefusesOnce)
{
    ready("MRD-852", "MRD-852", false);
    inMoveDialog([&](PopOptionForm& dialog) {
        for (std::size_t option : {0, 7}) {
            choose(dialog.Option[option]);
            ok(dialog);
            EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox(kPortSetupFirst)});
        }
        click(dialog.Command2);
    });
    EXPECT_TRUE(port.writes().empty());
}

}  // namespace
}  // namespace mrd
