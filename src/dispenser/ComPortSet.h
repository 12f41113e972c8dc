#pragma once

#include "dispenser/DispenserLine.h"
#include "link/Dialogs.h"
#include "link/SerialPort.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string_view>

class QComboBox;
class QPushButton;

namespace mrd {

// What tells the two dispensers' port setup dialogs apart: their places, and the texts of two of
// their boxes.
struct ComPortSetLook {
    const char* name;  // the dialog's given name
    int heightTwips;
    int frameLeft;         // both frames
    int portComboHeight;
    bool tahomaPortCombo;  // the port box in "Tahoma" 9 pt, else in the dialog's font
    int labelLeft;         // the four labels in "Comm Property"
    int comboLeft;         // the four boxes in "Comm Property"
    int okLeft;
    int cancelLeft;
    std::string_view notDetected;  // no answer from the unit
    std::string_view inUse;        // another program holds the port
};

extern const ComPortSetLook kComPortSet762;
extern const ComPortSetLook kComPortSet781;

// What a setup does besides opening the port: its unit check, and what its page does after it.
struct ComPortSetActions {
    SerialPort& port;
    Dialogs& dialogs;
    std::function<UnitCheck()> CheckCom;
    std::function<void()> detected;  // the unit answered: the page unlocks and polls
    std::function<void()> failed;    // any failure once the settings were taken: the poll stops
    // Whether the page lets the port be opened once the settings were taken; a refusal has shown
    // its box and leaves the port and the page as they were.
    std::function<bool()> mayOpen = {};
};

// A dispenser's port setup: takes the five serial settings as typed, opens the port with them
// and checks that the dispenser answers. OK accepts the dialog only when it does; on any failure
// the dialog stays open with what was typed, and Cancel only hides it.
class ComPortSet : public QDialog {
    Q_OBJECT
public:
    ComPortSet(const ComPortSetLook& look, ComPortSetActions actions, QWidget* parent);

    QComboBox* PortCombo;
    QComboBox* BaudCombo;
    QComboBox* ParityCombo;
    QComboBox* DatabitCombo;
    QComboBox* StopbitCombo;
    QPushButton* Command1;  // "OK"
    QPushButton* Command2;  // "Cancel"

    void Command1_Click();
    void Command2_Click();

private:
    // Whether the port is open and the unit answered.
    bool setUp();

    const ComPortSetLook& look_;
    ComPortSetActions actions_;
    std::array<QComboBox*, 5> boxes_{};
};

// Shows a page's setup dialog, made by `make` when the page has none. A setup that succeeded
// unloads the dialog, so the next one starts from the defaults; after Cancel it keeps what was
// typed.
void runComPortSet(std::unique_ptr<ComPortSet>& setup, Dialogs& dialogs,
                   const std::function<std::unique_ptr<ComPortSet>()>& make);

}  // namespace mrd
