// The dispenser window as the operator meets it: its pages and their start state, captions that
// fit, the drawing on screen, the trace page, and the end of the run.
#include "DispenserWindowFixture.h"

#include "dispenser/CardPathView.h"
#include "support/OperatorInput.h"
#include "support/PaintCounter.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace mrd {
namespace {

using test::click;
using test::DispenserWindowFixture;
using test::typeInto;

class DispenserWindow : public DispenserWindowFixture {
protected:
    template <class W = QWidget>
    W* control(const char* name)
    {
        auto* found = window->findChild<W*>(name);
        EXPECT_TRUE(found) << name;
        return found;
    }
    // The control's own setting; a disabled frame around it does not count.
    bool enabled(const char* name) { return !control(name)->testAttribute(Qt::WA_ForceDisabled); }
    bool shown(const char* name) { return !control(name)->isHidden(); }
    static QStringList items(QComboBox* box)
    {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }
};

TEST_F(DispenserWindow, OpensOnTheMrd762PageWithEveryControlInItsStartState)
{
    EXPECT_EQ(window->windowTitle(), "MRD-XXX DEMO ");
    ASSERT_EQ(window->SSTab1->count(), 3);
    EXPECT_EQ(window->SSTab1->tabText(0), "MRD-762");
    EXPECT_EQ(window->SSTab1->tabText(1), "MRD-781");
    EXPECT_EQ(window->SSTab1->tabText(2), "Monitor");
    EXPECT_EQ(window->SSTab1->currentIndex(), 0);
    EXPECT_EQ(window->Endprg->text(), "Exit");
    EXPECT_FALSE(window->Endprg->icon().isNull());

    struct Button {
        const char* name;
        const char* caption;
        bool enabled;
        bool shown;
    };
    const std::vector<Button> buttons{
        {"ComSet762", "Comm Setup", true, true},       {"CloseCom762", "Comm Close", true, true},
        {"Faka762", "Dispense(DC)", false, true},      {"Shouka762", "Capture(CP)", false, true},
        {"RF762", "Status(RF)", false, true},          {"AP762", "Ad. Status(AP)", false, true},
        {"CS762", "Change Baud Rate(CS)", false, true}, {"RS762", "Reset(RS)", false, true},
        {"FC762", "Dispense(FC)", false, true},        {"IN762", "Door Set(NI)", false, false},
        {"SI762", "Door Status(SI)", false, false},
        {"Autofaka762", "Auto Dispense", false, true},
        {"Autostop762", "Stop", false, true},
        {"CLEARDATA762", "Set q'ty to Zero", true, true},
        {"OutAuto762", "Dispense Card to door", true, false},
        {"ComSet781", "Comm Setup", true, true},       {"CloseCom781", "Comm Close", true, true},
        {"Faka781", "Dispense(DC)", false, true},      {"AP781", "Status(AP)", false, true},
        {"CS781", "Change Baud Rate(CS)", false, true}, {"RS781", "Reset(RS)", false, true},
        {"IP781", " Allow Card Pre-dispense(IP)", false, true},
        {"IE781", "Prohibit Card Pre-dispense(IE)", false, true},
        {"AutoFaka781", "Auto Dispense", false, true}, {"AutoStop781", "Stop ", false, true},
        {"cleardata781", "Set q'ty to Zero", true, true},
        {"ClearSDTDText", "Clear Data", true, true},   {"SaveSDTDText", "Save to", true, true},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(control<QAbstractButton>(b.name)->text(), b.caption);
        EXPECT_EQ(enabled(b.name), b.enabled);
        EXPECT_EQ(shown(b.name), b.shown);
    }

    Mrd762Page& p = page();
    EXPECT_EQ(items(p.cmbBaut762),
              QStringList({"1200", "2400", "4800", "9600", "19200", "38400"}));
    EXPECT_EQ(p.cmbBaut762->currentText(), "9600");
    EXPECT_EQ(items(p.MRD762FcAdd),
              QStringList({"Stop at Sensor 3", "Stop at Sensor 2", "Leave Sensor 3",
                           "Leave Sensor 2", "Stop at Sensor 1", "To the Door", "Out"}));
    EXPECT_EQ(p.MRD762FcAdd->currentText(), "To the Door");
    EXPECT_EQ(p.Text7621->text(), "35");
    EXPECT_EQ(p.Text7621->maxLength(), 3);
    EXPECT_FALSE(p.Text7621->isEnabled());
    EXPECT_FALSE(p.Check7621->isChecked());
    EXPECT_EQ(p.Option7622[0]->text(), "1 Door && Capture");
    EXPECT_TRUE(p.Option7622[0]->isChecked());
    EXPECT_EQ(p.Option7622[1]->text(), "0 OUT of Door");
    EXPECT_EQ(p.MRD762BACKLabel->text(), "Click Rf or AP, Return StatusValue");
    for (QLabel* value : {p.Label7625, p.Label7626, p.Label7627, p.Label7628, p.Label76212,
                          p.Label76211, p.Label76210, p.Label7629})
        EXPECT_EQ(value->text(), "0") << value->objectName().toStdString();
    EXPECT_EQ(control<QLabel>("Label76214")->text(), "Capture Error Rate");
    EXPECT_FALSE(p.Timer762->enabled());
    EXPECT_EQ(p.Timer762->interval(), 100);
    EXPECT_TRUE(p.status.state.Idle762);
    EXPECT_FALSE(p.status.state.DispenseDone762);

    Mrd781Page& m = *window->mrd781;
    QStringList addresses;
    for (int i = 0; i <= 15; ++i)
        addresses << QString("%1").arg(i, 2, 10, QChar('0'));
    EXPECT_EQ(items(m.cmbAddress781), addresses);
    EXPECT_EQ(m.cmbAddress781->currentText(), "15");
    EXPECT_EQ(m.Autonumber781->text(), "0");
    EXPECT_FALSE(m.Autonumber781->isEnabled());
    EXPECT_EQ(m.MRD781BACKLabel->text(), "Click AP, Return Status Value");
    // The load hides the stack until the unit tells how full it is.
    for (const char* line : {"Line78111", "Line78113", "Line78114", "Line78116", "Line78117"})
        EXPECT_FALSE(m.status.drawing.visible(line)) << line;
    EXPECT_TRUE(m.status.drawing.visible("Line78125"));

    EXPECT_EQ(window->note1->text(), "Note");
    EXPECT_TRUE(window->note1->font().bold());
    EXPECT_EQ(window->note2->text(),
              "The monitor doesn't monitor auto running command of RF or AP.");
    EXPECT_EQ(window->note3->text(),
              "For checking the unit status, please use command of RF or AP");
    EXPECT_EQ(control<QCheckBox>("Check1")->text(), "Record Data");
    EXPECT_FALSE(window->monitor->CheckRecord->isChecked());
    EXPECT_EQ(window->monitor->ImportText, nullptr);
    EXPECT_EQ(window->findChild<QWidget*>("ImportText"), nullptr);
}

TEST_F(DispenserWindow, EachListBoxHasTheEntryItShowsCurrentAndStepsOnFromIt)
{
    Mrd762Page& p = page();
    Mrd781Page& m = *window->mrd781;
    struct Case {
        QWidget* tab;
        QComboBox* box;
        int key;
        QString next;
    };
    const std::vector<Case> cases{
        {&p, p.cmbBaut762, Qt::Key_Down, "19200"},
        {&p, p.MRD762FcAdd, Qt::Key_Up, "Stop at Sensor 1"},
        {&m, m.cmbAddress781, Qt::Key_Up, "14"},
        {&m, m.cmbBaut781, Qt::Key_Down, "19200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        EXPECT_EQ(c.box->itemText(c.box->currentIndex()), c.box->currentText());
        window->SSTab1->setCurrentWidget(c.tab);
        test::pressKeyOn(*c.box, c.key);
        EXPECT_EQ(c.box->currentText(), c.next);
    }

    const auto portBoxes = [](ComPortSet& dialog) {
        EXPECT_EQ(dialog.BaudCombo->currentText(), "9600 bits/s");
        for (QComboBox* box : {dialog.PortCombo, dialog.BaudCombo, dialog.ParityCombo,
                               dialog.DatabitCombo, dialog.StopbitCombo})
            EXPECT_EQ(box->itemText(box->currentIndex()), box->currentText());
        test::pressKeyOn(*dialog.BaudCombo, Qt::Key_Down);
        EXPECT_EQ(dialog.BaudCombo->currentText(), "19200 bits/s");
        click(dialog.Command2);
    };
    openSetup762(portBoxes);
    openSetup781(portBoxes);
}

TEST_F(DispenserWindow, DrawsAShownCardInTheWindowColourAndNothingForAHiddenOne)
{
    window->show();
    Mrd762Page& p = page();
    p.status.state.CardTarget762 = 5;
    p.status.AP_Status_Process762('0', '0', '1', '1');  // pre-empty, card out of the door
    const QImage picture = p.CardPath762->grab().toImage();
    const QColor base = p.CardPath762->palette().color(QPalette::Base);
    const QColor background = p.Frame09->palette().color(QPalette::Window);
    // Twips / 15: the middle of Line76222 (card out of the door) and of Line76211 (top card of
    // the stack, hidden by pre-empty).
    EXPECT_EQ(picture.pixelColor(3900 / 15, 1560 / 15), base);
    EXPECT_EQ(picture.pixelColor(1920 / 15, 360 / 15), background);
    EXPECT_NE(base, background);
    window->hide();
}

// Every tick of a background poll ends in showing the unit's status: the card path picture goes to
// the display again only when what it draws has changed, and nothing else of the window is painted
// while nothing changes, whether the unit answers or is gone.
TEST_F(DispenserWindow, AnIdlePollPaintsTheCardPathOnlyWhenItsDrawingChanges)
{
    struct Unit {
        const char* name;
        QWidget* page;
        CardPathView* picture;
        std::function<bool()> setUp;
        std::function<void()> changeDrawing;
        std::function<void()> goSilent;
    };
    const std::vector<Unit> units{
        {"MRD-762", window->mrd762, page().CardPath762, [this] { return setUp762(); },
         [this] { unit.setStatus({'0', '0', '1', '0'}); },  // the stacker pre-empty
         [this] { unit.on("AP").silent(); }},
        {"MRD-781", window->mrd781, window->mrd781->CardPath781, [this] { return setUp781(); },
         [this] { unit781.setStatus('0', '2'); },  // the stacker empty
         [this] { unit781.on("AP").silent(); }},
    };
    window->show();
    for (const Unit& u : units) {
        SCOPED_TRACE(u.name);
        ASSERT_TRUE(u.setUp());
        window->SSTab1->setCurrentWidget(u.page);
        const auto tick = [this](int ticks) { ASSERT_TRUE(test::fireAndPaint(timers, ticks)); };
        tick(4);
        // The picture, and anything else of the window.
        test::PaintCounter paints(*u.picture);
        test::PaintCounter anything(*window, true);
        tick(40);
        EXPECT_EQ(anything.count(), 0) << "idle";

        u.changeDrawing();
        tick(4);
        EXPECT_GE(paints.count(), 1) << "a change is drawn";
        anything.reset();
        tick(40);
        EXPECT_EQ(anything.count(), 0) << "idle again";

        u.goSilent();
        tick(4);
        anything.reset();
        tick(40);
        EXPECT_EQ(anything.count(), 0) << "the unit silent";
    }
}

TEST_F(DispenserWindow, RecordDataKeepsEveryCommandClearDataEmptiesTheTrace)
{
    port762.openNow();
    page().RF762->setEnabled(true);
    const std::string rf =
        "SD: 02 52 46 03 15 \r\nRD: 06\r\nSD: 05\r\nRD: 02 53 46 30 30 30 03 24 \r\n";
    click(page().RF762);
    click(page().RF762);
    EXPECT_EQ(traceText(), rf);

    click(window->monitor->CheckRecord);
    click(page().RF762);
    EXPECT_EQ(traceText(), rf + rf);

    click(window->monitor->ClearSDTDText);
    EXPECT_EQ(traceText(), "");
    click(window->monitor->ClearSDTDText);
    EXPECT_EQ(traceText(), "");
}

TEST_F(DispenserWindow, SaveToWritesTheTrimmedTraceWhereTheOperatorChose)
{
    test::TempFolder folder;
    const std::string file = folder.file("trace.TXT");
    window->monitor->append("  SD: 02 52 46 03 15 \r\n  ");

    click(window->monitor->SaveSDTDText);  // cancelled: nothing written, nothing shown
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_TRUE(dialogs.boxes().empty());

    dialogs.answerSave(file);
    click(window->monitor->SaveSDTDText);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "SD: 02 52 46 03 15 \r\n");
    const Box named{BoxIcon::None, "Save As...",
                    "File Name Is trace.TXT\r\nFull path and file Is " + file};
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{named});
    EXPECT_EQ(dialogs.saveRequests().back().title, "Save As...");

    click(window->monitor->ClearSDTDText);
    dialogs.answerSave(folder.file("empty.TXT"));
    click(window->monitor->SaveSDTDText);
    std::ifstream empty(folder.file("empty.TXT"), std::ios::binary);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty.peek(), std::char_traits<char>::eof());
}

TEST_F(DispenserWindow, ExitClosesBothPortsAndEndsTheRun)
{
    click(window->Endprg);  // both ports closed already: no box
    EXPECT_EQ(endCalls, 1);
    EXPECT_TRUE(dialogs.boxes().empty());

    auto other = std::make_unique<Fakamain>(
        FakamainServices{port762, port781, clock, dialogs, [this] { ++endCalls; }, timers});
    port762.openNow();
    port781.openNow();
    other->show();
    click(other->Endprg);
    EXPECT_FALSE(port762.isOpen());
    EXPECT_FALSE(port781.isOpen());
    EXPECT_EQ(endCalls, 2);
    EXPECT_FALSE(other->isVisible());
}

TEST_F(DispenserWindow, TheCloseBoxEndsTheRunAfterACancelledSetupToo)
{
    openSetup762([](ComPortSet& dialog) { click(dialog.Command2); });
    ASSERT_NE(page().ComPortSet762(), nullptr);  // hidden, not unloaded
    port762.openNow();
    window->show();
    window->close();
    EXPECT_EQ(endCalls, 1);
    EXPECT_FALSE(port762.isOpen());
    EXPECT_FALSE(page().Timer762->enabled());
}

}  // namespace
}  // namespace mrd
