// The value-block window over the reader window, used as the operator does: keys typed into its
// boxes, clicks on its tabs and buttons, the simulated reader on the other end.
#include "shell/ReaderWindowFixture.h"

#include "contact/CardPageFixture.h"
#include "link/MessageBoxes.h"
#include "rf/RFVELUEOP.h"
#include "rf/RfPage.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;

// A set-up port and the sector chosen on the RF page; the window shown and active, as its modal
// run leaves it.
class ValueWindowTest : public test::ReaderWindowFixture {
protected:
    // The port is opened and flagged open so that executes are not refused with the port caution.
    // The RF page is put in front, where chooseSector and chooseBlock click.
    ValueWindowTest()
    {
        port.openNow();
        window->session.PortOpenFlag = true;
        window->setCardFramesEnabled(true);
        window->SSTab1->setCurrentWidget(window->rf);
        window->show();
    }
    ~ValueWindowTest() override
    {
        // The value window is parented to the reader window, so it is destroyed here while that
        // window still exists.
        value.reset();
        window->hide();
    }

    void chooseSector(int sector)
    {
        // Option1 is indexed by sector number, and lockNumberCmd below by block.
        QTest::mouseClick(window->rf->Option1[sector], Qt::LeftButton);
    }
    void chooseBlock(int block)
    {
        QTest::mouseClick(window->rf->lockNumberCmd[block], Qt::LeftButton);
    }

    RFVELUEOP& open()
    {
        // Each call builds a new window that reads the sector and block chosen at that moment,
        // replacing any earlier one. The window is made active so that typed keys reach it.
        value = std::make_unique<RFVELUEOP>(window->context(), window.get());
        value->show();
        QApplication::setActiveWindow(value.get());
        return *value;
    }

    void showTab(const QString& caption)
    {
        // The tab is switched by clicking its rectangle on the bar, as the operator would. The
        // assert catches a caption that no tab carries.
        QTabBar* tabs = value->SSTab1->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == caption)
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        }
        ASSERT_EQ(value->SSTab1->tabText(value->SSTab1->currentIndex()), caption);
    }

    // Clicks into a box and types over what it holds, as the memory-card pages are typed into.
    void typeInto(QLineEdit* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        // Focus is checked before typing so that the keys land in this box and not in another.
        ASSERT_TRUE(value->isActiveWindow());
        ASSERT_TRUE(box->hasFocus());
        test::CardPageFixture::typeInto(box, text);
        ASSERT_EQ(box->text(), text);
    }
    void typeBlock(const QString& text) { typeInto(value->Combo2->lineEdit(), text); }

    // A second after the last click, with its boxes forgotten.
    void click(QPushButton* button)
    {
        clock.advance(1s);
        // Clearing here leaves boxes() holding only what this click raised.
        dialogs.clear();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The window's "MONITOR" box as the panel gives its text back.
    std::string mirrorText() const
    {
        // QPlainTextEdit stores line breaks as "\n" while the trace uses "\r\n", so the breaks are
        // converted to compare the two.
        return value->SDTDText->toPlainText().replace("\n", "\r\n").toStdString();
    }

    std::unique_ptr<RFVELUEOP> value;
};

// The sector shows as two hex digits. With no block chosen the block box shows "64", and choosing
// a sector again brings "64" back after block 02 was chosen. The list holds the 15 entries 00 to
// 0E, and opening the window sends nothing.
TEST_F(ValueWindowTest, OpensOnInitializeWithTheChosenSectorAndBlock)
{
    chooseSector(9);
    open();
    EXPECT_EQ(value->windowTitle(), "Valve Operation");
    EXPECT_EQ(value->Label13->text(), "09");
    EXPECT_EQ(value->Combo2->currentText(), "64");
    QStringList tabs;
    for (int i = 0; i < value->SSTab1->count(); ++i)
        tabs << value->SSTab1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Read", "Initialize", "Add value", "Devalue", "MONITOR"}));
    EXPECT_EQ(value->SSTab1->currentWidget(), value->Text2->parentWidget());
    EXPECT_EQ(value->Text1->text(), "");
    EXPECT_EQ(value->Text5->text(), "");
    EXPECT_EQ(value->Text2->text(), "0");
    EXPECT_EQ(value->Text3->text(), "1");
    EXPECT_EQ(value->Text4->text(), "0");
    EXPECT_EQ(value->SDTDText->toPlainText(), "");
    EXPECT_EQ(value->Combo2->count(), 15);
    EXPECT_EQ(value->Combo2->itemText(0), "00");
    EXPECT_EQ(value->Combo2->itemText(14), "0E");
    // These controls are looked up by object name only to check that they exist.
    for (const char* name : {"Label1", "Label2", "Label3", "Label17", "Label6", "Label9", "Label12",
                             "Command1", "Command2", "Command7", "Command8"})
        EXPECT_NE(value->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(value->Label1->text(), "Sector No.(HEX)");
    EXPECT_EQ(value->Label2->text(), "Block No.(HEX)");
    EXPECT_EQ(value->Command5->text(), "Execute");
    EXPECT_EQ(value->Command6->text(), "Close");

    chooseBlock(2);
    open();
    EXPECT_EQ(value->Combo2->currentText(), "02");
    chooseSector(15);
    open();
    EXPECT_EQ(value->Label13->text(), "0F");
    EXPECT_EQ(value->Combo2->currentText(), "64");
    EXPECT_TRUE(port.writes().empty());
}

// The initialize rule expects command 35 34, sector 02, block 00, then the 16 block bytes with
// address 00 FF 00 FF. The typed "0" is not a two-digit block text, so the address stays 0.
TEST_F(ValueWindowTest, TypedTextsGoOutAsTyped)
{
    chooseSector(2);
    open();
    // Nothing completes a typed block: "0" is block 00 at the address 00, where "00" would be 08.
    reader.on({0x35, 0x34, 0x02, 0x00, 0x64, 0x00, 0x00, 0x00, 0x9B, 0xFF, 0xFF, 0xFF, 0x64, 0x00,
               0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF})
        .reply("P000Y");
    typeBlock("0");
    typeInto(value->Text2, "100");
    // Enter in a box runs nothing: the window has no default button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(port.writes().empty());
    click(value->Command3);
    // The typed text is neither completed nor added as an entry.
    EXPECT_EQ(value->Combo2->currentText(), "0");
    EXPECT_EQ(value->Combo2->count(), 15);
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{ResultBox("Write Block Data", "Write Block Data Succful")});
    EXPECT_EQ(value->Text2->text(), "100");

    showTab("Add value");
    typeBlock("0a");
    typeInto(value->Text3, " -1.5 ");
    click(value->Command5);
    showTab("Devalue");
    typeBlock("01");
    typeInto(value->Text4, "1000");
    click(value->Command7);
    showTab("Read");
    click(value->Command1);
    // Each frame is STX, a two-byte length, the command, sector, block, data and ETX 03, followed
    // by the XOR of all earlier bytes. " -1.5 " rounds to the even -2, sent as FE FF FF FF, and
    // "1000" is sent as E8 03 00 00. The read of 00 is 02^00^04^35^33^02^01^03.
    const std::vector<Bytes> expected{
        {0x02, 0x00, 0x08, 0x35, 0x37, 0x02, 0x0A, 0xFE, 0xFF, 0xFF, 0xFF, 0x03, 0x02},
        {0x02, 0x00, 0x08, 0x35, 0x38, 0x02, 0x01, 0xE8, 0x03, 0x00, 0x00, 0x03, 0xEC},
        {0x02, 0x00, 0x04, 0x35, 0x33, 0x02, 0x01, 0x03, 0x00},
    };
    const std::vector<Bytes> sent = frames();
    // The first of the four frames is the initialize, already matched by the reader rule.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(std::vector<Bytes>(sent.begin() + 1, sent.end()), expected);
    // The block typed here is the window's own.
    EXPECT_EQ(window->session.RfBlock, 100);
}

// For each refusal, every tab's execute raises exactly one box and sends nothing, even Read. An
// empty block text gives the data error box here, although ValueBlockAddress maps it to address 0.
TEST_F(ValueWindowTest, RefusalsFromEveryExecuteLeaveTheTraceAndTheMonitorAlone)
{
    struct Case {
        const char* what;
        bool portOpen;
        int sector;
        QString block;
        Box box;
    };
    const std::vector<Case> cases{
        {"port closed", false, 4, "01", CautionBox("Comm. Port Setup First")},
        {"block 03", true, 4, "03", CautionBox("Write Prohibit In The Block")},
        {"block 00 of sector 0", true, 0, "00", CautionBox("Write Prohibit In The Block")},
        {"no block", true, 4, "", DataErrorBox()},
        {"a block with a sign", true, 4, "+1", DataErrorBox()},
    };
    // Member pointers let one loop press the execute on each of the four tabs.
    const std::vector<std::pair<QString, QPushButton* RFVELUEOP::*>> executes{
        {"Read", &RFVELUEOP::Command1},
        {"Initialize", &RFVELUEOP::Command3},
        {"Add value", &RFVELUEOP::Command5},
        {"Devalue", &RFVELUEOP::Command7},
    };
    // A line already in the trace shows whether a refused execute appends anything.
    window->monitor->append("earlier\r\n");
    for (const Case& c : cases) {
        chooseSector(c.sector);
        window->session.PortOpenFlag = c.portOpen;
        open();
        for (const auto& [tab, execute] : executes) {
            SCOPED_TRACE(std::string(c.what) + ", " + tab.toStdString());
            showTab(tab);
            typeBlock(c.block);
            click(value.get()->*execute);
            EXPECT_EQ(dialogs.boxes(), std::vector<Box>{c.box});
            EXPECT_EQ(traceText(), "earlier\r\n");
            EXPECT_EQ(value->SDTDText->toPlainText(), "");
        }
    }
    EXPECT_TRUE(port.writes().empty());
}

TEST_F(ValueWindowTest, MonitorShowsTheWholeTraceWheneverABoxShows)
{
    chooseSector(1);
    chooseBlock(2);
    window->monitor->CheckRecord->setChecked(true);
    window->monitor->append("earlier\r\n");
    open();
    // Each entry is the monitor's text at the moment a box appears.
    std::vector<std::string> mirroredAtBox;
    // Read: the views are filled before the box.
    reader.on({0x35, 0x33, 0x01, 0x02})
        .reply(Bytes{'P', '0', '0', '0', 'Y', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
    QString viewsAtBox;
    // The callback runs as each box appears, so it sees the monitor and views as they stand then,
    // not after the box is closed.
    dialogs.onBox([&](const Box&) {
        EXPECT_EQ(mirrorText(), traceText());
        mirroredAtBox.push_back(mirrorText());
        viewsAtBox = value->Text1->text() + " " + value->Text5->text();
    });
    showTab("Read");
    click(value->Command1);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Read Data", "Read Data Successful")});
    EXPECT_EQ(viewsAtBox, "4294967295 FFFFFFFF");
    const std::string afterRead = traceText();
    // The read frame for sector 1, block 2 starts the trace after the earlier line because
    // recording is on.
    EXPECT_THAT(afterRead, ::testing::StartsWith("earlier\r\nSD: 02 00 04 35 33 01 02 03 00 \r\n"));

    // A failure box, and recording: the trace grows, the monitor with it.
    reader.on({0x35, 0x37, 0x01, 0x02, 0x01, 0x00, 0x00, 0x00}).silent();
    showTab("Add value");
    click(value->Command5);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CommErrorBox()});
    EXPECT_THAT(traceText(), ::testing::StartsWith(afterRead));
    // Two entries mean the callback ran once for each of the two boxes.
    EXPECT_EQ(mirroredAtBox.size(), 2u);

    // The monitor is the trace's, not the operator's to edit; neither caret moved.
    showTab("MONITOR");
    EXPECT_TRUE(value->SDTDText->isReadOnly());
    EXPECT_EQ(value->SDTDText->textCursor().position(), 0);
    EXPECT_EQ(window->monitor->SDTDText->textCursor().position(), 0);
    EXPECT_EQ(mirrorText(), traceText());

    // Not recording: the trace starts afresh, and so does what the monitor shows.
    window->monitor->CheckRecord->setChecked(false);
    // The reply code 5 maps to "Devalue Overload". In the frame's check byte 07, the 35 and 38
    // leave 07, and the 01, 02 and 03 cancel out.
    reader.on({0x35, 0x38, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00}).reply("P0005");
    showTab("Devalue");
    click(value->Command7);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Devalue", "Devalue Overload")});
    EXPECT_THAT(traceText(), ::testing::StartsWith("SD: 02 00 08 35 38 01 02 00 00 00 00 03 07"));
    EXPECT_EQ(mirrorText(), traceText());
    EXPECT_EQ(value->SDTDText->textCursor().position(), 0);

    // The window closed, the reader's trace carries on.
    value.reset();
    window->monitor->append("later\r\n");
    EXPECT_THAT(traceText(), ::testing::EndsWith("\r\nlater\r\n"));
}

TEST_F(ValueWindowTest, TheMonitorLeavesThePanelsLinesAsWideAsThePanel)
{
    // The operator has looked at the trace; the window's monitor is on a tab not shown yet.
    window->SSTab1->setCurrentWidget(window->monitor);
    // The reader's monitor page is laid out first, at its real width.
    QApplication::processEvents();
    chooseSector(1);
    open();
    reader.on({0x35, 0x33, 0x01, 0x64}).reply("P0000");
    showTab("Read");
    click(value->Command1);
    ASSERT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Read Data", "No RF Card in Reader")});

    window->monitor->append(std::string(300, 'W') + "\r\n");
    QTextDocument* trace = window->monitor->SDTDText->document();
    // The appended text ends in a line break, which leaves an empty last block, so the long line
    // is the one before it.
    const QTextBlock longLine = trace->lastBlock().previous();
    // Laying out the block gives it lines to count; without this the layout has none yet.
    trace->documentLayout()->blockBoundingRect(longLine);  // lays the line out
    ASSERT_GT(longLine.layout()->lineCount(), 1);
    EXPECT_LE(longLine.layout()->lineAt(0).width(),
              window->monitor->SDTDText->viewport()->width());
}

// A close on each tab, and the title bar's close, must hide the dialog and end the run that
// CmdRVelue starts. The run count and the absence of boxes show that nothing else happened.
TEST_F(ValueWindowTest, EveryCloseAndTheCloseBoxEndTheModalRun)
{
    chooseSector(3);
    const std::vector<std::pair<QString, QPushButton* RFVELUEOP::*>> closes{
        {"Read", &RFVELUEOP::Command2},
        {"Initialize", &RFVELUEOP::Command4},
        {"Add value", &RFVELUEOP::Command6},
        {"Devalue", &RFVELUEOP::Command8},
        {"close box", nullptr},
    };
    for (const auto& [tab, close] : closes) {
        SCOPED_TRACE(tab.toStdString());
        bool visibleAfter = true;
        dialogs.onModal("RFVELUEOP", [&](ModalDialog& modal) {
            auto& dialog = as<RFVELUEOP>(modal);
            dialog.show();
            if (close) {
                // The button's own page is brought to the front first, since a button on a hidden
                // page cannot be clicked.
                dialog.SSTab1->setCurrentWidget((dialog.*close)->parentWidget());
                QTest::mouseClick(dialog.*close, Qt::LeftButton);
            } else {
                dialog.close();
            }
            visibleAfter = dialog.isVisible();
            return dialog.result();
        });
        QTest::mouseClick(window->rf->CmdRVelue, Qt::LeftButton);
        EXPECT_FALSE(visibleAfter);
    }
    EXPECT_EQ(dialogs.modalsRun().size(), closes.size());
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ValueWindowTest, OpensCentredOnTheScreenWhereverTheReaderWindowStands)
{
    chooseSector(3);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The reader window is pushed to the bottom-right corner, so that centring on it would fail
    // the check.
    window->move(screen.bottomRight());
    QRect shownAt;
    dialogs.onModal("RFVELUEOP", [&](ModalDialog& modal) {
        auto& dialog = as<RFVELUEOP>(modal);
        test::showInFront(dialog);
        shownAt = dialog.geometry();
        dialog.close();
        return dialog.result();
    });
    QTest::mouseClick(window->rf->CmdRVelue, Qt::LeftButton);
    // Up to the width of the frame the platform puts around the window.
    EXPECT_LE((shownAt.center() - screen.center()).manhattanLength(), 8)
        << shownAt.x() << "," << shownAt.y();
}

}  // namespace
}  // namespace mrd
