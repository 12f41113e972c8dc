#include "magnetic/MagneticPage.h"

#include "link/MessageBoxes.h"
#include "link/RateText.h"
#include "link/TraceLine.h"
#include "magnetic/ClearReaderData.h"
#include "magnetic/MRD617SetReadType.h"
#include "magnetic/ReadTest.h"
#include "reader/ReaderSerialNumber.h"
#include "reader/Windows1252.h"
#include "shell/PlainTextBox.h"
#include "shell/ProgramLook.h"
#include "shell/ReaderGates.h"
#include "shell/ReaderMain.h"
#include "shell/SaveAsTextFile.h"
#include "shell/TracePanel.h"
#include "shell/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace mrd {

namespace {

// The counters of one track: read count, error count and rate in MCErrorNumS, the five error
// kinds in MCErrorNumS11.
constexpr std::size_t kCountersPerTrack = 3;
constexpr std::size_t kKindsPerTrack = 5;

void setPointSize(QWidget& box, double points)
{
    QFont font = box.font();
    font.setPointSizeF(points);
    box.setFont(font);
}

QLabel* counter(QWidget* parent, const QString& name, int left, int top, int width = 735)
{
    auto* label = new QLabel("0", parent);
    label->setObjectName(name);
    label->setGeometry(twipsRect(left, top, width, 255));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void caption(QWidget* parent, const char* text, int left, int top, int width = 1000)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(twipsRect(left, top, width, 255));
}

QLabel* borderedCounter(QWidget* parent, const char* name, QRect geometry)
{
    auto* label = placed(new QLabel("0", parent), name, geometry);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

std::uint64_t counterValue(const QLabel& label)
{
    return label.text().toULongLong();
}

MagneticPage::MagneticPage(ReaderMain& main, WindowTimers& timers, QWidget* parent)
    : QWidget(parent), main_(main)
{
    MFRAME = placed(new QGroupBox("Track Data", this), "MFRAME", tabPageRect(120, 420, 10095, 7815));

    const int trackTops[3] = {360, 2160, 3960};
    const int trackHeights[3] = {975, 975, 1095};
    const int checkTops[3] = {600, 2400, 4320};
    const int rowTops[3] = {1440, 3240, 5160};
    const int groupTops[3] = {240, 2040, 3840};
    const char* groupTitles[3] = {"Track1Group", "Track2Goup", "Track3Goup"};
    const char* kinds[5] = {"STX ", "ETX", "Parity", "LRC", "BLANK"};
    for (int t = 0; t < 3; ++t) {
        const QString n = QString::number(t + 1);
        TrackCheck[t] = new QCheckBox("Track " + n, MFRAME);
        TrackCheck[t]->setObjectName("Track" + n + "Check");
        TrackCheck[t]->setGeometry(twipsRect(120, checkTops[t], 1095, 375));
        TrackCheck[t]->setChecked(true);
        TrackText[t] = new QPlainTextEdit(MFRAME);
        TrackText[t]->setObjectName("Track" + n + "Text1");
        TrackText[t]->setGeometry(twipsRect(1200, trackTops[t], 6615, trackHeights[t]));
        TrackText[t]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        TrackCheck[t]->setFont(windowFont(9.75));
        TrackText[t]->setFont(serifFont(8.25));
        connect(TrackCheck[t], &QCheckBox::toggled, this,
                [this, t] { TrackCheck_Click(static_cast<std::size_t>(t)); });

        caption(MFRAME, "ReadCount", 1080, rowTops[t]);
        MCErrorNumS[3 * t] = counter(MFRAME, QString("MCErrorNumS(%1)").arg(3 * t), 2160, rowTops[t]);
        caption(MFRAME, "ErrorCount", 3120, rowTops[t]);
        MCErrorNumS[3 * t + 1] = counter(MFRAME, QString("MCErrorNumS(%1)").arg(3 * t + 1), 4080, rowTops[t]);
        caption(MFRAME, "ErrorRate", 5280, rowTops[t]);
        // A rate has up to 15 significant digits ("33.3333333333333"): its value takes the room
        // from its caption to the kind counters, the "%" after it.
        MCErrorNumS[3 * t + 2] =
            counter(MFRAME, QString("MCErrorNumS(%1)").arg(3 * t + 2), 6075, rowTops[t], 1665);
        caption(MFRAME, "%", 7740, rowTops[t], 180);

        auto* group = new QGroupBox(groupTitles[t], MFRAME);
        group->setGeometry(twipsRect(7920, groupTops[t], 2055, 1695));
        for (int k = 0; k < 5; ++k) {
            caption(group, kinds[k], 120, 360 + 240 * k, 840);
            MCErrorNumS11[5 * t + k] =
                counter(group, QString("MCErrorNumS11(%1)").arg(5 * t + k), 960, 360 + 240 * k);
        }
    }

    McardFrame3 = placed(new QGroupBox("READ TRACKS DATA", MFRAME), "McardFrame3",
                         twipsRect(120, 5880, 3495, 1815));
    MreadOption1 = placed(new QRadioButton("ASCII", McardFrame3), "MreadOption1", twipsRect(480, 240, 855, 375));
    MreadOption2 = placed(new QRadioButton("BIN", McardFrame3), "MreadOption2", twipsRect(1680, 240, 855, 375));
    MreadOption1->setChecked(true);
    ReadCardComm = placed(new QPushButton("Read", McardFrame3), "ReadCardComm", twipsRect(840, 600, 1440, 495));
    ReReadCardComm = placed(new QPushButton("Reread", McardFrame3), "ReReadCardComm", twipsRect(840, 1200, 1440, 495));
    McardFrame3->setFont(windowFont(9.75));
    for (QWidget* control :
         std::array<QWidget*, 4>{MreadOption1, MreadOption2, ReadCardComm, ReReadCardComm})
        control->setFont(serifFont(8.25));
    // Shown instead of "Reread" for the MRD-617, in the same place.
    ReadCardType617 = placed(new QCheckBox("Prohibit Initiative Uploading", McardFrame3),
                             "ReadCardType617", twipsRect(240, 1200, 3135, 375));
    ReadCardType617->hide();

    MCleartrack = placed(new QPushButton("Clear", MFRAME), "MCleartrack", twipsRect(3960, 6000, 1335, 495));
    MCARDSave = placed(new QPushButton("Save Data", MFRAME), "MCARDSave", twipsRect(3960, 6600, 1335, 495));
    MCleartrack->setFont(windowFont(9.75));
    MCARDSave->setFont(windowFont(9.75));
    Type617ClearData = placed(new QPushButton("Clear Reader (MRD-617)", MFRAME), "Type617ClearData",
                              twipsRect(3960, 7200, 1335, 495));
    Type617ClearData->setEnabled(false);

    buildAutoTestFrame();

    connect(ReadCardComm, &QPushButton::clicked, this, &MagneticPage::ReadCardComm_Click);
    connect(ReReadCardComm, &QPushButton::clicked, this, &MagneticPage::ReReadCardComm_Click);
    connect(MCleartrack, &QPushButton::clicked, this, &MagneticPage::MCleartrack_Click);
    connect(MCARDSave, &QPushButton::clicked, this, &MagneticPage::MCARDSave_Click);
    connect(Type617ClearData, &QPushButton::clicked, this, &MagneticPage::Type617ClearData_Click);
    connect(ReadCardType617, &QCheckBox::clicked, this, &MagneticPage::ReadCardType617_Click);

    readTest_ = std::make_unique<ReadTest>(main, *this, main.programFolder());
    connect(RCommand, &QPushButton::clicked, this, [this] { readTest_->RCommand_Click(); });

    const auto timer = [&](const char* name, int intervalMs, std::function<void()> tick) {
        if (!tick)
            tick = [] {};
        return timers.make(name, intervalMs, std::move(tick));
    };
    const auto step = [this](void (MagneticPage::*pageStep)()) {
        return [this, pageStep] { (this->*pageStep)(); };
    };
    const auto testStep = [this](void (ReadTest::*readTestStep)()) {
        return [this, readTestStep] { (readTest_.get()->*readTestStep)(); };
    };
    readTestTimers_ = {
        timer("Timer954a", 100, testStep(&ReadTest::Timer954a_Timer)),
        timer("Timer954a1", 500, testStep(&ReadTest::Timer954a1_Timer)),
        timer("Timer954a2", 1, testStep(&ReadTest::Timer954a2_Timer)),
        timer("Timer954b1", 500, nullptr),
        timer("Timer954b2", 500, step(&MagneticPage::Timer954b2_Timer)),
        // Polled every 1 ms, the wait for a card costs several per cent of a core in wake-ups
        // alone; every 10 ms stays under 2 % and still answers the reader's ENQ at once.
        timer("Timer617a", kUploadPollMs, testStep(&ReadTest::Timer617a_Timer)),
        timer("Timer617b", 500, testStep(&ReadTest::Timer617b_Timer)),
    };
    timer852c_ = timer("Timer852c", 1, step(&MagneticPage::Timer852c_Timer));
    Timer954a = readTestTimers_[0].get();
    Timer954a1 = readTestTimers_[1].get();
    Timer954a2 = readTestTimers_[2].get();
    Timer954b1 = readTestTimers_[3].get();
    Timer954b2 = readTestTimers_[4].get();
    Timer617a = readTestTimers_[5].get();
    Timer617b = readTestTimers_[6].get();
    Timer852c = timer852c_.get();
}

MagneticPage::~MagneticPage() = default;

void MagneticPage::buildAutoTestFrame()
{
    McardFrame4 = placed(new QGroupBox("AutoTest ", MFRAME), "McardFrame4", twipsRect(5880, 5640, 4095, 1965));
    McardFrame4->setFont(windowFont(9.75));
    RCommand = placed(new QPushButton("Read", McardFrame4), "RCommand", twipsRect(480, 240, 1215, 495));
    RsCommand = placed(new QPushButton("Stop", McardFrame4), "RsCommand", twipsRect(480, 720, 1215, 495));
    RsCommand->setEnabled(false);

    caption(McardFrame4, "Read Times", 1920, 300, 1140);
    ReadNumLabel = borderedCounter(McardFrame4, "ReadNumLabel", twipsRect(3120, 240, 720, 255));
    caption(McardFrame4, "Error Times", 1920, 780, 1140);
    ErrNumLabel = borderedCounter(McardFrame4, "ErrNumLabel", twipsRect(3120, 720, 720, 255));
    // A rate has up to 15 significant digits ("33.3333333333333"): its caption moves under the
    // buttons so that the value has the width of the row.
    caption(McardFrame4, "Error Rate", 480, 1200, 1020);
    Rate = borderedCounter(McardFrame4, "Rate", twipsRect(1530, 1185, 2310, 255));
    caption(McardFrame4, "%", 3870, 1200, 180);

    LianXuCheck = placed(new QCheckBox("Times Setting", McardFrame4), "LianXuCheck",
                         twipsRect(120, 1440, 1755, 375));
    LianXuCheck->setChecked(true);
    LianXuText = placed(new QLineEdit("50", McardFrame4), "LianXuText", twipsRect(1920, 1440, 735, 375));
    LianXuText->setMaxLength(5);
    QPalette boxPalette = LianXuText->palette();
    boxPalette.setColor(QPalette::Base, boxPalette.color(QPalette::Active, QPalette::Window));
    LianXuText->setPalette(boxPalette);
}

std::array<WindowTimer*, 7> MagneticPage::readTestTimers() const
{
    std::array<WindowTimer*, 7> timers{};
    for (std::size_t i = 0; i < timers.size(); ++i)
        timers[i] = readTestTimers_[i].get();
    return timers;
}

void MagneticPage::ReadCardComm_Click()
{
    requestTracks(TrackRequest::Read, *Timer954b2);
}

void MagneticPage::ReReadCardComm_Click()
{
    requestTracks(TrackRequest::Reread, *Timer852c);
}

void MagneticPage::requestTracks(TrackRequest request, WindowTimer& receiveTimer)
{
    if (TrackReadPending)
        return;
    TrackReadPending = true;
    main_.FrameComm->setEnabled(false);
    ReadCardComm->setEnabled(false);
    if (!portSetUp(main_.session, main_.dialogs())) {
        endTrackRead();
        return;
    }

    // Every request that gets past the flush starts the trace afresh, whatever "Record Data"
    // said.
    const bool sent = sendTrackRequest(
        main_.link(), [&] { return trackRequestFromControls(request); },
        [this] { main_.monitor->CheckRecord->setChecked(false); });
    if (!sent) {
        endTrackRead();
        return;
    }
    ClearTrackTexts();
    if (request == TrackRequest::Read)
        Timer954b1->setEnabled(false);
    receiveTimer.setInterval(1);
    receiveTimer.setEnabled(true);
}

bool MagneticPage::binModeFromOptions()
{
    const bool binMode = MreadOption2->isChecked();
    main_.session.TrackBinMode = binMode ? -1 : 0;
    return binMode;
}

std::uint8_t MagneticPage::trackCodeFromChecks() const
{
    return TrackCode(TrackCheck[0]->isChecked(), TrackCheck[1]->isChecked(),
                     TrackCheck[2]->isChecked());
}

Bytes MagneticPage::trackRequestFromControls(TrackRequest request)
{
    const bool binMode = binModeFromOptions();
    return trackRequestFrame(request, binMode, trackCodeFromChecks());
}

void MagneticPage::ReadCardType617_Click()
{
    if (main_.typeLabel() != "MRD-617") {
        main_.dialogs().showBox(CautionBox("No ejection command for this sample"));
        return;
    }
    SetReadMethod();
}

void MagneticPage::SetReadMethod()
{
    setReadMethod(main_.link(), ReadMethodTrace::Panel);
}

void MagneticPage::setReadMethod(LinkContext& link, ReadMethodTrace form)
{
    if (form == ReadMethodTrace::Panel && !link.trace.isRecording())
        link.trace.clear();
    if (!portSetUp(main_.session, main_.dialogs()))
        return;
    // What the reader sent before is not the answer to this command.
    if (!link.port.discardInput()) {
        link.dialogs.showBox(DataErrorBox());
        link.trace.append(TraceLine::endOfOperation());
        link.trace.moveCaretToEnd();
        return;
    }

    MRD617SetReadType dialog(&main_);
    main_.runModal(dialog);
    ReadMethod method;
    method.binMode = binModeFromOptions();
    method.uploadsProhibited = ReadCardType617->isChecked();
    method.trackCode = trackCodeFromChecks();
    method.readMethodChoice = dialog.ReadMethodChoice;
    if (method.readMethodChoice == 2)
        return;

    // The command flushes the port once more: a card uploaded while the dialog was open would
    // otherwise be taken for the reader's answer.
    if (!SetReadMethodCommand(link, method, form))
        return;
    ReadCardComm->setEnabled(method.uploadsProhibited);
    // A running test keeps its frame: its "Stop" must stay within reach.
    if (!method.uploadsProhibited || !readTest_->ReadTestRunning)
        McardFrame4->setEnabled(!method.uploadsProhibited);
}

void MagneticPage::Timer954b2_Timer()
{
    Timer954b2->setEnabled(false);
    Timer954b1->setEnabled(false);
    receiveTracks(TrackRequest::Read);
}

void MagneticPage::Timer852c_Timer()
{
    Timer852c->setEnabled(false);
    receiveTracks(TrackRequest::Reread);
}

void MagneticPage::receiveTracks(TrackRequest request)
{
    LinkContext& link = main_.link();
    const auto decoded = receiveTrackReply(link, request, main_.session.TrackBinMode != 0);
    if (decoded) {
        // The reply line already ends with an empty line: the trace stays as it is.
        showTracks(*decoded);
        endTrackRead();
        return;
    }
    endTrackRead();
    link.trace.append(TraceLine::endOfOperation());
    link.trace.moveCaretToEnd();
}

void MagneticPage::endTrackRead()
{
    if (!TrackReadPending)
        return;
    main_.FrameComm->setEnabled(true);
    ReadCardComm->setEnabled(true);
    TrackReadPending = false;
}

void MagneticPage::ClearTrackTexts()
{
    for (QPlainTextEdit* box : TrackText)
        box->clear();
}

void MagneticPage::showTracks(const DecodedTracks& decoded, bool resetSizes)
{
    constexpr int kOtherSize = 9;
    if (resetSizes) {
        for (QPlainTextEdit* box : TrackText)
            setPointSize(*box, kOtherSize);
    }
    for (std::size_t t = 0; t < decoded.tracks.size(); ++t) {
        const TrackShown& shown = decoded.tracks[t];
        if (shown.text)
            TrackText[t]->setPlainText(boxText(*shown.text));
        if (resetSizes || shown.pointSize != kOtherSize)
            setPointSize(*TrackText[t], shown.pointSize);
        if (shown.kind)
            bumpCounter(*MCErrorNumS11[kKindsPerTrack * t + static_cast<std::size_t>(*shown.kind)]);
        QLabel& reads = *MCErrorNumS[kCountersPerTrack * t];
        QLabel& errors = *MCErrorNumS[kCountersPerTrack * t + 1];
        if (shown.error)
            bumpCounter(errors);
        if (shown.read) {
            // Every read counted changes the rate, a good one lowering it.
            bumpCounter(reads);
            MCErrorNumS[kCountersPerTrack * t + 2]->setText(
                qtext(errorRateText(counterValue(errors), counterValue(reads))));
        }
    }
}

void MagneticPage::bumpCounter(QLabel& label)
{
    label.setText(QString::number(counterValue(label) + 1));
}

void MagneticPage::TrackCheck_Click(std::size_t track)
{
    const bool ticked = TrackCheck[track]->isChecked();
    TrackText[track]->setEnabled(ticked);
    paintTrackBox(*TrackText[track], ticked);
}

void MagneticPage::MCleartrack_Click()
{
    ClearTrackTexts();
    for (QLabel* counter : MCErrorNumS)
        counter->setText("0");
    for (QLabel* counter : MCErrorNumS11)
        counter->setText("0");
}

void MagneticPage::MCARDSave_Click()
{
    std::string text;
    for (std::size_t t = 0; t < TrackText.size(); ++t) {
        if (t > 0)
            text += "\r\n";
        text += "Track" + std::to_string(t + 1) + "=" + withoutBlanksAround(crLfText(*TrackText[t]));
    }
    // The file holds the readers' code page; a character typed into a box that has no byte there
    // cannot be saved as it shows.
    const auto bytes = utf8ToWindows1252(text);
    if (!bytes) {
        main_.dialogs().showBox(DataErrorBox());
        return;
    }
    SaveAsTextFile(main_.dialogs(),
                   std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                   kReaderSaveLabels);
}

void MagneticPage::Type617ClearData_Click()
{
    if (!modelChosen(main_.typeLabel(), main_.dialogs()) || !portSetUp(main_.session, main_.dialogs()))
        return;
    ClearReaderData(main_.link());
}

void paintTrackBox(QWidget& box, bool ticked)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base,
                     palette.color(QPalette::Active,
                                   ticked ? QPalette::HighlightedText : QPalette::Button));
    box.setPalette(palette);
}

}  // namespace mrd
