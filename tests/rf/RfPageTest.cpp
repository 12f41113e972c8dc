// The "RF CARD" page on the reader window, used as the operator does: keys typed into the boxes,
// clicks on the options and buttons, the simulated reader on the other end.
#include "shell/ReaderWindowFixture.h"

#include "link/MessageBoxes.h"
#include "rf/RFVELUEOP.h"
#include "rf/RfPage.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;

class RfPageTest : public test::ReaderWindowFixture {
protected:
    RfPageTest()
    {
        window->SSTab1->setCurrentWidget(window->rf);
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    ~RfPageTest() override { window->hide(); }

    RfPage& rf() { return *window->rf; }
    ReaderSession& session() { return window->session; }
    QWidget* focus() { return QApplication::focusWidget(); }

    // As a successful port setup leaves the window.
    void portReady()
    {
        port.openNow();
        session().PortOpenFlag = true;
        window->setCardFramesEnabled(true);
    }

    // Keys as the keyboard sends them: to whichever box has the focus at that moment.
    void type(const std::string& keys)
    {
        for (char c : keys)
            QTest::keyClick(focus(), c);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focus(), key, modifiers);
    }
    // A click into a box near its right end: the caret stands after the text, nothing selected.
    void clickInto(QLineEdit* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    }
    void chooseSector(int sector) { QTest::mouseClick(rf().Option1[sector], Qt::LeftButton); }
    void chooseBlock(int block) { QTest::mouseClick(rf().lockNumberCmd[block], Qt::LeftButton); }

    std::vector<QString> dataTexts()
    {
        std::vector<QString> texts;
        for (QLineEdit* box : rf().BlockDataBoxes)
            texts.push_back(box->text());
        return texts;
    }
    std::vector<QString> keyTexts()
    {
        std::vector<QString> texts;
        for (QLineEdit* box : rf().SectorKeyBoxes)
            texts.push_back(box->text());
        return texts;
    }
};

// The two rings of byte boxes, each used alone.
struct Ring {
    const char* name;
    std::vector<QLineEdit*> boxes;
};

std::vector<Ring> rings(RfPage& rf)
{
    return {{"key row", {rf.SectorKeyBoxes.begin(), rf.SectorKeyBoxes.end()}},
            {"data row", {rf.BlockDataBoxes.begin(), rf.BlockDataBoxes.end()}}};
}

TEST_F(RfPageTest, FramesStandWhereDrawnWithTheirControlsInside)
{
    EXPECT_EQ(rf().Frame1->title(), "RF CARD DATA");
    EXPECT_EQ(rf().SectorFrame->title(), "SECTOR");
    EXPECT_EQ(rf().RFRAME->title(), "COMMAND");
    // 240, 3720 twips from the top of the tab control, whose tab row is 360 high; 9855 x 1695.
    EXPECT_EQ(rf().SectorFrame->geometry(), QRect(16, 224, 657, 113));
    EXPECT_LT(rf().Frame1->geometry().bottom(), rf().SectorFrame->y());
    EXPECT_LT(rf().SectorFrame->geometry().bottom(), rf().RFRAME->y());
    for (QGroupBox* frame : {rf().Frame1, rf().SectorFrame, rf().RFRAME}) {
        EXPECT_TRUE(rf().rect().contains(frame->geometry())) << frame->title().toStdString();
        for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(frame->rect().contains(control->geometry()))
                << control->objectName().toStdString();
    }
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(rf().Option1[i]->objectName(), QString("Option1(%1)").arg(i));
        EXPECT_EQ(rf().BlockDataBoxes[i]->objectName(), QString("Text%1").arg(i + 2));
    }
    EXPECT_EQ(rf().Option1[9]->text(), "09");
    EXPECT_EQ(rf().Option1[15]->text(), "15");
    EXPECT_EQ(rf().lockNumberCmd[3]->text(), "Block 3");
    EXPECT_EQ(rf().SectorKeyBoxes[5]->objectName(), "p6");
    EXPECT_EQ(rf().Text1->text(), "PRESENT SECTOR");
    EXPECT_EQ(rf().Labelpass->text(), "SECTOR PASSWORD");
    EXPECT_TRUE(rf().RfKeyAB1->isChecked());
    EXPECT_EQ(dataTexts(), std::vector<QString>(16));
    EXPECT_EQ(keyTexts(), std::vector<QString>(6));
}

TEST_F(RfPageTest, ASectorChoiceStartsThePageAfreshWithThePortClosed)
{
    struct Case {
        int sector;
        QString sectorText;
        QString keyCaption;
    };
    const std::vector<Case> cases{
        {9, "Sector 9", "Password Of Sector 9"},
        {10, "Sector 10", "Password Of Sector 10"},
        {0, "Sector 0", "Password Of Sector 0"},
    };
    ASSERT_FALSE(rf().RFRAME->isEnabled());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sector);
        rf().SectorKeyBoxes[0]->setText("1");
        rf().BlockDataBoxes[4]->setText("AB");
        chooseBlock(2);
        ASSERT_EQ(session().RfBlock, 2);
        chooseSector(c.sector);
        EXPECT_EQ(session().RfSector, c.sector);
        EXPECT_EQ(session().RfBlock, 100);
        for (QRadioButton* option : rf().lockNumberCmd)
            EXPECT_FALSE(option->isChecked());
        EXPECT_EQ(dataTexts(), std::vector<QString>(16, "00"));
        EXPECT_EQ(keyTexts(), std::vector<QString>(6));
        EXPECT_EQ(rf().Text1->text(), c.sectorText);
        EXPECT_EQ(rf().Labelpass->text(), c.keyCaption);
        EXPECT_EQ(rf().Labelpass->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_TRUE(port.writes().empty());
}

TEST_F(RfPageTest, ASectorChoiceLeavesTheFocusAfterTheLastDataBoxItChanged)
{
    // Every box changes from empty: the last change, in Text17, hands on to Text2.
    chooseSector(3);
    EXPECT_EQ(focus(), rf().BlockDataBoxes[0]);

    // Nothing changes: the focus stays on the option just clicked.
    chooseSector(4);
    EXPECT_EQ(focus(), rf().Option1[4]);

    // Only byte 5 changes back to "00".
    rf().BlockDataBoxes[5]->setFocus();
    type("ab");
    chooseSector(6);
    EXPECT_EQ(focus(), rf().BlockDataBoxes[6]);

    // Emptying the key boxes moves nothing, even with the frame usable.
    portReady();
    rf().SectorKeyBoxes[2]->setFocus();
    type("1");
    chooseSector(7);
    EXPECT_EQ(focus(), rf().Option1[7]);
}

TEST_F(RfPageTest, SectorAndBlockAreChosenWithTheKeysAsWithTheMouse)
{
    // Space takes the option that has the focus; an arrow then takes the one beside it.
    test::pressKeyOn(*rf().Option1[3], Qt::Key_Space);
    EXPECT_EQ(session().RfSector, 3);
    test::pressKeyOn(*rf().lockNumberCmd[1], Qt::Key_Space);
    EXPECT_EQ(session().RfBlock, 1);
    test::typeKey(Qt::Key_Right);
    EXPECT_EQ(session().RfBlock, 2);

    rf().BlockDataBoxes[4]->setFocus();
    type("ab");
    test::pressKeyOn(*rf().Option1[3], Qt::Key_Right);
    EXPECT_EQ(session().RfSector, 4);
    EXPECT_EQ(rf().Text1->text(), "Sector 4");
    EXPECT_EQ(session().RfBlock, 100);
    EXPECT_EQ(dataTexts(), std::vector<QString>(16, "00"));
    // The arrow leaves the focus on the option it chose, so the next arrows go on choosing.
    EXPECT_EQ(focus(), rf().Option1[4]);
    test::typeKey(Qt::Key_Left);
    test::typeKey(Qt::Key_Left);
    EXPECT_EQ(session().RfSector, 2);
    EXPECT_EQ(rf().Labelpass->text(), "Password Of Sector 2");
}

TEST_F(RfPageTest, TypingRunsAlongEachRingAndRoundItsEnd)
{
    portReady();
    for (const Ring& ring : rings(rf())) {
        SCOPED_TRACE(ring.name);
        const auto& boxes = ring.boxes;
        const std::size_t count = boxes.size();

        boxes[1]->clear();
        boxes[1]->setFocus();
        type("3f");
        EXPECT_EQ(boxes[1]->text(), "3F");
        EXPECT_EQ(focus(), boxes[2]);
        EXPECT_EQ(boxes[2]->selectedText(), boxes[2]->text());

        // Only hex digits are typed; a to f come out in upper case.
        boxes[3]->clear();
        boxes[3]->setFocus();
        type("g x-a");
        EXPECT_EQ(boxes[3]->text(), "A");
        EXPECT_EQ(focus(), boxes[3]);

        // A third digit after the text: the last two stay and the focus moves on.
        boxes[4]->setText("12");
        clickInto(boxes[4]);
        ASSERT_EQ(focus(), boxes[4]);
        type("3");
        EXPECT_EQ(boxes[4]->text(), "23");
        EXPECT_EQ(focus(), boxes[5]);

        // Two digits a box, from the first box round to the first again.
        boxes[0]->setFocus();
        std::string digits;
        for (std::size_t i = 0; i < count; ++i)
            digits += "9" + std::string(1, "0123456789ABCDEF"[i]);
        type(digits);
        EXPECT_EQ(boxes[count - 1]->text(), QString("9") + "0123456789ABCDEF"[count - 1]);
        EXPECT_EQ(focus(), boxes[0]);
        EXPECT_EQ(boxes[0]->selectedText(), "90");

        // Pasted text is not filtered, only cut to its last two characters.
        QApplication::clipboard()->setText("12x45");
        boxes[2]->setFocus();
        boxes[2]->paste();
        EXPECT_EQ(boxes[2]->text(), "45");
        EXPECT_EQ(focus(), boxes[3]);
    }
}

TEST_F(RfPageTest, KeysPadAndMoveAroundEachRing)
{
    struct Case {
        const char* what;
        int from;  // -1: the last box
        QString text;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString after;
        int focusOn;  // -1: the last box
    };
    const std::vector<Case> cases{
        {"Right pads a lone digit", 2, "7", Qt::Key_Right, {}, "07", 3},
        {"Right leaves an empty box empty", 2, "", Qt::Key_Right, {}, "", 3},
        {"Shift and Right act as Right", 2, "", Qt::Key_Right, Qt::ShiftModifier, "", 3},
        {"Left pads and goes back", 2, "A", Qt::Key_Left, {}, "0A", 1},
        {"Right in the last box", -1, "", Qt::Key_Right, {}, "", 0},
        {"Left in the first box", 0, "", Qt::Key_Left, {}, "", -1},
        {"Enter pads and moves on", 2, "5", Qt::Key_Return, {}, "05", 3},
        {"Ctrl and Enter in the last box", -1, "C", Qt::Key_Enter, Qt::ControlModifier, "0C", 0},
        {"Escape empties", 2, "12", Qt::Key_Escape, {}, "", 2},
        {"Up moves nothing", 2, "3", Qt::Key_Up, {}, "3", 2},
        {"Down moves nothing", 2, "3", Qt::Key_Down, {}, "3", 2},
        {"Backspace deletes nothing", 2, "3", Qt::Key_Backspace, {}, "3", 2},
        {"Delete still deletes", 2, "3", Qt::Key_Delete, {}, "", 2},
    };
    portReady();
    for (const Ring& ring : rings(rf())) {
        const int last = static_cast<int>(ring.boxes.size()) - 1;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ring.name) + ": " + c.what);
            QLineEdit* box = ring.boxes[c.from < 0 ? last : c.from];
            rf().Option1[0]->setFocus();
            box->setText(c.text);
            box->setFocus();  // its text selected
            press(c.key, c.modifiers);
            EXPECT_EQ(box->text(), c.after);
            EXPECT_EQ(focus(), ring.boxes[c.focusOn < 0 ? last : c.focusOn]);
        }
    }
}

TEST_F(RfPageTest, EnterAndEscapeActWhenTheKeyComesUp)
{
    QLineEdit* box = rf().BlockDataBoxes[8];
    box->setText("4");
    box->setFocus();
    QTest::keyPress(box, Qt::Key_Return);
    EXPECT_EQ(focus(), box);
    QTest::keyRelease(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), "04");
    EXPECT_EQ(focus(), rf().BlockDataBoxes[9]);

    box->setFocus();
    QTest::keyPress(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), "04");
    QTest::keyRelease(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), "");
}

TEST_F(RfPageTest, LeavingABoxWithAClickPadsItAndKeepsTheFocusWhereClicked)
{
    portReady();
    for (const Ring& ring : rings(rf())) {
        SCOPED_TRACE(ring.name);
        ring.boxes[1]->clear();
        ring.boxes[1]->setFocus();
        type("9");
        clickInto(ring.boxes[4]);
        EXPECT_EQ(ring.boxes[1]->text(), "09");
        EXPECT_EQ(focus(), ring.boxes[4]);

        // Leaving an empty box keeps it empty.
        ring.boxes[4]->clear();
        clickInto(ring.boxes[5]);
        EXPECT_EQ(ring.boxes[4]->text(), "");
    }
}

TEST_F(RfPageTest, TypedKeyGoesOutWithTheChosenKeyOption)
{
    portReady();
    chooseSector(15);
    reader.on({0x35, 0x39, 0x0F, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0x05}).reply("P003");
    rf().SectorKeyBoxes[0]->setFocus();
    type("a0a1a2a3a4");
    press(Qt::Key_5);
    press(Qt::Key_Right);  // the lone digit becomes 05
    QTest::mouseClick(rf().RfKeyAB2, Qt::LeftButton);
    QTest::mouseClick(rf().CmdRpassword, Qt::LeftButton);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Check Password", "Password Error")});

    // A new sector empties the key: nothing goes out until it is typed again.
    chooseSector(14);
    dialogs.clear();
    QTest::mouseClick(rf().CmdRchange, Qt::LeftButton);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Input Password First")});
    EXPECT_EQ(reader.commands().size(), 1u);
}

TEST_F(RfPageTest, ReadFillsTheBoxesAndLeavesTheFocusOnByteZero)
{
    portReady();
    chooseSector(1);
    chooseBlock(2);
    Bytes text{'P', '0', '0', '0', 'Y', 0x0A};
    for (std::uint8_t i = 1; i < 16; ++i)
        text.push_back(static_cast<std::uint8_t>(0x10 * i + i));
    reader.on({0x35, 0x33, 0x01, 0x02}).reply(text);
    std::vector<QString> atBox;
    dialogs.onBox([&](const Box&) { atBox = dataTexts(); });
    QTest::mouseClick(rf().CmdRread, Qt::LeftButton);

    const std::vector<QString> read{"0A", "11", "22", "33", "44", "55", "66", "77",
                                    "88", "99", "AA", "BB", "CC", "DD", "EE", "FF"};
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Read RF Card", "Read Success")});
    EXPECT_EQ(atBox, read);
    EXPECT_EQ(dataTexts(), read);
    EXPECT_EQ(focus(), rf().BlockDataBoxes[0]);
    EXPECT_EQ(rf().BlockDataBoxes[0]->selectedText(), "0A");

    // The bytes go back as they stand, one typed over.
    reader.on({0x35, 0x34, 0x01, 0x02, 0x5C, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99,
               0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF})
        .reply("P000Y");
    type("5c");
    dialogs.clear();
    QTest::mouseClick(rf().CmdRwrite, Qt::LeftButton);
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{ResultBox("Write Data To Block", "Write Data Success")});

    // Read again: only byte 0 changes, which hands the focus on to byte 1; it still ends on byte 0.
    QTest::mouseClick(rf().CmdRread, Qt::LeftButton);
    EXPECT_EQ(dataTexts(), read);
    EXPECT_EQ(focus(), rf().BlockDataBoxes[0]);

    // A new sector: every box changes to "00", the last in Text17, so the focus is on Text2.
    chooseSector(2);
    EXPECT_EQ(focus(), rf().BlockDataBoxes[0]);
}

TEST_F(RfPageTest, SerialNumberShowsBesideItsCaption)
{
    portReady();
    EXPECT_EQ(rf().ICLabel110->text(), "CARD S/N");
    reader.on({0x35, 0x31}).reply(Bytes{'P', '0', 'Y', 0x0A, 0x1B, 0x2C, 0x3D});
    QTest::mouseClick(rf().CmdRsn, Qt::LeftButton);
    EXPECT_EQ(rf().RFmessage->text(), "0A1B2C3D");

    reader.on({0x35, 0x31}).silent();
    QTest::mouseClick(rf().CmdRsn, Qt::LeftButton);
    EXPECT_EQ(rf().RFmessage->text(), "");
}

TEST_F(RfPageTest, ValveOperationNeedsOnlyASector)
{
    std::vector<std::pair<QString, QString>> shown;
    dialogs.onModal("RFVELUEOP", [&](ModalDialog& modal) {
        auto& dialog = as<RFVELUEOP>(modal);
        EXPECT_EQ(dialog.windowTitle(), "Valve Operation");
        shown.emplace_back(dialog.Label13->text(), dialog.Combo2->currentText());
        return 0;
    });
    // The frame is enabled as after a port setup, but the port is closed.
    window->setCardFramesEnabled(true);
    QTest::mouseClick(rf().CmdRVelue, Qt::LeftButton);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Select Sector First")});
    EXPECT_TRUE(dialogs.modalsRun().empty());

    chooseSector(9);
    QTest::mouseClick(rf().CmdRVelue, Qt::LeftButton);
    chooseBlock(2);
    QTest::mouseClick(rf().CmdRVelue, Qt::LeftButton);
    EXPECT_EQ(shown, (std::vector<std::pair<QString, QString>>{{"09", "64"}, {"09", "02"}}));
    EXPECT_TRUE(port.writes().empty());
}

}  // namespace
}  // namespace mrd
