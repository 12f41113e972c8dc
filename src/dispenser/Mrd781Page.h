#pragma once

#include "dispenser/DispenserPageServices.h"
#include "dispenser/Mrd781Exchanges.h"
#include "dispenser/Mrd781Link.h"
#include "dispenser/Mrd781Status.h"
#include "link/WindowTimer.h"

#include <QWidget>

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

namespace mrd {

class CardPathView;
class ComPortSet;

// The "MRD-781" tab of the dispenser window: the port setup, the command buttons, the status
// list, the counters, the auto test and the drawing of the stacker and the channel.
//
// Every command stops the background poll Timer781 around its exchange, so a poll never runs
// inside a command. The poll is never switched on while the port is closed: a command that found
// the port closed shows its box once, and nothing starts the poll again until a setup opens it.
class Mrd781Page : public QWidget, public Mrd781Controls {
    Q_OBJECT
public:
    explicit Mrd781Page(DispenserPageServices services, QWidget* parent = nullptr);
    ~Mrd781Page() override;

    Mrd781Link& link() { return link_; }
    // The port setup dialog while it is loaded: from "Comm Setup" until a setup succeeds.
    ComPortSet* ComPortSet781() const { return setup_.get(); }

    QPushButton* ComSet781;
    QPushButton* CloseCom781;
    QGroupBox* Frame6;
    QListWidget* List7811;
    QLabel* MRD781BACKLabel;
    QLineEdit* MRD781BACKVELUE;
    QGroupBox* Frame3;
    QPushButton* Faka781;
    QComboBox* cmbAddress781;
    QPushButton* AP781;
    QPushButton* CS781;
    QComboBox* cmbBaut781;
    QPushButton* RS781;
    QPushButton* IP781;
    QPushButton* IE781;
    QGroupBox* Frame1;
    QPushButton* AutoFaka781;
    QCheckBox* Check7811;
    QLineEdit* Autonumber781;
    QPushButton* AutoStop781;
    QGroupBox* Frame4;
    QLabel* Label7815;  // dispense commands acknowledged
    QLabel* Label7816;  // cards dispensed
    QLabel* Label7817;  // errors
    QLabel* Label7818;  // error rate
    QPushButton* cleardata781;
    QGroupBox* Frame7;
    CardPathView* CardPath781;

    std::unique_ptr<WindowTimer> Timer781;     // the background poll
    std::unique_ptr<WindowTimer> FakaTime781;  // the auto test's pause before the next dispense

    // The handlers of the buttons, the list's double click and the timers.
    void ComSet781_Click();
    void CloseCom781_Click();
    void Faka781_Click();
    void RS781_Click();
    void AP781_Click();
    void IE781_Click();
    void IP781_Click();
    void CS781_Click();
    void AutoFaka781_Click();
    void AutoStop781_Click() override;
    void Check7811_Click();
    void cleardata781_Click();
    void List7811_DblClick();
    void Timer781_Timer();
    void FakaTime781_Timer();

    // What the status decoding asks of the page.
    void armFakaTime781() override;
    std::optional<std::string> quantitySetting() override;
    // Shows the status list, the counters and the drawing as the state has them.
    void showStatus();

    // The state of the page and its dispenser, kept by the decoding of its status replies.
    Mrd781Status status{*this};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCommandFrame();
    void buildAutoTestFrame();
    void load();

    // The unit address as typed, when it is two decimal digits.
    std::optional<Mrd781Address> address() const;
    // The same; otherwise nullopt after the "Invalid Address Setting" box.
    std::optional<Mrd781Address> addressOrRefuse();
    // IE, IP: the command with its trace between two polls.
    void plainCommand(const char* command);
    // The poll's step: one silent status query with Timer781 off.
    void SilentStatusPoll781();
    // The value box is the commands' alone: a poll never overwrites what it shows.
    void clearValueBox();
    // Timer781 on, unless the port is closed.
    void pollOn();
    // The port setup's ends for this page.
    void setupDetected();
    void setupFailed();
    // A running auto test ends where it stands: its port went or was set up afresh.
    void endAutoTest();

    DispenserPageServices services_;
    Mrd781Link link_;
    std::unique_ptr<ComPortSet> setup_;
};

}  // namespace mrd
