#include "reader/IRProhibitOptionForm852.h"

#include "reader/EntryControl.h"
#include "shell/ReaderSession.h"
#include "shell/Twips.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace mrd {

namespace {

constexpr std::array<const char*, 6> kCaptions{
    "Prohibit the cards in",
    "Card in by mag signal and  switch",
    "Permit all cards in",
    "Card in by mag signal",
    "Permit the card in",
    "Prohibit the card in",
};
constexpr std::size_t kFrontCount = 4;
constexpr int kFirstRow = 330;
constexpr int kRowPitch = 390;

// The number (1 to `count`) of the option checked among `count` from `first`.
int checkedAmong(const std::array<QRadioButton*, 6>& options, std::size_t first, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (options[first + i]->isChecked())
            return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace

IRProhibitOptionForm852::IRProhibitOptionForm852(ReaderSession& session, QWidget* parent)
    : QDialog(parent), session_(session)
{
    setObjectName("IRProhibitOptionForm852");
    useWindowFont(*this);
    setWindowTitle(qtext(kEntryControlTitle));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(4950), twips(4230));
    centreOnScreen(*this);

    Frame1 = placed(new QGroupBox("Option 1 (Front)", this), "Frame1",
                    twipsRect(240, 120, 4470, 1950));
    Frame2 = placed(new QGroupBox("Option 2 (Rear)", this), "Frame2",
                    twipsRect(240, 2190, 4470, 1200));
    for (std::size_t i = 0; i < Option.size(); ++i) {
        const bool front = i < kFrontCount;
        const int row = static_cast<int>(front ? i : i - kFrontCount);
        Option[i] = placed(new QRadioButton(kCaptions[i], front ? Frame1 : Frame2),
                           qPrintable(QString("Option%1").arg(i + 1)),
                           twipsRect(240, kFirstRow + row * kRowPitch, 4050, 330));
    }
    Option[0]->setChecked(true);
    Option[kFrontCount]->setChecked(true);
    Command1 = placed(new QPushButton("OK", this), "Command1", twipsRect(750, 3600, 1215, 375));
    Command2 = placed(new QPushButton("Cancel", this), "Command2", twipsRect(2985, 3600, 1215, 375));
    connect(Command1, &QPushButton::clicked, this, &IRProhibitOptionForm852::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &IRProhibitOptionForm852::Command2_Click);

    session_.EntryFrontOption = 0;
    session_.EntryRearOption = 0;
    const int front = session_.EntryFrontSetting;
    if (front >= 1 && front <= static_cast<int>(kFrontCount))
        Option[static_cast<std::size_t>(front - 1)]->setChecked(true);
    const int rear = session_.EntryRearSetting;
    if (rear == 1 || rear == 2)
        Option[kFrontCount + static_cast<std::size_t>(rear - 1)]->setChecked(true);
}

void IRProhibitOptionForm852::Command1_Click()
{
    session_.EntryFrontOption = checkedAmong(Option, 0, kFrontCount);
    session_.EntryRearOption = checkedAmong(Option, kFrontCount, Option.size() - kFrontCount);
    accept();
}

void IRProhibitOptionForm852::Command2_Click()
{
    reject();
}

}  // namespace mrd
