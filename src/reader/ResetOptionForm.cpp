#include "reader/ResetOptionForm.h"

#include "shell/Twips.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace mrd {

ResetOptionForm::ResetOptionForm(const std::string& typeLabel, QWidget* parent) : QDialog(parent)
{
    setObjectName("ResetOptionForm");
    useWindowFont(*this);
    QFont dialogFont = font();
    dialogFont.setPointSizeF(9.75);
    setFont(dialogFont);
    setWindowTitle("Reader Reset");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(4605), twips(3270));
    centreOnScreen(*this);

    Frame1 = new QGroupBox("Reset Option", this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(twipsRect(480, 240, 3735, 2055));
    Option1 = option("Option1", 480);
    Option2 = option("Option2", 960);
    Option3 = option("Option3", 1440);
    Option1->setChecked(true);

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(twipsRect(600, 2640, 1215, 375));
    Command2 = new QPushButton("Cancel", this);
    Command2->setObjectName("Command2");
    Command2->setGeometry(twipsRect(2520, 2640, 1215, 375));
    connect(Command1, &QPushButton::clicked, this, &ResetOptionForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ResetOptionForm::Command2_Click);

    showOptionsFor(typeLabel);
    ResetOption = 0;
}

QRadioButton* ResetOptionForm::option(const char* name, int top)
{
    auto* button = new QRadioButton(Frame1);
    button->setObjectName(name);
    button->setGeometry(twipsRect(360, top, 2655, 375));
    return button;
}

void ResetOptionForm::showOptionsFor(const std::string& typeLabel)
{
    Option1->hide();
    Option2->hide();
    Option3->hide();
    if (typeLabel == "MRD-954" || typeLabel == "MRD-743/745") {
        Option1->setText("Reset Without Eject");
        Option2->setText("Reset With Eject");
        Option1->show();
        Option2->show();
    } else if (typeLabel == "MRD-852") {
        Option1->setText("Reset Without Eject");
        Option2->setText("Reset and Eject to Front");
        Option3->setText("Reset and Eject to Rear");
        Option1->show();
        Option2->show();
        Option3->show();
    }
}

void ResetOptionForm::Command1_Click()
{
    if (Option1->isChecked())
        ResetOption = 1;
    else if (Option2->isChecked())
        ResetOption = 2;
    else if (Option3->isChecked())
        ResetOption = 3;
    accept();
}

void ResetOptionForm::Command2_Click()
{
    reject();
}

}  // namespace mrd
