#include "reader/PopOptionForm.h"

#include "reader/CardPathLeaders.h"
#include "reader/CardPathPicture.h"
#include "reader/CardPlaces.h"
#include "reader/MoveCard.h"
#include "shell/ReaderContext.h"
#include "shell/ReaderGates.h"
#include "shell/Twips.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace mrd {

namespace {

// The options in their places: the front three above the picture, stepping down to the right;
// the rear three below it, stepping down to the left; the last two side by side at the bottom.
constexpr std::array<QRect, 8> kOptionPlaces{{
    {twips(240), twips(360), twips(3000), twips(330)},
    {twips(1440), twips(750), twips(3300), twips(330)},
    {twips(2940), twips(1140), twips(3900), twips(330)},
    {twips(1980), twips(3810), twips(3900), twips(330)},
    {twips(3780), twips(3420), twips(3300), twips(330)},
    {twips(5580), twips(3030), twips(2250), twips(330)},
    {twips(240), twips(4500), twips(3900), twips(330)},
    {twips(5700), twips(4500), twips(2250), twips(330)},
}};

}  // namespace

PopOptionForm::PopOptionForm(ReaderContext& context, QWidget* parent)
    : QDialog(parent), context_(context)
{
    setObjectName("PopOptionForm");
    useWindowFont(*this);
    setWindowTitle("Move Card Option");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(9000), twips(6300));
    centreOnScreen(*this);

    Frame1 = placed(new QGroupBox("Move Card Option", this), "Frame1",
                    twipsRect(120, 120, 8760, 5400));
    Picture1 = placed(new CardPathPicture(Frame1), "Picture1", twipsRect(120, 1650, 8520, 1200));

    std::vector<std::pair<QRadioButton*, int>> leaders;
    for (std::size_t i = 0; i < Option.size(); ++i) {
        const std::string_view caption = i < kCardPlaces.size() ? kCardPlaces[i]
                                         : i == 6               ? kEjectAbnormalCard
                                                                : kCleanReader;
        Option[i] = new QRadioButton(qtext(caption), Frame1);
        Option[i]->setObjectName(QString("Option%1").arg(i + 1));
        Option[i]->setGeometry(kOptionPlaces[i]);
        if (i < kCardPlaces.size())
            leaders.emplace_back(Option[i], static_cast<int>(i) + 1);
    }
    Option[0]->setChecked(true);
    new CardPathLeaders(Frame1, *Picture1, std::move(leaders));

    Command1 = placed(new QPushButton("OK", this), "Command1", twipsRect(1800, 5700, 1215, 375));
    Command2 = placed(new QPushButton("Cancel", this), "Command2", twipsRect(5985, 5700, 1215, 375));
    connect(Command1, &QPushButton::clicked, this, &PopOptionForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &PopOptionForm::Command2_Click);

    context_.session.DialogOption = 0;
}

int PopOptionForm::selectedOption() const
{
    for (std::size_t i = 0; i < Option.size(); ++i) {
        if (Option[i]->isChecked())
            return static_cast<int>(i) + 1;
    }
    return 0;
}

void PopOptionForm::Command1_Click()
{
    ReaderSession& session = context_.session;
    LinkContext& link = context_.link;
    session.DialogOption = selectedOption();
    if (!portSetUp(session, link.dialogs))
        return;
    if (session.DialogOption == kCleanReaderOption) {
        QueryCardInside(link, session.CardInside);
        if (session.CardInside) {
            link.dialogs.showBox(ResultBox("Reader Status", kRemoveCardsFirst));
            return;
        }
    }
    SendMoveCommand(link, session.DialogOption);
}

void PopOptionForm::Command2_Click()
{
    reject();
}

}  // namespace mrd
