#include "magnetic/MagneticPage.h"

#include "shell/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace mrd {

namespace {

QLabel* counter(QWidget* parent, const QString& name, int left, int top)
{
    auto* label = new QLabel("0", parent);
    label->setObjectName(name);
    label->setGeometry(twipsRect(left, top, 735, 255));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void caption(QWidget* parent, const char* text, int left, int top, int width = 1000)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(twipsRect(left, top, width, 255));
}

}  // namespace

MagneticPage::MagneticPage(WindowTimers& timers, QWidget* parent) : QWidget(parent)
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

        caption(MFRAME, "ReadCount", 1080, rowTops[t]);
        MCErrorNumS[3 * t] = counter(MFRAME, QString("MCErrorNumS(%1)").arg(3 * t), 2160, rowTops[t]);
        caption(MFRAME, "ErrorCount", 3120, rowTops[t]);
        MCErrorNumS[3 * t + 1] = counter(MFRAME, QString("MCErrorNumS(%1)").arg(3 * t + 1), 4080, rowTops[t]);
        caption(MFRAME, "ErrorRate", 5280, rowTops[t]);
        MCErrorNumS[3 * t + 2] = counter(MFRAME, QString("MCErrorNumS(%1)").arg(3 * t + 2), 6360, rowTops[t]);
        caption(MFRAME, "%", 7080, rowTops[t], 240);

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
    // Shown instead of "Reread" for the MRD-617, in the same place.
    ReadCardType617 = placed(new QCheckBox("Prohibit Initiative Uploading", McardFrame3),
                             "ReadCardType617", twipsRect(240, 1200, 3135, 375));
    ReadCardType617->hide();

    MCleartrack = placed(new QPushButton("Clear", MFRAME), "MCleartrack", twipsRect(3960, 6000, 1335, 495));
    MCARDSave = placed(new QPushButton("Save Data", MFRAME), "MCARDSave", twipsRect(3960, 6600, 1335, 495));
    Type617ClearData = placed(new QPushButton("Clear Reader (MRD-617)", MFRAME), "Type617ClearData",
                              twipsRect(3960, 7200, 1335, 495));
    Type617ClearData->setEnabled(false);

    McardFrame4 = placed(new QGroupBox("AutoTest ", MFRAME), "McardFrame4", twipsRect(5880, 5640, 4095, 1965));
    RCommand = placed(new QPushButton("Read", McardFrame4), "RCommand", twipsRect(480, 240, 1215, 495));
    RsCommand = placed(new QPushButton("Stop", McardFrame4), "RsCommand", twipsRect(480, 720, 1215, 495));
    RsCommand->setEnabled(false);

    const char* timerNames[7] = {"Timer954a", "Timer954a1", "Timer954a2", "Timer954b1",
                                 "Timer954b2", "Timer617a",  "Timer617b"};
    const int intervals[7] = {100, 0, 0, 500, 500, 1, 0};
    for (std::size_t i = 0; i < 7; ++i)
        readTestTimers_[i] = timers.make(timerNames[i], intervals[i], [] {});
    Timer954a = readTestTimers_[0].get();
    Timer617a = readTestTimers_[5].get();
}

MagneticPage::~MagneticPage() = default;

std::array<WindowTimer*, 7> MagneticPage::readTestTimers() const
{
    std::array<WindowTimer*, 7> timers{};
    for (std::size_t i = 0; i < timers.size(); ++i)
        timers[i] = readTestTimers_[i].get();
    return timers;
}

}  // namespace mrd
