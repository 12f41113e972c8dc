#pragma once

#include "dispenser/DispenserPageServices.h"
#include "dispenser/Mrd762Door.h"
#include "dispenser/Mrd762Exchanges.h"
#include "dispenser/Mrd762Link.h"
#include "dispenser/Mrd762Status.h"
#include "link/WindowTimer.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace mrd {

class CardPathView;
class ComPortSet;

// The "MRD-762" tab of the dispenser window: the port setup, the command buttons, the status
// list, the counters, the auto test's controls and the drawing of the card path.
//
// Every MRD-762 exchange holds Idle762 while it runs, so a click or a timer step meanwhile (only
// possible while a box is open) is dropped, not queued. The background poll Timer762 is never
// switched on while the port is closed: a command that found the port closed shows its box once,
// and nothing starts the poll again until a setup opens the port.
class Mrd762Page : public QWidget, public Mrd762Controls {
    Q_OBJECT
public:
    explicit Mrd762Page(DispenserPageServices services, QWidget* parent = nullptr);
    ~Mrd762Page() override;

    Mrd762Link& link() { return link_; }
    // The port setup dialog while it is loaded: from "Comm Setup" until a setup succeeds.
    ComPortSet* ComPortSet762() const { return setup_.get(); }

    QPushButton* ComSet762;
    QPushButton* CloseCom762;
    QGroupBox* Frame03;
    QListWidget* List7621;
    QLabel* MRD762BACKLabel;
    QLineEdit* MRD762BACKVELUE;
    QGroupBox* Frame01;
    QPushButton* Faka762;
    QPushButton* Shouka762;
    QPushButton* RF762;
    QPushButton* AP762;
    QPushButton* CS762;
    QComboBox* cmbBaut762;
    QPushButton* RS762;
    QPushButton* FC762;
    QComboBox* MRD762FcAdd;
    QPushButton* IN762;
    QPushButton* SI762;
    QGroupBox* Frame02;
    QPushButton* Autofaka762;
    QPushButton* Autostop762;
    QCheckBox* Check7621;
    QLineEdit* Text7621;
    QGroupBox* Frame06;
    std::array<QRadioButton*, 2> Option7622{};
    QGroupBox* Frame07;
    QGroupBox* Frame08;
    QLabel* Label7625;   // dispense commands acknowledged
    QLabel* Label7626;   // cards dispensed
    QLabel* Label7627;   // dispense errors
    QLabel* Label7628;   // dispense error rate
    QLabel* Label76212;  // capture commands acknowledged
    QLabel* Label76211;  // cards captured
    QLabel* Label76210;  // capture errors
    QLabel* Label7629;   // capture error rate
    QPushButton* CLEARDATA762;
    QPushButton* OutAuto762;
    QGroupBox* Frame09;
    CardPathView* CardPath762;

    std::unique_ptr<WindowTimer> Timer762;       // the background poll
    std::unique_ptr<WindowTimer> fakatime7621;   // the auto test's steps
    std::unique_ptr<WindowTimer> fakatime7622;
    std::unique_ptr<WindowTimer> shoukatime762;

    // The buttons' handlers.
    void ComSet762_Click();
    void CloseCom762_Click();
    void Faka762_Click();
    void OutAuto762_Click();
    void Shouka762_Click();
    void FC762_Click();
    void RF762_Click();
    void AP762_Click();
    void RS762_Click();
    void CS762_Click();
    void CLEARDATA762_Click();

    // The background poll's tick: the readiness buttons, back to 100 ms after a longer period,
    // the silent status, and the reset of a card found in the path before any dispense.
    void Timer762_Timer();
    // The auto test: its start, its stop (also run by the status decoding, mid-decode), the
    // quantity option, and its three timed steps: the look for the card at the door with its
    // capture, and the next dispense of either mode.
    void Autofaka762_Click();
    void Autostop762_Click() override;
    void Check7621_Click();
    void shoukatime762_Timer();
    void fakatime7621_Timer();
    void fakatime7622_Timer();

    // The hidden door buttons: the door query on its own, and with the door dialog; the query,
    // the dialog and the door command.
    void SI();
    void SI762_Click();
    void IN762_Click();
    DoorBytes762 DoorStatus762{};   // the door bytes of the last door reply
    DoorBytes762 DoorSetting762{};  // the setting to send; first byte 0: none was chosen

    // What the status decoding asks of the page.
    void disableCommandButtons() override;
    void armStepTimer(StepTimer762 timer) override;
    std::optional<std::string> quantitySetting() override;
    // Shows the status list, the counters and the drawing as the state has them.
    void showStatus() override;

    // The state of the page and its dispenser, kept by the decoding of its status replies.
    Mrd762Status status{*this};

private:
    void buildCommandFrame();
    void buildAutoTestFrame();
    void buildCounterFrames();
    void buildDrawingFrame();

    // "Dispense(DC)" and the hidden "Dispense Card to door": the command, where it sends the
    // card, the test mode in which its acknowledgement starts the test, and whether it empties
    // the status list and box first.
    void dispense(const char* command, int target, bool Mrd762State::*testMode, bool clearShown);
    // "Status(RF)" and "Ad. Status(AP)".
    void queryStatus(StatusQuery762 query);
    // Takes Idle762 for a command; false (and nothing to do) while another holds it.
    bool claimIdle();
    // "Dispense(DC)" and "Capture(CP)" off, with the readiness behind them.
    void stopReadiness();
    // Timer762 on, unless the port is closed.
    void pollOn();
    // Timer762 off and on again: a fresh period.
    void restartPoll();
    // The port setup's two ends for this page.
    void setupDetected();
    void setupFailed();
    // Ends a running auto test when its port goes away: Stop's flags, timers and buttons, without
    // its look for a card left at the door.
    void endAutoTest();
    // Stop's flags, timers and buttons.
    void stopState();
    // The auto test's three step timers off.
    void stopStepTimers();
    // After a timed step or Stop's look at the door: the poll on again, for one 500 ms period.
    void pollAfterStep();
    // A test step's command found the port closed, which has ended the test: the step stops there.
    bool portLost(CommandResult result);
    // The next dispense of a test, in `mode`, from its step timer.
    void nextDispense(WindowTimer& timer, const char* command, bool Mrd762State::*mode);
    // The door query; with `showDialog` the door dialog follows a valid reply, the page still held.
    void queryDoor(bool showDialog);
    // The door dialog over the door bytes read; leaves its choice in DoorSetting762.
    void runDoorDialog();

    DispenserPageServices services_;
    Mrd762Link link_;
    std::unique_ptr<ComPortSet> setup_;
};

}  // namespace mrd
