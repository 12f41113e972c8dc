#include "reader/IRProhibitOptionForm954.h"

#include "reader/EntryControl.h"
#include "shell/ReaderSession.h"
#include "shell/Twips.h"

#include <QPushButton>
#include <QRadioButton>

namespace mrd {

IRProhibitOptionForm954::IRProhibitOptionForm954(ReaderSession& session, QWidget* parent)
    : QDialog(parent), session_(session)
{
    setObjectName("IRProhibitOptionForm954");
    useWindowFont(*this);
    setWindowTitle(qtext(kEntryControlTitle));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(4500), twips(2250));
    centreOnScreen(*this);

    Option1 = placed(new QRadioButton("Prohibit cards in", this), "Option1",
                     twipsRect(600, 300, 3300, 330));
    Option2 = placed(new QRadioButton("Permit cards in", this), "Option2",
                     twipsRect(600, 780, 3300, 330));
    Option1->setChecked(true);
    Command1 = placed(new QPushButton("OK", this), "Command1", twipsRect(600, 1500, 1215, 375));
    Command2 = placed(new QPushButton("Cancel", this), "Command2", twipsRect(2685, 1500, 1215, 375));
    connect(Command1, &QPushButton::clicked, this, &IRProhibitOptionForm954::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &IRProhibitOptionForm954::Command2_Click);

    session_.EntryFrontOption = 0;
}

void IRProhibitOptionForm954::Command1_Click()
{
    session_.EntryFrontOption = Option1->isChecked() ? 1 : 2;
    accept();
}

void IRProhibitOptionForm954::Command2_Click()
{
    reject();
}

}  // namespace mrd
