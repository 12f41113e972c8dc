#include "contact/Cxx24Page.h"

#include "contact/CardPageControls.h"
#include "contact/ContactCardCommand.h"

#include <QComboBox>

namespace mrd {

Cxx24Page::Cxx24Page(ContactCardContext& cards, QWidget* parent) : QWidget(parent), cards_(cards)
{
    // Made in reading order, which is also the order the Tab key visits them.
    IC24TYPE = commandButton(this, "IC24TYPE", "Card Type", tabPageRect(480, 2040, 1335, 495));
    IC24XXCOMB = placed(new QComboBox(this), "IC24XXCOMB", tabPageRect(2040, 2130, 1095, 315));
    for (const Cxx24Chip& chip : kCxx24Chips)
        IC24XXCOMB->addItem(qtext(chip.item));
    IC24XXCOMB->setCurrentIndex(-1);
    IC24XXWRITE = commandButton(this, "IC24XXWRITE", "Write Without Parity",
                                tabPageRect(3120, 2040, 1695, 495));
    IC24XXADD1 = byteBox(this, "IC24XXADD1", "00", tabPageRect(5160, 2100, 375, 375));
    IC24XXADD2 = byteBox(this, "IC24XXADD2", "00", tabPageRect(5640, 2100, 375, 375));
    IC24XXADDVAID = pageLabel(this, "IC24XXADDVAID", "Range", tabPageRect(6120, 2160, 2895, 255));
    IC24XXREAD = commandButton(this, "IC24XXREAD", "Read", tabPageRect(480, 3000, 1335, 495));
    IC24XXWRITEParity = commandButton(this, "IC24XXWRITEParity", "Write With Parity",
                                      tabPageRect(3120, 3000, 1695, 495));
    IC24XXLONG = byteBox(this, "IC24XXLONG", "80", tabPageRect(5160, 3060, 375, 375));
    Label3 = pageLabel(this, "Label3", "Range 0x01--0x80", tabPageRect(6120, 3120, 2895, 255));

    connect(IC24TYPE, &QPushButton::clicked, this, &Cxx24Page::IC24TYPE_Click);
    connect(IC24XXREAD, &QPushButton::clicked, this, &Cxx24Page::IC24XXREAD_Click);
    connect(IC24XXWRITE, &QPushButton::clicked, this, &Cxx24Page::IC24XXWRITE_Click);
    connect(IC24XXWRITEParity, &QPushButton::clicked, this, &Cxx24Page::IC24XXWRITEParity_Click);
}

void Cxx24Page::IC24TYPE_Click()
{
    run(Cxx24Button::CardType);
}

void Cxx24Page::IC24XXREAD_Click()
{
    run(Cxx24Button::Read);
}

void Cxx24Page::IC24XXWRITE_Click()
{
    run(Cxx24Button::WriteWithoutParity);
}

void Cxx24Page::IC24XXWRITEParity_Click()
{
    run(Cxx24Button::WriteWithParity);
}

void Cxx24Page::IC24XXCOMB_Change()
{
    if (auto range = Cxx24RangeCaption(IC24XXCOMB->currentText().toStdString()))
        IC24XXADDVAID->setText(qtext(*range));
}

void Cxx24Page::run(Cxx24Button button)
{
    runContactCardCommand(cards_, Cxx24Command(button, inputs(), [this] { IC24XXCOMB_Change(); }));
}

Cxx24Inputs Cxx24Page::inputs() const
{
    return {
        [list = IC24XXCOMB] { return list->currentIndex(); },
        textOf(IC24XXADD1),
        textOf(IC24XXADD2),
        textOf(IC24XXLONG),
    };
}

}  // namespace mrd
