/*
 * Drives the MRD-762 tab: its buttons send single commands through Mrd762Link, Timer762 polls
 * status silently every 100 ms, and three step timers carry the auto test from one dispense or
 * capture to the next. Idle762 in the shared Mrd762State works as a lock: the tick and most
 * command handlers claim it through claimIdle, skip when it is taken, and set it back before
 * leaving. Counts, list texts and the drawing live in status, and showStatus copies them to the
 * widgets after each change. The auto test's two mode flags mark a running test; stopState clears
 * them, and endAutoTest calls it whenever one is set.
 */
#include "dispenser/Mrd762Page.h"

#include "dispenser/CardPathView.h"
#include "dispenser/ComPortSet.h"
#include "dispenser/DispenserWidgets.h"
#include "dispenser/DoorDialog762.h"
#include "dispenser/LeadingNumber.h"
#include "dispenser/Mrd762Commands.h"
#include "dispenser/Mrd762Exchanges.h"
#include "link/MessageBoxes.h"
#include "platform/QtDialogs.h"
#include "shell/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace mrd {

namespace {

constexpr int kPollMs = 100;
constexpr int kAfterResetMs = 1000;
constexpr int kAfterStepMs = 500;
constexpr int kStepMs = 3000;

}  // namespace

// The link's line shares the page's port, clock, trace and dialogs. Its last argument runs when
// the line finds the port gone.
Mrd762Page::Mrd762Page(DispenserPageServices services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      link_(DispenserLine(services.port, services.clock, services.trace, services.dialogs,
                          [this] {
                              // The port is gone: nothing may run on to show the box again.
                              Timer762->setEnabled(false);
                              endAutoTest();
                          }))
{
    setObjectName("MRD762Page");
    ComSet762 = placed(new QPushButton("Comm Setup", this), "ComSet762",
                       tabPageRect(1080, 600, 1575, 495));
    CloseCom762 = placed(new QPushButton("Comm Close", this), "CloseCom762",
                         tabPageRect(3480, 600, 1575, 495));

    Frame03 = namedFrame(this, "Frame03", "Status", tabPageRect(240, 1200, 6255, 1335));
    List7621 = placed(new QListWidget(Frame03), "List7621", twipsRect(0, 360, 6255, 1020));
    MRD762BACKLabel = placed(new QLabel("Click Rf or AP, Return StatusValue", this),
                             "MRD762BACKLabel", tabPageRect(480, 2640, 3375, 255));
    MRD762BACKVELUE = placed(new QLineEdit(this), "MRD762BACKVELUE",
                             tabPageRect(4080, 2640, 1335, 360));

    buildCommandFrame();
    buildAutoTestFrame();
    buildCounterFrames();
    CLEARDATA762 = placed(new QPushButton("Set q'ty to Zero", this), "CLEARDATA762",
                          tabPageRect(8880, 3840, 1695, 495));
    OutAuto762 = placed(new QPushButton("Dispense Card to door", this), "OutAuto762",
                        tabPageRect(7080, 3840, 2175, 375));
    // Though hidden, OutAuto762 keeps its handler: the "0 OUT of Door" test sends its first FC0
    // through it.
    OutAuto762->hide();
    buildDrawingFrame();

    WindowTimers& timers = services_.timers;
    // Timer762 starts at kPollMs. The three step timers are made with interval 0 and get kStepMs
    // each time armStepTimer turns one on.
    Timer762 = timers.make("Timer762", kPollMs, [this] { Timer762_Timer(); });
    fakatime7621 = timers.make("fakatime7621", 0, [this] { fakatime7621_Timer(); });
    fakatime7622 = timers.make("fakatime7622", 0, [this] { fakatime7622_Timer(); });
    shoukatime762 = timers.make("shoukatime762", 0, [this] { shoukatime762_Timer(); });

    connect(ComSet762, &QPushButton::clicked, this, &Mrd762Page::ComSet762_Click);
    connect(CloseCom762, &QPushButton::clicked, this, &Mrd762Page::CloseCom762_Click);
    connect(Faka762, &QPushButton::clicked, this, &Mrd762Page::Faka762_Click);
    connect(OutAuto762, &QPushButton::clicked, this, &Mrd762Page::OutAuto762_Click);
    connect(Shouka762, &QPushButton::clicked, this, &Mrd762Page::Shouka762_Click);
    connect(FC762, &QPushButton::clicked, this, &Mrd762Page::FC762_Click);
    connect(RF762, &QPushButton::clicked, this, &Mrd762Page::RF762_Click);
    connect(AP762, &QPushButton::clicked, this, &Mrd762Page::AP762_Click);
    connect(RS762, &QPushButton::clicked, this, &Mrd762Page::RS762_Click);
    connect(CS762, &QPushButton::clicked, this, &Mrd762Page::CS762_Click);
    connect(CLEARDATA762, &QPushButton::clicked, this, &Mrd762Page::CLEARDATA762_Click);
    connect(Autofaka762, &QPushButton::clicked, this, &Mrd762Page::Autofaka762_Click);
    connect(Autostop762, &QPushButton::clicked, this, &Mrd762Page::Autostop762_Click);
    connect(Check7621, &QCheckBox::clicked, this, &Mrd762Page::Check7621_Click);
    connect(SI762, &QPushButton::clicked, this, &Mrd762Page::SI762_Click);
    connect(IN762, &QPushButton::clicked, this, &Mrd762Page::IN762_Click);
}

Mrd762Page::~Mrd762Page() = default;

void Mrd762Page::buildCommandFrame()
{
    Frame01 = namedFrame(this, "Frame01", "Command", tabPageRect(240, 3000, 6615, 2175));
    Faka762 = lockedButton(Frame01, "Faka762", "Dispense(DC)", twipsRect(120, 240, 1600, 375));
    Shouka762 = lockedButton(Frame01, "Shouka762", "Capture(CP)", twipsRect(2520, 240, 1600, 375));
    RF762 = lockedButton(Frame01, "RF762", "Status(RF)", twipsRect(120, 720, 1600, 375));
    AP762 = lockedButton(Frame01, "AP762", "Ad. Status(AP)", twipsRect(2520, 720, 1600, 375));
    CS762 = lockedButton(Frame01, "CS762", "Change Baud Rate(CS)", twipsRect(120, 1200, 2415, 375));
    cmbBaut762 = exactComboBox(Frame01, "cmbBaut762", kDispenserSpeeds, "9600",
                               twipsRect(2640, 1200, 1065, 360));
    RS762 = lockedButton(Frame01, "RS762", "Reset(RS)", twipsRect(4680, 1320, 1600, 375));
    FC762 = lockedButton(Frame01, "FC762", "Dispense(FC)", twipsRect(120, 1680, 1600, 435));
    // FC762_Click maps this text through fcPosition762 to the command digit and the drawing's
    // target.
    MRD762FcAdd = exactComboBox(Frame01, "MRD762FcAdd", kFcPositionTexts762, "To the Door",
                                twipsRect(1800, 1680, 2055, 360));
    // The door buttons stay hidden: no operator reaches them.
    IN762 = lockedButton(Frame01, "IN762", "Door Set(NI)", twipsRect(4680, 240, 1600, 375));
    IN762->hide();
    SI762 = lockedButton(Frame01, "SI762", "Door Status(SI)", twipsRect(4680, 720, 1600, 375));
    SI762->hide();
}

void Mrd762Page::buildAutoTestFrame()
{
    Frame02 = namedFrame(this, "Frame02", "Auto Test", tabPageRect(240, 5280, 6615, 1575));
    Autofaka762 = lockedButton(Frame02, "Autofaka762", "Auto Dispense",
                                twipsRect(120, 480, 1600, 435));
    Autostop762 = lockedButton(Frame02, "Autostop762", "Stop", twipsRect(4560, 840, 1600, 435));
    Check7621 = placed(new QCheckBox("Q'ty Setting", Frame02), "Check7621",
                       twipsRect(360, 1080, 1455, 375));
    Text7621 = quantityBox(Frame02, "Text7621", "35", twipsRect(2040, 1080, 855, 405));
    Frame06 = namedFrame(Frame02, "Frame06", QString(), twipsRect(1920, 240, 2115, 765));
    // "&&" shows as one ampersand.
    Option7622[0] = placed(new QRadioButton("1 Door && Capture", Frame06), "Option7622_0",
                           twipsRect(120, 120, 1635, 225));
    Option7622[1] = placed(new QRadioButton("0 OUT of Door", Frame06), "Option7622_1",
                           twipsRect(120, 480, 1755, 225));
    // The door-and-capture test is the default mode.
    Option7622[0]->setChecked(true);
}

void Mrd762Page::buildCounterFrames()
{
    Frame07 = namedFrame(this, "Frame07", "Dispense(DC/FC)", tabPageRect(6960, 600, 2535, 3135));
    auto* dispense = counterGrid(Frame07);
    // addCounter returns the value label, which showStatus fills from status.counters.
    Label7625 =
        addCounter(dispense, true, "Label7621", "Card dispensing Command q'ty", "Label7625");
    Label7626 = addCounter(dispense, true, "Label7622", "Card Dispensing q'ty", "Label7626");
    Label7627 = addCounter(dispense, true, "Label7623", "Error q'ty", "Label7627");
    Label7628 = addCounter(dispense, true, "Label7624", "Error rate (%)", "Label7628");
    // The stretch goes to an empty row after the last counter, so the counters stay at the top of
    // the frame.
    dispense->setRowStretch(dispense->rowCount(), 1);

    Frame08 = namedFrame(this, "Frame08", "Capture(CP)", tabPageRect(9600, 600, 2535, 3135));
    auto* capture = counterGrid(Frame08);
    Label76212 = addCounter(capture, true, "Label76216", "Capture Command q'ty", "Label76212");
    Label76211 = addCounter(capture, true, "Label76215", "Capture q'ty", "Label76211");
    Label76210 = addCounter(capture, true, "Label76214", "Capture Error Rate", "Label76210");
    Label7629 = addCounter(capture, true, "Label76213", "Error Rate (%)", "Label7629");
    capture->setRowStretch(capture->rowCount(), 1);
}

void Mrd762Page::buildDrawingFrame()
{
    static constexpr DrawingLabel kLabels[] = {{"Label76220", "Pre-empty Point", 240, 840},
                                               {"Label76219", "Sensor 3", 2400, 600},
                                               {"Label76218", "Sensor 2", 2880, 840},
                                               {"Label76217", "Sensor 1", 3480, 1080}};
    Frame09 = namedFrame(this, "Frame09", "Card Dispenser", tabPageRect(6960, 4320, 4935, 2175));
    // CardPath762 paints status.drawing on each showStatus.
    CardPath762 = addCardPath(Frame09, "CardPath762", status.drawing, kLabels);
}

// Idle762 is the page's busy flag. A caller that gets false must return at once, and one that gets
// true must set Idle762 back on every path it leaves by.
bool Mrd762Page::claimIdle()
{
    if (!status.state.Idle762)
        return false;
    status.state.Idle762 = false;
    return true;
}

// The flags and the buttons go off together. While no test runs, the poll's tick enables the
// buttons again from these two flags.
void Mrd762Page::stopReadiness()
{
    status.state.DispenseReady762 = false;
    Faka762->setEnabled(false);
    status.state.CaptureReady762 = false;
    Shouka762->setEnabled(false);
}

// With the port closed the timer is left as it is, on or off.
void Mrd762Page::pollOn()
{
    if (services_.port.isOpen())
        Timer762->setEnabled(true);
}

// Turning the timer off first makes a closed port leave the poll stopped.
void Mrd762Page::restartPoll()
{
    Timer762->setEnabled(false);
    pollOn();
}

void Mrd762Page::ComSet762_Click()
{
    // runComPortSet builds the setup dialog through this factory. The check callback runs
    // CheckCom762 on this page's link and status, and the other two take the detected or failed
    // outcome.
    runComPortSet(setup_, services_.dialogs, [this] {
        return std::make_unique<ComPortSet>(
            kComPortSet762,
            ComPortSetActions{services_.port, services_.dialogs,
                              [this] {
                                  // The setup has just closed and reopened the port under any
                                  // test that ran.
                                  endAutoTest();
                                  return CheckCom762(link_, status);
                              },
                              [this] { setupDetected(); }, [this] { setupFailed(); }},
            this);
    });
    // Refreshes the widgets with whatever the setup left in status.
    showStatus();
}

void Mrd762Page::setupDetected()
{
    endAutoTest();
    for (QPushButton* button :
         {Faka762, Shouka762, FC762, Autofaka762, RS762, CS762, AP762, RF762, IN762, SI762})
        button->setEnabled(true);
    pollOn();
    // Nothing has been dispensed since this setup, so a tick that finds a card in the path resets
    // it away.
    status.state.DispenseDone762 = false;
}

void Mrd762Page::setupFailed()
{
    endAutoTest();
    Timer762->setEnabled(false);
}

void Mrd762Page::CloseCom762_Click()
{
    // The test ends before the port closes, and CLEARDATA762_Click zeroes and shows the counters.
    endAutoTest();
    services_.port.close();
    status.List7621.clear();
    Timer762->setEnabled(false);
    CLEARDATA762_Click();
    // Autostop762 goes off with the rest; within this page only Autofaka762_Click turns it on
    // again.
    for (QPushButton* button : {Faka762, Shouka762, FC762, Autofaka762, Autostop762, RS762,
                                CS762, RF762, AP762, IN762, SI762})
        button->setEnabled(false);
    showStatus();
}

void Mrd762Page::CLEARDATA762_Click()
{
    // A default Mrd762Counters replaces every count and both rate texts at once.
    status.counters = Mrd762Counters();
    showStatus();
}

void Mrd762Page::Faka762_Click()
{
    // Uses the door target and the door-and-capture flag; the shown list and status value are
    // cleared first.
    dispense("DC", kDoorTarget762, &Mrd762State::DoorCaptureMode762, true);
}

void Mrd762Page::OutAuto762_Click()
{
    // Uses the out-of-door target and the out flag; the shown list is kept.
    dispense("FC0", kOutTarget762, &Mrd762State::OutMode762, false);
}

// testMode points at the flag of the test this dispense belongs to, so one body serves both DC and
// FC0. With that flag off, as for a plain button press, the command is sent and counted but
// AutoRunning762 stays as it is.
void Mrd762Page::dispense(const char* command, int target, bool Mrd762State::*testMode,
                          bool clearShown)
{
    if (!claimIdle())
        return;
    Mrd762State& s = status.state;
    stopReadiness();
    Timer762->setEnabled(false);
    // The pending flag is raised again only on an ACK, so the status decoding gets an outcome to
    // count only for a command the unit took.
    s.DispensePending762 = false;
    if (clearShown) {
        status.List7621.clear();
        MRD762BACKVELUE->clear();
        showStatus();
    }
    if (link_.Host_Command_Unit762(command) == CommandResult::Ok) {
        // DispenseDone762 stops the tick from resetting away a card in the path; on this page only
        // setupDetected clears it.
        s.DispenseDone762 = true;
        ++status.counters.dispenseCommands;
        s.DispensePending762 = true;
        // Unlike FC762_Click, the target is set only when the unit acknowledged.
        s.CardTarget762 = target;
        // The test's first dispense, or a later one the operator pressed, starts the test.
        if (s.*testMode)
            s.AutoRunning762 = true;
    }
    s.Idle762 = true;
    pollOn();
    showStatus();
}

void Mrd762Page::Shouka762_Click()
{
    if (!claimIdle())
        return;
    Mrd762State& s = status.state;
    stopReadiness();
    Timer762->setEnabled(false);
    status.List7621.clear();
    // Raised again only on an ACK, as for a dispense.
    s.CapturePending762 = false;
    MRD762BACKVELUE->clear();
    showStatus();
    if (link_.Host_Command_Unit762("CP") == CommandResult::Ok) {
        ++status.counters.captureCommands;
        s.CapturePending762 = true;
    }
    s.Idle762 = true;
    restartPoll();
    showStatus();
}

void Mrd762Page::FC762_Click()
{
    // The readiness flags and the two buttons are left as they are here, unlike for DC and CP.
    if (!claimIdle())
        return;
    Mrd762State& s = status.state;
    Timer762->setEnabled(false);
    MRD762BACKVELUE->clear();
    s.DispensePending762 = false;
    status.List7621.clear();
    showStatus();
    const auto position = fcPosition762(MRD762FcAdd->currentText().toStdString());
    // A text that fcPosition762 does not know sends nothing; the page is freed and the poll
    // restarted before returning.
    if (!position) {
        services_.dialogs.showBox(CautionBox("Please Choose the Dispensing Position"));
        s.Idle762 = true;
        restartPoll();
        return;
    }
    // The drawing expects the card where it was sent, whether or not the unit takes the command.
    s.CardTarget762 = position->target;
    // The command is "FC" followed by the position's digit character.
    if (link_.Host_Command_Unit762(std::string("FC") + position->digit) == CommandResult::Ok) {
        ++status.counters.dispenseCommands;
        s.DispenseDone762 = true;
        s.DispensePending762 = true;
    }
    s.Idle762 = true;
    restartPoll();
    showStatus();
}

void Mrd762Page::RF762_Click()
{
    queryStatus(StatusQuery762::RF);
}

void Mrd762Page::AP762_Click()
{
    queryStatus(StatusQuery762::AP);
}

void Mrd762Page::queryStatus(StatusQuery762 query)
{
    if (!claimIdle())
        return;
    // An outcome pending now is never counted: the RF decoding does not count.
    if (query == StatusQuery762::RF)
        status.state.DispensePending762 = false;
    status.List7621.clear();
    MRD762BACKVELUE->clear();
    showStatus();
    // Unlike the commands, a query leaves Timer762 as it is.
    if (const auto characters = readStatus762(link_, query)) {
        const std::string& c = *characters;
        MRD762BACKVELUE->setText(QString::fromLatin1(c.data(), static_cast<qsizetype>(c.size())));
        // readStatus762 has checked the reply length, so AP gives exactly four characters and RF
        // three, and these indexes stay in range.
        if (query == StatusQuery762::AP)
            status.AP_Status_Process762(c[0], c[1], c[2], c[3]);
        else
            status.RF_Status_Process762(c[0], c[1], c[2]);
    }
    status.state.Idle762 = true;
}

void Mrd762Page::RS762_Click()
{
    if (!claimIdle())
        return;
    Mrd762State& s = status.state;
    status.List7621.clear();
    MRD762BACKVELUE->clear();
    // The reset returns the page to manual use: command buttons on, Stop off, and Comm Close on
    // again after a test turned it off.
    CloseCom762->setEnabled(true);
    s.LastCaptureOk762 = false;
    s.LastDispenseOk762 = false;
    stopStepTimers();
    s.CapturePending762 = false;
    s.DispensePending762 = false;
    for (QPushButton* button : {Faka762, Shouka762, FC762, Autofaka762})
        button->setEnabled(true);
    Autostop762->setEnabled(false);
    for (QPushButton* button : {RF762, RS762, CS762, AP762})
        button->setEnabled(true);
    Timer762->setEnabled(false);
    showStatus();
    // A card found in the path before any dispense is reset away by the poll itself, which
    // clears CardInPath762 first; the box then tells the operator to wait.
    if (link_.Host_Command_Unit762("RS") == CommandResult::Ok
        && (s.DispenseDone762 || !s.CardInPath762)) {
        // A reset the operator presses while CardInPath762 is set and nothing has been dispensed
        // since setup is sent without this box.
        services_.dialogs.showBox(ResultBox("Message",
                                            "Reset Success\r\n"
                                            "Checking Working Situation\r\n"
                                            "Wait for 2 Sec for Next Operation"));
    }
    s.Idle762 = true;
    // The first tick after the reset comes a second later; that tick drops the interval back to
    // kPollMs.
    Timer762->setInterval(kAfterResetMs);
    pollOn();
}

void Mrd762Page::CS762_Click()
{
    if (!claimIdle())
        return;
    MRD762BACKVELUE->clear();
    status.List7621.clear();
    showStatus();
    const std::string speed = cmbBaut762->currentText().toStdString();
    // speedCommand762 turns the chosen speed into the command. On an ACK the box asks for a new
    // port setup and the page closes the port.
    if (const auto command = speedCommand762(speed)) {
        if (link_.Host_Command_Unit762(*command) == CommandResult::Ok) {
            services_.dialogs.showBox(ResultBox("Information", "Baud Rate Setting Success\r\n"
                                                               "Baud Rate\r\n" + speed +
                                                               "\r\nPlease reset comm. port"));
            // CloseCom762_Click does not claim Idle762, so it runs while this handler still holds
            // the page.
            CloseCom762_Click();
        }
    } else {
        // Any other text would send a frame with no command in it.
        services_.dialogs.showBox(CautionBox("Invalid Baud Rate Setting"));
    }
    status.state.Idle762 = true;
}

void Mrd762Page::Timer762_Timer()
{
    // A tick that finds the page busy skips this round; the timer stays on and tries again.
    if (!claimIdle())
        return;
    Mrd762State& s = status.state;
    // While a test runs it alone decides what the two buttons may do.
    if (!s.AutoRunning762) {
        Faka762->setEnabled(s.DispenseReady762);
        Shouka762->setEnabled(s.CaptureReady762);
    }
    // The 1000 ms interval after a reset and the 500 ms one after a step each give one delayed
    // tick. The interval then drops back to kPollMs, and pollOn keeps the timer off if the port
    // has closed.
    if (Timer762->interval() == kAfterResetMs || Timer762->interval() == kAfterStepMs) {
        Timer762->setEnabled(false);
        Timer762->setInterval(kPollMs);
        pollOn();
    }
    SilentStatusPoll762(link_, status);
    // Idle762 is handed back before the reset below, which must claim it itself; if it were
    // released later, RS762_Click would return at once.
    s.Idle762 = true;
    // A card left in the path before the first dispense since setup: reset it away. The flag goes
    // first, so the reset tells the operator to wait.
    if (!s.DispenseDone762 && s.CardInPath762) {
        s.CardInPath762 = false;
        RS762_Click();
    }
}

void Mrd762Page::Autofaka762_Click()
{
    // The quantity is read the same on every machine; a text that is no number is refused.
    const auto quantity = wholeNumber(Text7621->text().toStdString());
    // An unticked Q'ty Setting, a text that wholeNumber refuses, or a value under 1 such as "0"
    // ends here with the box, before any state changes.
    if (!Check7621->isChecked() || !quantity || std::floor(*quantity) < 1) {
        services_.dialogs.showBox(CautionBox("Auto Dispense Q'ty:999 Max"));
        return;
    }
    Mrd762State& s = status.state;
    status.List7621.clear();
    // Each start zeroes the counters, so the counts shown start from zero for this test.
    CLEARDATA762_Click();
    CloseCom762->setEnabled(false);
    s.AutoCount762 = 0;
    s.AutoRunning762 = false;
    s.DispensePending762 = false;
    s.CapturePending762 = false;
    s.LastDispenseOk762 = false;
    s.LastCaptureOk762 = false;
    stopStepTimers();
    Faka762->setEnabled(false);
    Shouka762->setEnabled(false);
    Autostop762->setEnabled(true);
    for (QPushButton* button : {Autofaka762, FC762, CS762, RS762, AP762, RF762})
        button->setEnabled(false);
    Text7621->setEnabled(false);
    showStatus();
    // The first command's acknowledgement starts the test; without it the test waits for "Stop".
    s.DoorCaptureMode762 = Option7622[0]->isChecked();
    // Exactly one mode flag is set, which is what endAutoTest checks to know a test is on.
    s.OutMode762 = !s.DoorCaptureMode762;
    if (s.DoorCaptureMode762)
        Faka762_Click();
    else
        OutAuto762_Click();
}

void Mrd762Page::Autostop762_Click()
{
    Mrd762State& s = status.state;
    // A card the test left at the door is taken back in.
    if (s.AutoRunning762 && s.DoorCaptureMode762) {
        // The capture step timer and the poll go off before the unit is asked where the card is.
        shoukatime762->setEnabled(false);
        Timer762->setEnabled(false);
        // Only position '1' is taken back here, whereas the capture step also accepts '9'.
        if (checkCardAtDoor762(link_).position == '1') {
            s.CapturePending762 = false;
            if (link_.Host_Command_Unit762("CP") == CommandResult::Ok) {
                ++status.counters.captureCommands;
                s.CapturePending762 = true;
            }
        }
        // The poll comes back after 500 ms; stopState then ends the test in either mode.
        pollAfterStep();
    }
    stopState();
}

void Mrd762Page::stopState()
{
    Mrd762State& s = status.state;
    s.LastCaptureOk762 = false;
    s.LastDispenseOk762 = false;
    s.AutoRunning762 = false;
    s.DoorCaptureMode762 = false;
    s.OutMode762 = false;
    stopStepTimers();
    for (QPushButton* button : {Faka762, Shouka762, Autofaka762, FC762, CS762, RS762, AP762, RF762})
        button->setEnabled(true);
    // "Comm Close" stays as the start left it, off until a "Reset(RS)".
    Autostop762->setEnabled(false);
    Text7621->setEnabled(false);
    showStatus();
}

void Mrd762Page::stopStepTimers()
{
    for (auto* timer : {fakatime7621.get(), fakatime7622.get(), shoukatime762.get()})
        timer->setEnabled(false);
}

void Mrd762Page::endAutoTest()
{
    // Only a test in one of the two modes is stopped, so with no test running the buttons are left
    // as they are.
    if (status.state.DoorCaptureMode762 || status.state.OutMode762)
        stopState();
}

void Mrd762Page::pollAfterStep()
{
    // 500 ms for one tick; Timer762_Timer then puts the interval back to kPollMs.
    Timer762->setInterval(kAfterStepMs);
    pollOn();
    showStatus();
}

// A caller that returns on true leaves the poll off, as the line's port-gone callback set it, and
// skips pollAfterStep.
bool Mrd762Page::portLost(CommandResult result)
{
    // The line has shown its box and ended the test: the step neither goes on nor comes again.
    return result == CommandResult::NotOpen;
}

void Mrd762Page::Check7621_Click()
{
    openQuantityBox(Text7621, Check7621->isChecked());
    if (Check7621->isChecked()) {
        // Ticking the box restarts AutoCount762 and fills an empty quantity with 35.
        status.state.AutoCount762 = 0;
        if (Text7621->text().isEmpty())
            Text7621->setText("35");
    }
}

void Mrd762Page::shoukatime762_Timer()
{
    Mrd762State& s = status.state;
    Timer762->setEnabled(false);
    const CardAtDoor762 check = checkCardAtDoor762(link_);
    if (portLost(check.result))
        return;
    // A card at position '9' or '1' is captured. Any other answer, or none, leaves the step timer
    // on to look again on its next tick.
    if (check.position == '9' || check.position == '1') {
        s.CapturePending762 = false;
        const CommandResult captured = link_.Host_Command_Unit762("CP");
        if (portLost(captured))
            return;
        // Only an ACK counts the capture and stops the step; otherwise the step comes again.
        if (captured == CommandResult::Ok) {
            ++status.counters.captureCommands;
            shoukatime762->setEnabled(false);
            s.CapturePending762 = true;
        }
    }
    pollAfterStep();
}

void Mrd762Page::fakatime7621_Timer()
{
    // The door-and-capture step sends DC, and raises AutoRunning762 only while DoorCaptureMode762
    // is still set.
    nextDispense(*fakatime7621, "DC", &Mrd762State::DoorCaptureMode762);
}

void Mrd762Page::fakatime7622_Timer()
{
    // The out-of-door step sends FC0 under OutMode762.
    nextDispense(*fakatime7622, "FC0", &Mrd762State::OutMode762);
}

void Mrd762Page::nextDispense(WindowTimer& timer, const char* command, bool Mrd762State::*mode)
{
    Mrd762State& s = status.state;
    Timer762->setEnabled(false);
    s.DispensePending762 = false;
    const CommandResult result = link_.Host_Command_Unit762(command);
    if (portLost(result))
        return;
    // Not acknowledged: the timer stays on and the step comes again.
    if (result == CommandResult::Ok) {
        ++status.counters.dispenseCommands;
        timer.setEnabled(false);
        s.DispensePending762 = true;
        // A step left over after stopState has cleared the mode does not start a test again.
        if (s.*mode)
            s.AutoRunning762 = true;
    }
    pollAfterStep();
}

void Mrd762Page::SI()
{
    // Door query with no dialog, for IN762_Click; the caller zeroes DoorStatus762 first.
    queryDoor(false);
}

void Mrd762Page::SI762_Click()
{
    queryDoor(true);
}

void Mrd762Page::queryDoor(bool showDialog)
{
    if (!claimIdle())
        return;
    status.List7621.clear();
    MRD762BACKVELUE->clear();
    showStatus();
    // Only the dialog path zeroes the bytes here; a failed query leaves them as they were.
    if (showDialog)
        DoorStatus762 = {0, 0};
    if (const auto door = readDoorStatus762(link_)) {
        DoorStatus762 = *door;
        // The page stays held while the dialog is open: the poll keeps off.
        if (showDialog)
            runDoorDialog();
    }
    status.state.Idle762 = true;
}

void Mrd762Page::runDoorDialog()
{
    // The dialog opens on the last door bytes read.
    DoorDialog762 dialog(DoorStatus762, this);
    QtModalDialog modal(&dialog);
    if (services_.dialogs.runModal(modal) == QDialog::Accepted)
        DoorSetting762 = dialog.setting();
    else
        DoorSetting762[0] = 0;
}

void Mrd762Page::IN762_Click()
{
    DoorStatus762 = {0, 0};
    SI();
    // No reply leaves {0, 0} and ends here; a reply with a zero door byte ends here too.
    if (DoorStatus762[0] == 0 || DoorStatus762[1] == 0)
        return;
    // The page is free while the dialog is open: the poll goes on meanwhile.
    runDoorDialog();
    if (!claimIdle())
        return;
    MRD762BACKVELUE->clear();
    status.List7621.clear();
    showStatus();
    if (DoorSetting762[0] != 0) {
        // "IN" followed by the two setting bytes as characters, four in all.
        const std::string command{'I', 'N', static_cast<char>(DoorSetting762[0]),
                                  static_cast<char>(DoorSetting762[1])};
        if (link_.Host_Command_Unit762(command) == CommandResult::Ok)
            services_.dialogs.showBox(ResultBox("Message", "Door Setting Success"));
        else
            services_.dialogs.showBox(CautionBox("Door Setting Fail"));
    }
    status.state.Idle762 = true;
}

void Mrd762Page::disableCommandButtons()
{
    Faka762->setEnabled(false);
    Shouka762->setEnabled(false);
}

void Mrd762Page::armStepTimer(StepTimer762 timer)
{
    // Any value other than the two named ones selects fakatime7622. Every arming sets kStepMs,
    // 3000 ms, and turns the timer on.
    WindowTimer* step = timer == StepTimer762::shoukatime762   ? shoukatime762.get()
                        : timer == StepTimer762::fakatime7621 ? fakatime7621.get()
                                                              : fakatime7622.get();
    step->setInterval(kStepMs);
    step->setEnabled(true);
}

std::optional<std::string> Mrd762Page::quantitySetting()
{
    if (!Check7621->isChecked())
        return std::nullopt;
    // The text as it stands, not parsed.
    return Text7621->text().toStdString();
}

void Mrd762Page::showStatus()
{
    // The rate labels take ready-made strings from the counters; the count labels are formatted
    // here.
    showListTexts(List7621, status.List7621);
    const Mrd762Counters& c = status.counters;
    Label7625->setText(QString::number(c.dispenseCommands));
    Label7626->setText(QString::number(c.dispensed));
    Label7627->setText(QString::number(c.dispenseErrors));
    Label7628->setText(QString::fromStdString(c.dispenseRate));
    Label76212->setText(QString::number(c.captureCommands));
    Label76211->setText(QString::number(c.captured));
    Label76210->setText(QString::number(c.captureErrors));
    Label7629->setText(QString::fromStdString(c.captureRate));
    CardPath762->showDrawing();
}

}  // namespace mrd
