#include "contact/At45d041Page.h"

#include "contact/CardPageControls.h"
#include "contact/ContactCardCommand.h"

#include <QGroupBox>

#include <utility>

namespace mrd {

At45d041Page::At45d041Page(ContactCardContext& cards, QWidget* parent)
    : QWidget(parent), cards_(cards)
{
    // Made in reading order, which is also the order the Tab key visits them.
    AT45D041Reset =
        commandButton(this, "AT45D041Reset", "Card Reset", tabPageRect(1080, 1440, 1215, 495));
    AT45D041Read =
        commandButton(this, "AT45D041Read", "Read Data", tabPageRect(1080, 2640, 1215, 495));
    ICLabel110_21 = pageLabel(this, "ICLabel110(21)", "Page Add.(0x0000-0x07FF)",
                              tabPageRect(2760, 2760, 2415, 255));
    AT45D041add1 =
        unfilteredByteBox(this, "AT45D041add1", "00", tabPageRect(5280, 2640, 375, 375));
    AT45D041add2 =
        unfilteredByteBox(this, "AT45D041add2", "00", tabPageRect(5760, 2640, 375, 375));
    AT45D041Write =
        commandButton(this, "AT45D041Write", "Write Data", tabPageRect(1080, 3840, 1215, 495));

    AT45D041Frame = placed(new QGroupBox("Page", this), "AT45D041Frame",
                           tabPageRect(6720, 1320, 2415, 3135));
    AT45D041Sub1 = commandButton(AT45D041Frame, "AT45D041Sub1", "Page 1",
                                 twipsRect(480, 360, 1335, 495));
    AT45D041Sub2 = commandButton(AT45D041Frame, "AT45D041Sub2", "Page 2",
                                 twipsRect(480, 1320, 1335, 495));
    AT45D041Sub3 = commandButton(AT45D041Frame, "AT45D041Sub3", "Page 3",
                                 twipsRect(480, 2280, 1335, 495));

    const std::pair<QPushButton*, void (At45d041Page::*)()> clicks[] = {
        {AT45D041Reset, &At45d041Page::AT45D041Reset_Click},
        {AT45D041Read, &At45d041Page::AT45D041Read_Click},
        {AT45D041Write, &At45d041Page::AT45D041Write_Click},
        {AT45D041Sub1, &At45d041Page::AT45D041Sub1_Click},
        {AT45D041Sub2, &At45d041Page::AT45D041Sub2_Click},
        {AT45D041Sub3, &At45d041Page::AT45D041Sub3_Click},
    };
    for (const auto& [button, click] : clicks)
        connect(button, &QPushButton::clicked, this, click);
}

void At45d041Page::AT45D041Reset_Click()
{
    run(At45d041Button::CardReset);
}

void At45d041Page::AT45D041Read_Click()
{
    run(At45d041Button::ReadData);
}

void At45d041Page::AT45D041Write_Click()
{
    run(At45d041Button::WriteData);
}

void At45d041Page::AT45D041Sub1_Click()
{
    pageState.showView(1, cards_.grid);
}

void At45d041Page::AT45D041Sub2_Click()
{
    pageState.showView(2, cards_.grid);
}

void At45d041Page::AT45D041Sub3_Click()
{
    pageState.showView(3, cards_.grid);
}

void At45d041Page::run(At45d041Button button)
{
    runContactCardCommand(cards_, At45d041Command(button, inputs()));
}

At45d041Inputs At45d041Page::inputs()
{
    return {
        textOf(AT45D041add1),
        textOf(AT45D041add2),
        [this] {
            pageState.withdrawPage();
            AT45D041Frame->setEnabled(false);
        },
        [this](const Bytes& page) {
            pageState.takePage(page, cards_.IcReadBuffer, cards_.grid);
            AT45D041Frame->setEnabled(true);
        },
        [this] { pageState.storeGridForWrite(cards_.grid); },
        [this] { return Bytes(pageState.At45WriteBuffer.begin(), pageState.At45WriteBuffer.end()); },
    };
}

}  // namespace mrd
