#include "reader/CardPosition.h"

#include "reader/CardPathLeaders.h"
#include "reader/CardPathPicture.h"
#include "reader/CardPlaces.h"
#include "reader/StopPosition.h"
#include "shell/ReaderContext.h"
#include "shell/Twips.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace mrd {

namespace {

constexpr const char* kTitle = "Set the card stop position after the operation";

// The front three places above the picture, the rear three below it, each row left to right and
// each option as wide as its caption needs.
constexpr std::array<int, 6> kLefts{240, 2640, 5790, 240, 4290, 7440};
constexpr std::array<int, 6> kWidths{2250, 3000, 3900, 3900, 3000, 2250};
constexpr int kTopRow = 360;
constexpr int kBottomRow = 2400;

}  // namespace

CardPosition::CardPosition(ReaderContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName("CardPosition");
    useWindowFont(*this);
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(10200), twips(3900));
    centreOnScreen(*this);

    Frame1 = placed(new QGroupBox(kTitle, this), "Frame1", twipsRect(120, 120, 9960, 3000));
    Picture1 = placed(new CardPathPicture(Frame1), "Picture1", twipsRect(120, 900, 9720, 1200));

    std::vector<std::pair<QRadioButton*, int>> leaders;
    for (std::size_t i = 0; i < Option.size(); ++i) {
        Option[i] = placed(new QRadioButton(qtext(kCardPlaces[i]), Frame1),
                           qPrintable(QString("Option%1").arg(i + 1)),
                           twipsRect(kLefts[i], i < 3 ? kTopRow : kBottomRow, kWidths[i], 330));
        const int place = static_cast<int>(i) + 1;
        leaders.emplace_back(Option[i], place);
        connect(Option[i], &QRadioButton::toggled, this, [this, place](bool on) {
            if (on)
                context_.session.PendingStopPosition = place;
        });
    }
    new CardPathLeaders(Frame1, *Picture1, std::move(leaders));

    Command1 = placed(new QPushButton("OK", this), "Command1", twipsRect(2700, 3330, 1215, 375));
    Command2 = placed(new QPushButton("Cancel", this), "Command2", twipsRect(6300, 3330, 1215, 375));
    connect(Command1, &QPushButton::clicked, this, &CardPosition::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CardPosition::Command2_Click);

    // Opens on the place last accepted, which is also what OK sends until another is chosen.
    const int accepted = context_.session.CardStopPosition;
    const bool known = accepted >= 1 && accepted <= static_cast<int>(Option.size());
    Option[known ? static_cast<std::size_t>(accepted - 1) : 0]->setChecked(true);
    context_.session.PendingStopPosition = known ? accepted : 1;
}

void CardPosition::Command1_Click()
{
    SendStopPosition(context_.link, context_.session.PendingStopPosition,
                     context_.session.CardStopPosition);
    accept();
}

void CardPosition::Command2_Click()
{
    reject();
}

}  // namespace mrd
