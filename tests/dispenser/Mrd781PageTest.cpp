// The MRD-781 page with the simulated dispenser on fake time: its port setup, the commands and
// what each sends, counts and shows, the refusals of a bad address or speed, the background poll,
// "Comm Close", the drawing on screen, and the real serial port on a pseudo-terminal.
#include "DispenserWindowFixture.h"

#include "dispenser/CardPathView.h"
#include "link/MessageBoxes.h"
#include "platform/QtSerialPort.h"
#include "platform/QtWindowTimers.h"
#include "platform/SystemClock.h"
#include "support/PtyDevice.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gmock/gmock.h>

#include <cstdlib>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::click;
using test::DispenserWindowFixture;
using test::SimMrd781;
using test::typeInto;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The caution for setup when the unit stays silent or answers from another address.
const char* const kNotDetected =
    "Card Dispenser not Detected\r\n1.Comm. Port Setup Error\r\n2.No Power on Card Dispenser\r\n"
    "3.Communication Line not Connected";

class Mrd781Fixture : public DispenserWindowFixture {
protected:
    // The fixture leaves the port unset; Mrd781Page_ below adds a successful setup.
    Mrd781Page& m() { return *window->mrd781; }

    // Setup turns all of these on and Comm Close all of them off; AutoStop781 is left out because
    // it is on only while a test runs.
    std::vector<QPushButton*> commandButtons()
    {
        return {m().Faka781, m().AP781, m().RS781, m().IP781, m().IE781, m().CS781,
                m().AutoFaka781};
    }
    // Reads the button's own disabled flag rather than isEnabled(), so the state of a parent or
    // hidden page does not count.
    static bool on(QPushButton* button) { return !button->testAttribute(Qt::WA_ForceDisabled); }
    QStringList listed()
    {
        QStringList texts;
        for (int i = 0; i < m().List7811->count(); ++i)
            texts << m().List7811->item(i)->text();
        return texts;
    }
    // The four counters as shown.
    QStringList counted()
    {
        return {m().Label7815->text(), m().Label7816->text(), m().Label7817->text(),
                m().Label7818->text()};
    }
    // Counts every command the unit received, the poll's included.
    std::size_t sent() const { return unit781.commands().size(); }
};

// The page once its dispenser answered the setup.
class Mrd781Page_ : public Mrd781Fixture {
protected:
    Mrd781Page_()
    {
        // The default setup must succeed; its dialogs are cleared so each test sees only its own
        // boxes.
        EXPECT_TRUE(setUp781());
        dialogs.clear();
    }
};

TEST_F(Mrd781Fixture, SetupFindsTheUnitSilentlyAndUnlocksThePage)
{
    unit781.setStatus('0', '1');
    ASSERT_TRUE(setUp781());
    EXPECT_TRUE(port781.isOpen());
    EXPECT_EQ(port781.lastSettings(), "9600n81");
    // The unit check is a single AP query to address 15.
    EXPECT_THAT(unit781.commands(), ElementsAre("15AP"));
    EXPECT_EQ(traceText(), "");  // the unit check writes nothing
    EXPECT_EQ(listed(), QStringList({"Waiting for Dispensing", "Stacker Is Pre-empty"}));
    for (QPushButton* button : commandButtons())
        EXPECT_TRUE(on(button)) << button->objectName().toStdString();
    EXPECT_FALSE(on(m().AutoStop781));
    EXPECT_TRUE(m().Timer781->enabled());
    EXPECT_EQ(m().Timer781->interval(), 100);
    // The setup dialog is unloaded once setup is done.
    EXPECT_EQ(m().ComPortSet781(), nullptr);  // unloaded: the next setup starts afresh
    EXPECT_THAT(dialogs.boxes(), IsEmpty());
}

TEST_F(Mrd781Fixture, EachWaySetupFailsAndTheTextsItShows)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* caution;
        // Each case passes these texts to setup; the last case's "none" is refused as a parity.
        Texts texts = kDefaults;
    };
    const std::vector<Case> cases{
        {"no answer", [this] { unit781.on("AP").silent(); }, kNotDetected},
        {"another address", [this] { unit781.on("AP").fromAddress("14"); }, kNotDetected},
        {"in use", [this] { port781.setOpenResult(OpenResult::InUse); },
         "The Comm Port has been Used for One Quipment, Please Select Another Comm. Port"},
        {"no such port", [this] { port781.setOpenResult(OpenResult::NoSuchPort); },
         "Invalid Comm. Port Selection, Please Select Valid Comm. Port"},
        {"a bad setting", [] {}, "Invalid Parity Setting",
         {"COM1", "9600 bits/s", "none", "8 bits", "1 bit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh unit, a port that opens and no boxes, so only its own
        // arrangement fails.
        unit781 = SimMrd781();
        port781.setOpenResult(OpenResult::Ok);
        dialogs.clear();
        c.arrange();
        EXPECT_FALSE(setUp781(c.texts));
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox(c.caution)});
        EXPECT_FALSE(port781.isOpen());
        EXPECT_FALSE(m().Timer781->enabled());
        EXPECT_FALSE(on(m().Faka781));
    }
}

TEST_F(Mrd781Fixture, AnAddressThatIsNotTwoDigitsIsRefusedEverywhereAndTheTickStaysQuiet)
{
    typeInto(m().cmbAddress781, "5");
    EXPECT_FALSE(setUp781());
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Invalid Address Setting")});
    // The address is refused before any port is opened.
    EXPECT_EQ(port781.lastPortNumber(), 0);  // the port untouched

    typeInto(m().cmbAddress781, "15");
    ASSERT_TRUE(setUp781());
    typeInto(m().cmbAddress781, "");
    dialogs.clear();
    const std::size_t before = sent();
    for (QPushButton* button : {m().Faka781, m().AP781, m().RS781, m().IP781, m().IE781,
                                m().CS781}) {
        click(button);
    }
    click(m().Check7811);
    typeInto(m().Autonumber781, "3");
    click(m().AutoFaka781);
    // The six command buttons and the auto dispense each show the same caution, seven boxes in
    // all, and send nothing.
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>(7, CautionBox("Invalid Address Setting")));
    EXPECT_EQ(sent(), before);
    EXPECT_EQ(counted(), QStringList({"0", "0", "0", "0"}));
    EXPECT_FALSE(m().status.state.AutoRunning781);

    dialogs.clear();
    // The poll's ticks keep running but send nothing and show no box while the address is bad.
    timers.runFor(1s);
    EXPECT_EQ(sent(), before);
    EXPECT_THAT(dialogs.boxes(), IsEmpty());
    EXPECT_TRUE(m().Timer781->enabled());  // the poll resumes once the address is mended
    typeInto(m().cmbAddress781, "15");
    // Within 150 ms of a valid address the next tick sends again.
    timers.runFor(150ms);
    EXPECT_GT(sent(), before);
}

TEST_F(Mrd781Page_, ADispenseIsCountedWhenAcknowledgedAndItsOutcomeByThePoll)
{
    click(m().Faka781);
    EXPECT_EQ(unit781.commands().back(), "15DC");
    EXPECT_EQ(traceText(), "SD: 02 31 35 44 43 03 02 \r\nRD: 06 31 35 \r\n\r\n");
    // A command is counted as soon as the unit acknowledges it.
    EXPECT_EQ(counted(), QStringList({"1", "0", "0", "0"}));
    EXPECT_FALSE(on(m().Faka781));
    EXPECT_TRUE(m().status.state.DispensePending781);

    // The simulated unit moves through its dispense states on the polls that follow.
    timers.runFor(250ms);  // one poll: '1'
    EXPECT_EQ(listed(), QStringList{"Card Is Dispensing"});
    timers.runFor(200ms);  // '2'
    EXPECT_EQ(listed(), QStringList{"Waiting for Card to be Taken"});
    EXPECT_TRUE(m().status.drawing.visible("Line78119"));
    EXPECT_FALSE(on(m().Faka781));
    timers.runFor(1s);  // '3', polled again and again
    EXPECT_EQ(listed(), QStringList{"Card Dispense Success"});
    EXPECT_EQ(counted(), QStringList({"1", "1", "0", "0"}));
    EXPECT_TRUE(on(m().Faka781));  // the tick after a ready status
    // The polls add nothing to the trace, so it still holds the dispense exchange.
    EXPECT_EQ(traceText(), "SD: 02 31 35 44 43 03 02 \r\nRD: 06 31 35 \r\n\r\n");

    // Refused or answered by another unit: an error at once, never pending.
    unit781.on("DC").nak();
    click(m().Faka781);
    unit781.on("DC").fromAddress("00");
    // The button is turned on by hand before the second press.
    m().Faka781->setEnabled(true);
    click(m().Faka781);
    // Each refused press counts an error, not a command, and the rate stays "0".
    EXPECT_EQ(counted(), QStringList({"1", "1", "2", "0"}));  // the rate waits for an outcome
    EXPECT_FALSE(m().status.state.DispensePending781);
    EXPECT_TRUE(m().Timer781->enabled());
}

TEST_F(Mrd781Page_, StatusAndThePreDispenseCommandsSendTheirLetters)
{
    // A pending dispense that the shown status must clear.
    m().status.state.DispensePending781 = true;
    unit781.setStatus('0', '0');
    click(m().AP781);
    EXPECT_EQ(m().MRD781BACKVELUE->text(), "00");
    EXPECT_EQ(listed(), QStringList{"Waiting for Dispensing"});
    EXPECT_FALSE(m().status.state.DispensePending781);  // an outcome after it goes uncounted
    EXPECT_EQ(traceText(),
              "SD: 02 31 35 41 50 03 14 \r\nRD: 06 31 35 02 31 35 30 30 03 05 \r\n\r\n");
    // The shown status answers the unit's status frame.
    EXPECT_EQ(unit781.answers().back(), (Bytes{0x06, 0x31, 0x35}));
    unit781.setStatus('1', '0');
    timers.runFor(1s);
    EXPECT_EQ(m().MRD781BACKVELUE->text(), "00");  // the polls leave the value box alone

    // The pre-dispense command empties the value box and the list.
    click(m().IP781);
    EXPECT_EQ(unit781.commands().back(), "15IP");
    EXPECT_EQ(m().MRD781BACKVELUE->text(), "");
    EXPECT_THAT(listed(), IsEmpty());
    click(m().IE781);
    EXPECT_EQ(unit781.commands().back(), "15IE");
    EXPECT_EQ(traceText(), "SD: 02 31 35 49 45 03 09 \r\nRD: 06 31 35 \r\n\r\n");
    EXPECT_TRUE(m().Timer781->enabled());
    EXPECT_THAT(dialogs.boxes(), IsEmpty());

    typeInto(m().cmbAddress781, "07");
    unit781.on("IE").silent();
    click(m().IE781);
    EXPECT_EQ(unit781.commands().back(), "07IE");
    // Address 07 goes into the frame and changes its last byte; a silent unit leaves no "RD:"
    // line.
    EXPECT_EQ(traceText(), "SD: 02 30 37 49 45 03 0A \r\n\r\n");
}

TEST_F(Mrd781Page_, ResetShowsItsBoxWithThePollGoingOnBehindIt)
{
    unit781.setStatus('1', '0');
    // One poll, so the unit is mid-dispense before the reset.
    timers.runFor(150ms);
    m().status.state.AutoRunning781 = true;
    m().status.state.DispensePending781 = true;
    std::vector<std::string> whileShown;
    std::chrono::nanoseconds boxAt{};
    // Runs while the reset box is up: the poll's interval is 1000 ms then, so at 999 ms the last
    // command is still the reset and 2 ms later the poll has sent AP.
    dialogs.onBox([&](const Box&) {
        boxAt = clock.monotonic();
        EXPECT_EQ(listed(), QStringList{"Reset Success"});
        EXPECT_EQ(m().Timer781->interval(), 1000);
        timers.runFor(999ms);
        whileShown.push_back(unit781.commands().back());
        timers.runFor(2ms);
        whileShown.push_back(unit781.commands().back());
        EXPECT_EQ(listed(), QStringList{"Waiting for Dispensing"});  // the poll replaced it
    });
    click(m().RS781);
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{ResultBox("Message", "Reset Success\r\nChecking Working Situation"
                                                    "\r\nWait for 2 Sec for next operation")});
    EXPECT_THAT(whileShown, ElementsAre("15RS", "15AP"));
    EXPECT_FALSE(m().status.state.AutoRunning781);
    EXPECT_FALSE(m().status.state.DispensePending781);
    // The 1000 ms interval lasts a single tick.
    EXPECT_EQ(m().Timer781->interval(), 100);  // back to 100 ms after that one tick
    dialogs.onBox({});
    const std::size_t before = sent();
    timers.runFor(1s);
    EXPECT_GE(sent() - before, 4u);  // 100 ms apart, each exchange taking 100 ms

    // A failed reset leaves the poll off until the next setup.
    unit781.on("RS").nak();
    dialogs.clear();
    click(m().RS781);
    EXPECT_THAT(dialogs.boxes(), IsEmpty());
    EXPECT_FALSE(m().Timer781->enabled());
}

TEST_F(Mrd781Page_, BaudRateChangeClosesThePortAnOffListSpeedSendsNothing)
{
    const std::size_t before = sent();
    // A speed not in the list is refused before anything is sent.
    typeInto(m().cmbBaut781, "115200");
    click(m().CS781);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Invalid Baud Rate Setting")});
    EXPECT_EQ(sent(), before);

    dialogs.clear();
    // 38400 is sent as B5; a refusal shows no box, stops the poll and leaves the port open.
    unit781.on("B5").nak();
    m().cmbBaut781->setCurrentIndex(m().cmbBaut781->findText("38400"));
    click(m().CS781);
    EXPECT_EQ(unit781.commands().back(), "15B5");
    EXPECT_THAT(dialogs.boxes(), IsEmpty());
    EXPECT_FALSE(m().Timer781->enabled());  // until the next setup
    EXPECT_TRUE(port781.isOpen());

    // A default rule makes the unit accept the change; the port is then closed and the button
    // turned off.
    unit781.on("B5") = SimMrd781::Rule();
    click(m().CS781);
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{ResultBox("Information", "Baud Rate Setting Success\r\nBaud Rate\r\n"
                                                        "38400\r\nPlease Reset comm. port")});
    EXPECT_FALSE(port781.isOpen());
    EXPECT_FALSE(on(m().CS781));
}

TEST_F(Mrd781Page_, AClosedPortIsToldOnceAndThePollStaysOff)
{
    // A second setup that fails closes the port under enabled buttons.
    port781.setOpenResult(OpenResult::NoSuchPort);
    EXPECT_FALSE(setUp781());
    port781.setOpenResult(OpenResult::Ok);
    ASSERT_TRUE(on(m().Faka781));
    dialogs.clear();
    click(m().AP781);
    // The poll is off after the first caution, so the 2 s bring no further box.
    timers.runFor(2s);
    click(m().Faka781);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>(2, CautionBox("Setup Comm. Port first")));
    EXPECT_FALSE(m().Timer781->enabled());
    // The refused dispense counts an error but no command.
    EXPECT_EQ(counted(), QStringList({"0", "0", "1", "0"}));
}

TEST_F(Mrd781Page_, CommCloseLocksThePageZeroesTheCountersAndEndsATest)
{
    click(m().Check7811);
    typeInto(m().Autonumber781, "5");
    click(m().AutoFaka781);
    // After 1 s the first card is counted and FakaTime781 is armed for the pause.
    timers.runFor(1s);  // the first card counted, the pause before the next armed
    ASSERT_TRUE(m().FakaTime781->enabled());
    click(m().CloseCom781);
    EXPECT_FALSE(port781.isOpen());
    EXPECT_FALSE(m().Timer781->enabled());
    EXPECT_FALSE(m().FakaTime781->enabled());
    EXPECT_FALSE(m().status.state.AutoRunning781);
    EXPECT_EQ(counted(), QStringList({"0", "0", "0", "0"}));
    EXPECT_THAT(listed(), IsEmpty());
    for (QPushButton* button : commandButtons())
        EXPECT_FALSE(on(button)) << button->objectName().toStdString();
    EXPECT_FALSE(on(m().AutoStop781));
    const std::size_t before = sent();
    // Nothing is sent once the page is closed.
    timers.runFor(5s);
    EXPECT_EQ(sent(), before);
    // A second close shows no box.
    click(m().CloseCom781);
    EXPECT_THAT(dialogs.boxes(), IsEmpty());
}

TEST_F(Mrd781Page_, SetQuantityToZeroAndTheListsDoubleClick)
{
    click(m().Faka781);
    timers.runFor(1s);
    ASSERT_EQ(counted(), QStringList({"1", "1", "0", "0"}));
    // cleardata781 zeroes all four counters but leaves the dispense flags as they were.
    click(m().cleardata781);
    EXPECT_EQ(counted(), QStringList({"0", "0", "0", "0"}));
    EXPECT_TRUE(m().status.state.SuccessCounted781);  // no flag changes

    // The window must be shown for the list to receive the double-click.
    window->show();
    ASSERT_GT(m().List7811->count(), 0);
    // A double-click on the list empties it, and the next poll within 210 ms fills it again.
    QTest::mouseDClick(m().List7811->viewport(), Qt::LeftButton, {}, QPoint(5, 40));
    EXPECT_EQ(m().List7811->count(), 0);
    timers.runFor(210ms);
    EXPECT_GT(m().List7811->count(), 0);
    window->hide();
}

TEST_F(Mrd781Page_, DrawsAShownChannelCardInTheWindowColour)
{
    window->show();
    window->SSTab1->setCurrentIndex(1);
    unit781.setStatus('1', '0');
    // Status '1' shows Line78118, the card moving in the channel.
    click(m().AP781);  // the card moving in the channel
    ASSERT_TRUE(m().status.drawing.visible("Line78118"));
    const QImage picture = m().CardPath781->grab().toImage();
    const QColor base = m().CardPath781->palette().color(QPalette::Base);
    const QColor background = m().Frame7->palette().color(QPalette::Window);
    // Twips / 15: the middle of Line78118, and of Line78119, which is hidden.
    EXPECT_EQ(picture.pixelColor(2820 / 15, 1560 / 15), base);
    EXPECT_EQ(picture.pixelColor(3300 / 15, 1560 / 15), background);
    window->hide();
}

// The simulated units answer through pseudo-terminals, whose slave paths are set as MRD_COM3 and
// MRD_COM4 for the port names chosen in the setup dialogs.
TEST(Mrd781OnARealPort, SetupAndADispenseThroughAPseudoTerminalTheOtherTabsPortIsInUse)
{
    SimMrd781 unit;
    test::SimMrd762 unit762;
    test::PtyDevice pty(unit);
    test::PtyDevice pty762(unit762);
    setenv("MRD_COM3", pty.slavePath().c_str(), 1);
    setenv("MRD_COM4", pty762.slavePath().c_str(), 1);
    QtSerialPort port762;
    QtSerialPort port781;
    SystemClock clock;
    QtWindowTimers timers;
    test::RecordingDialogs dialogs;
    Fakamain window({port762, port781, clock, dialogs, {}, timers});
    // When the named setup dialog opens, it picks the port and presses Command1; if that is not
    // accepted it presses Command2, and either way it returns the dialog's result.
    const auto setUp = [&](const char* name, QPushButton* button, const char* port) {
        dialogs.onModal(name, [port](ModalDialog& modal) {
            auto& dialog = *qobject_cast<ComPortSet*>(static_cast<QtModalDialog&>(modal).dialog());
            typeInto(dialog.PortCombo, port);
            click(dialog.Command1);
            if (dialog.result() != QDialog::Accepted)
                click(dialog.Command2);
            return dialog.result();
        });
        click(button);
    };

    setUp("ComPortSet781", window.mrd781->ComSet781, "COM3");
    ASSERT_TRUE(port781.isOpen());
    EXPECT_THAT(dialogs.boxes(), IsEmpty());
    click(window.mrd781->Faka781);
    EXPECT_EQ(window.monitor->text(), "SD: 02 31 35 44 43 03 02 \r\nRD: 06 31 35 \r\n\r\n");
    EXPECT_EQ(window.mrd781->Label7815->text(), "1");
    // The unit's records are read inside the pseudo-terminal's lock.
    pty.locked([&] {
        EXPECT_THAT(unit.commands(), ElementsAre("15AP", "15DC"));
        EXPECT_EQ(unit.answers().size(), 1u);
    });

    setUp("ComPortSet762", window.mrd762->ComSet762, "COM4");
    ASSERT_TRUE(port762.isOpen());
    port781.close();
    // COM4 is already held by the other tab's port, so this setup is refused with the in-use
    // caution and leaves that port open.
    setUp("ComPortSet781", window.mrd781->ComSet781, "COM4");
    unsetenv("MRD_COM3");
    unsetenv("MRD_COM4");
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{CautionBox(
                  "The Comm Port has been Used for One Quipment, Please Select Another Comm. Port")});
    EXPECT_FALSE(port781.isOpen());
    EXPECT_TRUE(port762.isOpen());
    // Ends the program through its own button.
    click(window.Endprg);
}

}  // namespace
}  // namespace mrd
