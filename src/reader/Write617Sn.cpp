#include "reader/Write617Sn.h"

#include "reader/ReaderSerialNumber.h"
#include "shell/Twips.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mrd {

Write617Sn::Write617Sn(QWidget* parent) : QDialog(parent)
{
    setObjectName("Write617Sn");
    useWindowFont(*this);
    setWindowTitle("Write SN of Card Reader");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(4680), twips(2640));
    centreOnScreen(*this);

    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    QFont textFont = Text1->font();
    textFont.setPointSizeF(12);
    Text1->setFont(textFont);
    Text1->setMaxLength(static_cast<int>(kSerialNumberLength));

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command2 = new QPushButton("Cancel", this);
    Command2->setObjectName("Command2");
    connect(Command1, &QPushButton::clicked, this, &Write617Sn::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Write617Sn::Command2_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1);
    layout->addLayout(buttons);
}

void Write617Sn::Command1_Click()
{
    WriteSnValue = Text1->text().toStdString();
    WriteSnConfirmed = -1;
    accept();
}

void Write617Sn::Command2_Click()
{
    WriteSnValue.clear();
    WriteSnConfirmed = 0;
    reject();
}

}  // namespace mrd
