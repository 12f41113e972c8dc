#include "magnetic/MRD617SetReadType.h"

#include "shell/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace mrd {

MRD617SetReadType::MRD617SetReadType(QWidget* parent) : QDialog(parent)
{
    setObjectName("MRD617SetReadType");
    useWindowFont(*this);
    setWindowTitle("Set the reading method");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(5505), twips(3930));

    QFont optionFont = font();
    optionFont.setPointSizeF(9.75);
    Option1 = placed(new QRadioButton("Read while inserting the card", this), "Option1",
                     twipsRect(840, 480, 3135, 375));
    Option2 = placed(new QRadioButton("Read while pulling the card", this), "Option2",
                     twipsRect(840, 1200, 3015, 375));
    Option1->setFont(optionFont);
    Option2->setFont(optionFont);
    Option2->setChecked(true);

    Label2 = placed(new QLabel("Notice:", this), "Label2", twipsRect(480, 2040, 735, 255));
    QFont bold = font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label1 = placed(new QLabel("Stay a second then pull the card out after fully insert the card in", this),
                    "Label1", twipsRect(480, 2400, 4575, 255));

    Command1 = placed(new QPushButton("OK", this), "Command1", twipsRect(840, 3000, 1215, 495));
    Command2 = placed(new QPushButton("Cancel", this), "Command2", twipsRect(2640, 3000, 1215, 495));
    connect(Command1, &QPushButton::clicked, this, &MRD617SetReadType::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &MRD617SetReadType::Command2_Click);
    // The notice is about pulling the card: it goes with that choice, however it is made.
    connect(Option2, &QRadioButton::toggled, Label1, &QLabel::setVisible);

    centreOnScreen(*this);
}

void MRD617SetReadType::Command1_Click()
{
    ReadMethodChoice = Option1->isChecked() ? 0 : 1;
    accept();
}

void MRD617SetReadType::Command2_Click()
{
    ReadMethodChoice = 2;
    reject();
}

}  // namespace mrd
