#pragma once

#include "link/WindowTimer.h"
#include "magnetic/TrackReply.h"
#include "magnetic/TrackRequest.h"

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

class ReaderMain;

// The "MAGNETIC CARD" page: the frame "Track Data" with the three tracks, their counters, the
// single read and reread, the MRD-617's clearing and the continuous read test. The reader window
// sets its states per model; its commands run on the window's link.
class MagneticPage : public QWidget {
    Q_OBJECT
public:
    MagneticPage(ReaderMain& main, WindowTimers& timers, QWidget* parent = nullptr);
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
    WindowTimer* Timer954b1;  // never armed: its step is not built
    WindowTimer* Timer954b2;  // the receive step after "Read"
    WindowTimer* Timer852c;   // the receive step after "Reread"; the read test's "Stop" leaves it

    // A "Read" or "Reread" is under way, from its click to the end of its receive step: "Common"
    // and "Read" are disabled and further clicks on either button do nothing.
    bool TrackReadPending = false;

    // The read test's timers, for whoever has to stop them all.
    std::array<WindowTimer*, 7> readTestTimers() const;

    void ReadCardComm_Click();
    void ReReadCardComm_Click();
    // The receive steps the two requests arm: one run per arming.
    void Timer954b2_Timer();
    void Timer852c_Timer();

    // Empties the three track boxes; nothing else changes.
    void ClearTrackTexts();
    // Shows decoded tracks: the boxes' texts and sizes, and the counters they add to.
    void showTracks(const DecodedTracks& decoded);
    // Ends the busy state of "Read" and "Reread", if it is on.
    void endTrackRead();

    // Greys a track's box while its track is not ticked; the text stays.
    void TrackCheck_Click(std::size_t track);
    void MCleartrack_Click();
    void MCARDSave_Click();
    void Type617ClearData_Click();

private:
    void requestTracks(TrackRequest request, WindowTimer& receiveTimer);
    void receiveTracks(TrackRequest request);
    void bumpCounter(QLabel& label);

    ReaderMain& main_;
    std::array<std::unique_ptr<WindowTimer>, 7> readTestTimers_;
    std::unique_ptr<WindowTimer> timer852c_;
};

// The two backgrounds of a track box: the caption-text colour (normally white) while its track
// is ticked, the inactive-border grey while it is not.
void paintTrackBox(QWidget& box, bool ticked);

}  // namespace mrd
