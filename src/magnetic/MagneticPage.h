#pragma once

#include "link/WindowTimer.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace mrd {

// The "MAGNETIC CARD" page: the frame "Track Data" with the three tracks, their counters, the
// single read and the continuous read test. The reader window sets its states per model.
class MagneticPage : public QWidget {
    Q_OBJECT
public:
    explicit MagneticPage(WindowTimers& timers, QWidget* parent = nullptr);
    ~MagneticPage() override;

    QGroupBox* MFRAME;
    QGroupBox* McardFrame3;  // "READ TRACKS DATA"
    QGroupBox* McardFrame4;  // "AutoTest "
    std::array<QCheckBox*, 3> TrackCheck;
    std::array<QPlainTextEdit*, 3> TrackText;
    std::array<QLabel*, 9> MCErrorNumS;     // read count, error count, rate per track
    std::array<QLabel*, 15> MCErrorNumS11;  // STX, ETX, parity, LRC, blank errors per track
    QRadioButton* MreadOption1;
    QRadioButton* MreadOption2;
    QPushButton* ReadCardComm;
    QPushButton* ReReadCardComm;
    QCheckBox* ReadCardType617;
    QPushButton* MCleartrack;
    QPushButton* MCARDSave;
    QPushButton* Type617ClearData;
    QPushButton* RCommand;
    QPushButton* RsCommand;
    WindowTimer* Timer954a;
    WindowTimer* Timer617a;

    // The read test's timers, for whoever has to stop them all.
    std::array<WindowTimer*, 7> readTestTimers() const;

private:
    std::array<std::unique_ptr<WindowTimer>, 7> readTestTimers_;
};

}  // namespace mrd
