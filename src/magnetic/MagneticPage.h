#pragma once

#include "link/WindowTimer.h"
#include "magnetic/ReadMethod.h"
#include "magnetic/TrackReply.h"
#include "magnetic/TrackRequest.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace mrd {

class ReaderMain;
class ReadTest;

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
    QLineEdit* LianXuText;   // the reads a test asks for
    QCheckBox* LianXuCheck;  // "Times Setting"
    QLabel* ReadNumLabel;    // reads of the test
    QLabel* ErrNumLabel;     // reads with a track error
    QLabel* Rate;            // error reads in percent of reads
    WindowTimer* Timer954a;   // the read test's status poll
    WindowTimer* Timer954a1;  // its track request
    WindowTimer* Timer954a2;  // its receive step
    WindowTimer* Timer617a;   // the MRD-617 test's upload poll
    WindowTimer* Timer617b;   // its receive step
    WindowTimer* Timer954b1;  // never armed: its step is not built
    WindowTimer* Timer954b2;  // the receive step after "Read"
    WindowTimer* Timer852c;   // the receive step after "Reread"; the read test's "Stop" leaves it

    // A "Read" or "Reread" is under way, from its click to the end of its receive step: "Common"
    // and "Read" are disabled and further clicks on either button do nothing.
    bool TrackReadPending = false;

    // The read test's timers, for whoever has to stop them all.
    std::array<WindowTimer*, 7> readTestTimers() const;
    // The continuous read test: its start and steps.
    ReadTest& readTest() { return *readTest_; }

    void ReadCardComm_Click();
    void ReReadCardComm_Click();
    // The receive steps the two requests arm: one run per arming.
    void Timer954b2_Timer();
    void Timer852c_Timer();

    // Empties the three track boxes; nothing else changes.
    void ClearTrackTexts();
    // Shows decoded tracks: the boxes' texts and sizes, and the counters they add to. With
    // `resetSizes` every box goes to 9 points first; without, only a track read well changes its
    // box's size (to 12 points), so an error after a good read stays at 12.
    void showTracks(const DecodedTracks& decoded, bool resetSizes = true);
    // Ends the busy state of "Read" and "Reread", if it is on.
    void endTrackRead();
    // The track request the "READ TRACKS DATA" options and the ticked tracks ask for; sets
    // TrackBinMode from the options.
    Bytes trackRequestFromControls(TrackRequest request);
    // The MRD-617's reading method from the page's options, ticks and a dialog, sent on `link`
    // and traced in `form`; TrackBinMode follows the options even when the dialog is cancelled.
    // A setting the reader takes switches between the host's "Read" and the read test.
    void setReadMethod(LinkContext& link, ReadMethodTrace form);
    // The check box "Prohibit Initiative Uploading": its new tick goes to the reader.
    void ReadCardType617_Click();
    void SetReadMethod();
    // Adds 1 to a counter's caption.
    void bumpCounter(QLabel& label);

    // Greys a track's box while its track is not ticked; the text stays.
    void TrackCheck_Click(std::size_t track);
    void MCleartrack_Click();
    void MCARDSave_Click();
    void Type617ClearData_Click();

private:
    // The ASCII/BIN options: bits or not, with TrackBinMode set to match.
    bool binModeFromOptions();
    std::uint8_t trackCodeFromChecks() const;
    void requestTracks(TrackRequest request, WindowTimer& receiveTimer);
    void receiveTracks(TrackRequest request);
    void buildAutoTestFrame();

    ReaderMain& main_;
    std::array<std::unique_ptr<WindowTimer>, 7> readTestTimers_;
    std::unique_ptr<WindowTimer> timer852c_;
    std::unique_ptr<ReadTest> readTest_;
};

// The MRD-617 test's upload poll interval until the reader slows it down.
inline constexpr int kUploadPollMs = 10;

// A counter's value: its caption is its only store.
std::uint64_t counterValue(const QLabel& label);

// The two backgrounds of a track box: the caption-text colour (normally white) while its track
// is ticked, the inactive-border grey while it is not.
void paintTrackBox(QWidget& box, bool ticked);

}  // namespace mrd
