#pragma once

#include "link/FrameExchange.h"
#include "link/WindowTimer.h"
#include "shell/ModelControlStates.h"
#include "shell/ReaderContext.h"
#include "shell/ReaderSession.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace mrd {

class CardTransport;
class IcPage;
class MagneticPage;
class ReaderControl;
class RfPage;
class TracePanel;

// What the reader window runs on, built by main() or by a test.
struct ReaderServices {
    SerialPort& port;
    Clock& clock;
    Dialogs& dialogs;
    std::string programFolder;          // where the read test's record file lives
    std::function<void()> endProgram;   // ends the run
    WindowTimers& timers;               // the window's timers: read tests, polls
};

// The reader side's one window: the model, the reader-level buttons of "Common", the card pages
// and the trace.
class ReaderMain : public QWidget {
    Q_OBJECT
public:
    explicit ReaderMain(ReaderServices services, QWidget* parent = nullptr);
    ~ReaderMain() override;

    ReaderSession session;
    LinkContext& link() { return link_; }
    ReaderContext& context() { return context_; }
    Dialogs& dialogs() { return services_.dialogs; }
    SerialPort& port() { return services_.port; }
    const std::string& programFolder() const { return services_.programFolder; }
    std::string typeLabel() const;
    // Shows one of the window's dialogs modally through the dialogs service.
    int runModal(QDialog& dialog);

    QLabel* TypeLabel;
    QGroupBox* FrameComm;
    QPushButton* IRCHOICE;
    QPushButton* IROpencom;
    QPushButton* IRCLOSECOM;
    QPushButton* IRRESET;
    QPushButton* IRcomb;
    QPushButton* IRCARDTYPE;
    QPushButton* IRStatus;
    QPushButton* IRPOP;
    QPushButton* SensorState;
    QPushButton* IRWeizhi;
    QPushButton* IRProhibit;
    QPushButton* Type617Readsn;
    QPushButton* Type617Writesn;
    QPushButton* EXITGRM;
    QTabWidget* SSTab1;
    MagneticPage* magnetic;
    RfPage* rf;
    IcPage* ic;
    TracePanel* monitor;
    ReaderControl* control;
    CardTransport* transport;  // eject, move card, stop position, entry control; Timer2

    // The buttons' handlers.
    void IRCHOICE_Click();
    void IROpencom_Click();
    void IRCLOSECOM_Click();
    void IRcomb_Click();
    void EXITGRM_Click();

    // Stops the continuous read test, whether or not it runs.
    void RsCommand_Click();
    // Confirms the chosen model with the reader after a successful port setup.
    void CheckUnitModel();
    // Sets the model dialog's states for model `model` (its index in SeriesList), or a state
    // table's for any model.
    void applyStates(const std::vector<ControlStateRow>& rows, std::size_t model);
    // Enables or disables the card frames that need a set-up port.
    void setCardFramesEnabled(bool enabled);
    // Writes the model chosen in the model dialog.
    void setTypeLabel(const std::string& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void buildCommonFrame();

    ReaderServices services_;
    LinkContext link_;
    ReaderContext context_;
    bool ending_ = false;
};

}  // namespace mrd
