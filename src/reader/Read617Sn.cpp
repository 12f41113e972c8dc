#include "reader/Read617Sn.h"

#include "reader/ReaderSerialNumber.h"
#include "shell/Twips.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mrd {

Read617Sn::Read617Sn(const std::string& ReadSnValue, QWidget* parent) : QDialog(parent)
{
    setObjectName("Read617Sn");
    useWindowFont(*this);
    setWindowTitle("Read SN of Card Reader");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(4680), twips(2385));
    centreOnScreen(*this);

    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    QFont textFont = Text1->font();
    textFont.setPointSizeF(12);
    Text1->setFont(textFont);
    Text1->setText(QString::fromStdString(withoutBlanksAround(ReadSnValue)));
    Text1->setEnabled(false);

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1);
    layout->addLayout(buttons);
}

}  // namespace mrd
