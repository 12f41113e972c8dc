// "Comm Setup" and "Comm Close" of the MRD-762 page: the dialog's checks of what was typed, each
// way opening the port and finding the dispenser can end, and what the page does after.
#include "DispenserWindowFixture.h"

#include "link/MessageBoxes.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gmock/gmock.h>

#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::click;
using test::DispenserWindowFixture;
using test::typeInto;
using test::SimMrd762;

// Runs the MRD-762 page's port setup dialog and its close button through the fixture. It checks
// the caution boxes raised, the settings the port was opened with, the poll timer, and whether the
// ten command buttons are enabled. Each test drives the dialog with setUp762 or openSetup762, then
// reads port762, dialogs, the simulated unit and page(). Port, unit and dialog recorder carry over
// between loop iterations, so table cases reset them before arranging their own outcome.
// kNotDetected is the exact caution expected when the unit does not answer the status query.
const char* const kNotDetected =
    "Card Dispenser not Detected\r\n1.Comm Port Setup Error\r\n2.No Power on Card Cispenser\r\n"
    "3.Communication Line not Connected";

class Mrd762Setup : public DispenserWindowFixture {
protected:
    // The buttons whose state follows the port. commandsEnabled and commandsDisabled both walk
    // this one list.
    std::vector<QPushButton*> commandButtons()
    {
        Mrd762Page& p = page();
        return {p.Faka762, p.Shouka762, p.FC762, p.Autofaka762, p.RS762,
                p.CS762,   p.AP762,     p.RF762, p.IN762,       p.SI762};
    }
    // WA_ForceDisabled is set only by the button's own setEnabled(false), so a hidden or disabled
    // parent (as IN762 is hidden) does not count here, unlike with isEnabled.
    bool commandsEnabled()
    {
        bool all = true;
        for (QPushButton* button : commandButtons())
            all = all && !button->testAttribute(Qt::WA_ForceDisabled);
        return all;
    }
    // Not the negation of commandsEnabled: a mix of enabled and disabled buttons makes both false,
    // so each check demands a uniform state.
    bool commandsDisabled()
    {
        bool none = true;
        for (QPushButton* button : commandButtons())
            none = none && button->testAttribute(Qt::WA_ForceDisabled);
        return none;
    }
};

// Each row spoils one box, and the caution names the first bad box in the order port, baud,
// parity, data bits, stop bits. The last row spoils both parity and stop bits but reports parity
// only. Case matters ("com1", "none"), and a well-formed COM9 is refused too.
TEST_F(Mrd762Setup, TypedTextIsCheckedBoxByBoxAsTyped)
{
    const std::vector<std::pair<Texts, const char*>> cases{
        {{"com1", "9600 bits/s", "None", "8 bits", "1 bit"}, "Invalid Comm Port Setting"},
        {{"COM9", "9600 bits/s", "None", "8 bits", "1 bit"}, "Invalid Comm Port Setting"},
        {{"COM1", "9600", "None", "8 bits", "1 bit"}, "Invalid Baud Rate Setting"},
        {{"COM1", "9600 bits/s", "none", "8 bits", "1 bit"}, "Invalid Parity Setting"},
        {{"COM1", "9600 bits/s", "None", "6 bits", "1 bit"}, "Invalid Data Bits Setting"},
        {{"COM1", "9600 bits/s", "None", "8 bits", ""}, "Invalid Stop Bits Setting"},
        {{"COM1", "9600 bits/s", "Mark", "8 bits", "3 bits"}, "Invalid Parity Setting"},
    };
    for (const auto& [texts, caution] : cases) {
        SCOPED_TRACE(caution);
        // Cleared per row so the comparison sees only this row's box.
        dialogs.clear();
        EXPECT_FALSE(setUp762(texts));
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox(caution)});
        EXPECT_EQ(port762.lastPortNumber(), 0);  // nothing opened
    }

    // The box refused gets the focus; OK can be pressed again.
    openSetup762([this](ComPortSet& dialog) {
        // Shown so focus can move inside it; the refused box must hold the focus after OK.
        dialog.show();
        typeInto(dialog.ParityCombo, "none");
        click(dialog.Command1);
        EXPECT_EQ(dialog.focusWidget(), dialog.ParityCombo);
        EXPECT_TRUE(dialog.Command1->isEnabled());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // Cancel closes the dialog without opening anything, hence the closed port below.
        click(dialog.Command2);
    });
    EXPECT_FALSE(port762.isOpen());
}

TEST_F(Mrd762Setup, OpensWithTheChosenSettings)
{
    openSetup762([](ComPortSet& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Communication Setting");
        EXPECT_EQ(dialog.PortCombo->count(), 8);
        EXPECT_EQ(dialog.BaudCombo->count(), 6);
        // Picked from the list rather than typed; the other boxes keep their defaults.
        dialog.PortCombo->setCurrentIndex(dialog.PortCombo->findText("COM2"));  // from the list
        click(dialog.Command1);
    });
    EXPECT_EQ(port762.lastPortNumber(), 2);
    // Baud, parity letter, data bits, stop bits: 9600, None as n, 8, 1.
    EXPECT_EQ(port762.lastSettings(), "9600n81");
    // An accepted dialog is deleted, so the page no longer holds it.
    EXPECT_EQ(page().ComPortSet762(), nullptr);  // unloaded

    EXPECT_TRUE(setUp762({"COM3", "38400 bits/s", "Even", "7 bits", "2 bits"}));
    EXPECT_EQ(port762.lastPortNumber(), 3);
    // Even becomes e, then 7 data bits and 2 stop bits.
    EXPECT_EQ(port762.lastSettings(), "38400e72");
}

TEST_F(Mrd762Setup, EachOutcomeOfOpeningAndDetecting)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool accepted;
        std::vector<Box> boxes;
        bool portOpen;
        bool decoded;  // the unit's status shows on the page
    };
    // A cut reply is still accepted but nothing decodes. Silence closes the port with a caution. A
    // reply after 600 ms is refused with no box and the port left open. Each open failure keeps
    // the port closed and shows its own caution.
    const std::vector<Case> cases{
        {"detected", [] {}, true, {}, true, true},
        {"answer not a status", [this] { unit.on("AP").replyCut(8); }, true, {}, true, false},
        {"not detected", [this] { unit.on("AP").silent(); }, false,
         {CautionBox(kNotDetected)}, false, false},
        {"ACK without a reply", [this] { unit.on("AP").replyAfter(600ms); }, false, {}, true,
         false},
        {"no such port", [this] { port762.setOpenResult(OpenResult::NoSuchPort); }, false,
         {CautionBox("Invalid Comm. Port Selection, Please Select Valid Comm. Port")}, false,
         false},
        {"in use", [this] { port762.setOpenResult(OpenResult::InUse); }, false,
         {CautionBox("The Comm. Port has been Used for One Quipment, Please Select Another "
                     "Comm. Port")},
         false, false},
        {"no permission",
         [this] { port762.setOpenResult(OpenResult::Failed, "/dev/ttyS0: Permission denied"); },
         false, {CautionBox("/dev/ttyS0: Permission denied")}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closing first puts every case back on a closed port with the buttons disabled.
        click(page().CloseCom762);
        unit = SimMrd762();
        unit.setStatus({'0', '0', '1', '0'});
        port762.setOpenResult(OpenResult::Ok);
        // Timer on and DispenseDone762 set, so the checks below show setup turning each per
        // outcome. Acceptance clears DispenseDone762; a refusal leaves it set and stops the poll.
        page().Timer762->setEnabled(true);
        page().status.state.DispenseDone762 = true;
        dialogs.clear();
        clock.advance(10s);
        c.arrange();

        EXPECT_EQ(setUp762(), c.accepted);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(port762.isOpen(), c.portOpen);
        EXPECT_EQ(page().Timer762->enabled(), c.accepted);
        EXPECT_TRUE(c.accepted ? commandsEnabled() : commandsDisabled());
        EXPECT_TRUE(page().IN762->isHidden());
        EXPECT_TRUE(page().Autostop762->testAttribute(Qt::WA_ForceDisabled));
        EXPECT_EQ(page().status.state.DispenseDone762, !c.accepted);
        // The dialog is unloaded only on acceptance; after a refusal it stays loaded for another
        // try.
        EXPECT_EQ(page().ComPortSet762() == nullptr, c.accepted);
        EXPECT_EQ(page().List7621->count() > 0, c.decoded);
    }
}

TEST_F(Mrd762Setup, ASuccessfulSetupTracesTheStatusQueryAndShowsTheStatus)
{
    // The unit's answer to the status query; the trace logs each frame sent (SD) and read (RD) as
    // hex bytes.
    unit.on("AP").rawReply({0x02, 'S', 'F', '0', '0', '1', '4', 0x03, 0x05});
    ASSERT_TRUE(setUp762());
    EXPECT_EQ(traceText(),
              "SD: 02 41 50 03 10 \r\nRD: 06\r\nSD: 05\r\nRD: 02 53 46 30 30 31 34 03 5\r\n");
    // Three rows decoded from the reply's status characters.
    EXPECT_EQ(page().List7621->count(), 3);
    EXPECT_EQ(page().List7621->item(0)->text(), "Stacker Is Pre-empty");
    EXPECT_TRUE(page().status.drawing.visible("Line76217"));  // the card pre-dispensed
}

// Cancel keeps the typed texts for the next opening, while an accepted setup resets the boxes to
// COM1 and 9600 bits/s.
TEST_F(Mrd762Setup, CancelKeepsWhatWasTypedASuccessStartsAfresh)
{
    openSetup762([this](ComPortSet& dialog) {
        typeInto(dialog.PortCombo, "COM4");
        typeInto(dialog.BaudCombo, "2400 bits/s");
        click(dialog.Command2);
    });
    EXPECT_EQ(port762.lastPortNumber(), 0);
    openSetup762([](ComPortSet& dialog) {
        EXPECT_EQ(dialog.PortCombo->currentText(), "COM4");
        EXPECT_EQ(dialog.BaudCombo->currentText(), "2400 bits/s");
        click(dialog.Command1);
    });
    // The typed baud with the untouched defaults.
    EXPECT_EQ(port762.lastSettings(), "2400n81");
    openSetup762([](ComPortSet& dialog) {
        EXPECT_EQ(dialog.PortCombo->currentText(), "COM1");
        EXPECT_EQ(dialog.BaudCombo->currentText(), "9600 bits/s");
        click(dialog.Command2);
    });
}

TEST_F(Mrd762Setup, CommCloseLocksThePageAndZeroesTheCounters)
{
    ASSERT_TRUE(setUp762());
    page().status.counters.dispensed = 5;
    page().status.counters.dispenseRate = "12.5";
    // Pushes the counters to the labels, so the zeros below come from the close and not from
    // labels never filled.
    page().showStatus();
    click(page().CloseCom762);
    EXPECT_FALSE(port762.isOpen());
    EXPECT_TRUE(commandsDisabled());
    EXPECT_FALSE(page().Timer762->enabled());
    EXPECT_EQ(page().List7621->count(), 0);
    EXPECT_EQ(page().Label7626->text(), "0");
    EXPECT_EQ(page().Label7628->text(), "0");
    // Closing an already closed port raises no box.
    click(page().CloseCom762);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(Mrd762Setup, AClosedPortUnderEnabledButtonsIsToldOnceAndThePollStaysOff)
{
    ASSERT_TRUE(setUp762());
    unit.on("AP").silent();
    // The failed second setup leaves the buttons as the first success set them.
    EXPECT_FALSE(setUp762());  // the port is closed again, the buttons stay enabled
    EXPECT_TRUE(commandsEnabled());
    dialogs.clear();

    // The first button tried on the closed port raises the caution and does not start the poll.
    click(page().Faka762);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Setup Comm. Port first")});
    EXPECT_FALSE(page().Timer762->enabled());
    typeInto(page().MRD762FcAdd, "Nowhere");
    click(page().FC762);
    click(page().RS762);
    EXPECT_FALSE(page().Timer762->enabled());
    EXPECT_EQ(dialogs.boxes().size(), 3u);  // the refused position, the reset's own try
}

}  // namespace
}  // namespace mrd
