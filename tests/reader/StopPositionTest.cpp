// The MRD-852's card stop position: the dialog opens on the place the reader last accepted, and
// only an accepted place is remembered.
#include "reader/CardTransportFixture.h"

#include "link/MessageBoxes.h"
#include "reader/CardPosition.h"
#include "support/OperatorInput.h"

#include <QGroupBox>
#include <QPushButton>

#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::CardTransportFixture;
using test::kAck;
using test::kEnq;

constexpr std::string_view kTitle = "Set the card stop position";

class StopPositionTest : public CardTransportFixture {
protected:
    StopPositionTest() { ready("MRD-852", ""); }

    // Clicks "Card Stop Position", then the option `place` (1 to 6; 0 leaves the one chosen on
    // opening) and OK, or Cancel. Returns the place chosen when the dialog opened.
    int setStopPosition(int place, bool ok = true)
    {
        int opened = 0;
        whenOpen<CardPosition>("CardPosition", [&](CardPosition& dialog) {
            for (std::size_t i = 0; i < dialog.Option.size(); ++i)
                if (dialog.Option[i]->isChecked())
                    opened = static_cast<int>(i) + 1;
            bool closed = false;
            QObject::connect(&dialog, &QDialog::finished, [&] { closed = true; });
            if (place > 0)
                choose(dialog.Option[static_cast<std::size_t>(place - 1)]);
            QTest::mouseClick(ok ? dialog.Command1 : dialog.Command2, Qt::LeftButton);
            EXPECT_TRUE(closed) << "OK and Cancel both close the dialog";
        });
        click(window->IRWeizhi);
        return opened;
    }
};

TEST_F(StopPositionTest, TheFirstOpeningOffersTheRfPositionAndSendsIt)
{
    reader.on({0x2E, 0x32}).reply("P0Y<");
    whenOpen<CardPosition>("CardPosition", [&](CardPosition& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Set the card stop position after the operation");
        EXPECT_EQ(dialog.Frame1->title(), "Set the card stop position after the operation");
        EXPECT_TRUE(dialog.Option[2]->isChecked());
        EXPECT_EQ(dialog.Option[2]->text(), "Stop at the RF card operation position");
        QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    });
    click(window->IRWeizhi);
    EXPECT_EQ(reader.commands(), (std::vector<Bytes>{{0x2E, 0x32}}));
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox(kTitle, "Success")});
    // The reply line ends with its check byte as it is, without a leading zero.
    EXPECT_EQ(traceText(), "SD: 02 00 02 2E 32 03 1F \r\n" + kAck + kEnq
                               + "RD: 02  00 04 50 30 59 3C 03 0\r\n\r\n");
    EXPECT_EQ(window->session.CardStopPosition, 3);
}

TEST_F(StopPositionTest, OnlyAnAcceptedPlaceIsOfferedNextTime)
{
    struct Case {
        const char* what;
        int place;
        std::function<void(test::SimReader::Rule&)> answer;
        std::vector<Box> boxes;
        int nextOpening;
    };
    const std::vector<Case> cases{
        {"accepted", 6, [](auto& r) { r.reply("P0Y"); }, {ResultBox(kTitle, "Success")}, 6},
        {"refused", 1, [](auto& r) { r.reply("P0N"); }, {ResultBox(kTitle, "Error")}, 6},
        {"negative", 2, [](auto& r) { r.reply(Bytes{'N', '0', 0x04}); }, {*ReplyErrorBox(4)}, 6},
        {"another letter", 2, [](auto& r) { r.reply("P0Q"); }, {}, 6},
        {"wrong check byte", 4, [](auto& r) { r.reply("P0Y").wrongCheckByte(); },
         {CommErrorBox()}, 6},
        {"not whole after 250 ms", 4, [](auto& r) { r.reply("P0Y").splitReply(5, 300ms); },
         {CommErrorBox()}, 6},
        {"silent after the ENQ", 4, [](auto& r) { r.noHeader(); }, {CommErrorBox()}, 6},
        {"no ACK", 4, [](auto& r) { r.silent(); }, {CommErrorBox()}, 6},
        {"too short for the letter", 4,
         [](auto& r) { r.rawReply({0x02, 0x00, 0x00, 0x03, 0x01}); }, {DataErrorBox()}, 6},
        {"accepted again", 1, [](auto& r) { r.reply("P0Y"); }, {ResultBox(kTitle, "Success")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint8_t sent = static_cast<std::uint8_t>('0' + c.place - 1);
        c.answer(answer({0x2E, sent}));
        setStopPosition(c.place);
        EXPECT_EQ(lastCommand(), (Bytes{0x2E, sent}));
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(window->session.CardStopPosition, c.nextOpening);
        EXPECT_EQ(setStopPosition(0, false), c.nextOpening);
    }
}

TEST_F(StopPositionTest, ThePlaceChosenWithTheArrowKeysIsSent)
{
    answer({0x2E, 0x31}).reply("P0Y");
    whenOpen<CardPosition>("CardPosition", [&](CardPosition& dialog) {
        test::pressKeyOn(*dialog.Option[2], Qt::Key_Left);
        EXPECT_TRUE(dialog.Option[1]->isChecked());
        QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    });
    click(window->IRWeizhi);
    EXPECT_EQ(lastCommand(), (Bytes{0x2E, 0x31}));
    EXPECT_EQ(window->session.CardStopPosition, 2);
}

TEST_F(StopPositionTest, CancelAfterAClickSendsNothingAndChangesNothing)
{
    EXPECT_EQ(setStopPosition(5, false), 3);
    EXPECT_TRUE(port.writes().empty());
    EXPECT_EQ(window->session.CardStopPosition, 3);
    EXPECT_EQ(setStopPosition(0, false), 3);
    EXPECT_EQ(window->session.PendingStopPosition, 3);
}

}  // namespace
}  // namespace mrd
