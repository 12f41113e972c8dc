#pragma once

#include "link/Clock.h"
#include "link/Dialogs.h"
#include "link/SerialPort.h"
#include "link/WindowTimer.h"

#include <QWidget>

#include <functional>

class QLabel;
class QTabWidget;
class QToolButton;

namespace mrd {

class Mrd762Page;
class Mrd781Page;
class TracePanel;

// What the dispenser window runs on, built by main() or by a test.
struct FakamainServices {
    SerialPort& port762;               // the MRD-762's port
    SerialPort& port781;               // the MRD-781's port
    Clock& clock;
    Dialogs& dialogs;
    std::function<void()> endProgram;  // ends the run
    WindowTimers& timers;              // the window's timers: polls and auto tests
};

// The card dispenser side's one window: a page for each dispenser, each on its own port, and the
// trace of both on "Monitor".
class Fakamain : public QWidget {
    Q_OBJECT
public:
    explicit Fakamain(FakamainServices services, QWidget* parent = nullptr);
    ~Fakamain() override;

    QTabWidget* SSTab1;
    Mrd762Page* mrd762;
    Mrd781Page* mrd781;
    TracePanel* monitor;
    QLabel* note1;
    QLabel* note2;
    QLabel* note3;
    QToolButton* Endprg;

    // "Exit": closes both ports and ends the run.
    void Endprg_Click();

protected:
    // The close box ends the run as "Exit" does.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMonitorPage();
    // Both ports closed, their polls stopped, the run ended; once.
    void endRun();

    FakamainServices services_;
    bool ending_ = false;
};

}  // namespace mrd
