#include "contact/Sle4428Page.h"

#include "contact/CardPageControls.h"
#include "contact/DefaultKeyBytes.h"

namespace mrd {

namespace {

constexpr qreal kButtonPoints = 9.75;

}  // namespace

Sle4428Page::Sle4428Page(ContactCardContext& cards, QWidget* parent)
    : QWidget(parent), cards_(cards)
{
    // Made in reading order, which is also the order the Tab key visits them.
    SL4428RESET =
        commandButton(this, "SL4428RESET", "Card Reset", tabPageRect(120, 1500, 1935, 495));
    SL4428READBIT = commandButton(this, "SL4428READBIT", "Read Protection  Bit",
                                  tabPageRect(3960, 1500, 2415, 495));
    ICLabel110_0 = pageLabel(this, "ICLabel110(0)", "Address  Range :0x0000-0x03FF",
                             tabPageRect(6480, 1620, 2535, 255));
    SL4428Add1 = byteBox(this, "SL4428Add1", "00", tabPageRect(9000, 1560, 375, 375));
    SL4428Add2 = byteBox(this, "SL4428Add2", "00", tabPageRect(9480, 1560, 375, 375));
    SL4428READAREA = commandButton(this, "SL4428READAREA", "Read Main Memory",
                                   tabPageRect(3960, 2280, 2415, 495));
    ICLabel110_1 = pageLabel(this, "ICLabel110(1)", "Length Range : 0x01--0x80",
                             tabPageRect(6480, 2460, 2055, 255));
    SL4428Long = byteBox(this, "SL4428Long", "80", tabPageRect(8640, 2400, 375, 375));
    SL4428PASS =
        commandButton(this, "SL4428PASS", "Check Password", tabPageRect(120, 2640, 1935, 495));
    ICLabel110_16 =
        pageLabel(this, "ICLabel110(16)", "Password", tabPageRect(2160, 2760, 855, 255));
    SL4428Pass1 = byteBox(this, "SL4428Pass1", defaultKeyText("SL4428Pass1"),
                          tabPageRect(3000, 2700, 375, 375));
    SL4428Pass2 = byteBox(this, "SL4428Pass2", defaultKeyText("SL4428Pass2"),
                          tabPageRect(3480, 2700, 375, 375));
    SL4428WRITENO = commandButton(this, "SL4428WRITENO", "Write Without Protection",
                                  tabPageRect(3960, 3120, 2415, 495));
    SL4428CHANGE =
        commandButton(this, "SL4428CHANGE", "Change Password", tabPageRect(120, 3840, 1935, 495));
    SL4428WRITEYES = commandButton(this, "SL4428WRITEYES", "Write With Protection Bit",
                                   tabPageRect(3960, 3960, 2415, 495));

    const std::pair<QPushButton*, void (Sle4428Page::*)()> clicks[] = {
        {SL4428RESET, &Sle4428Page::SL4428RESET_Click},
        {SL4428PASS, &Sle4428Page::SL4428PASS_Click},
        {SL4428CHANGE, &Sle4428Page::SL4428CHANGE_Click},
        {SL4428READBIT, &Sle4428Page::SL4428READBIT_Click},
        {SL4428READAREA, &Sle4428Page::SL4428READAREA_Click},
        {SL4428WRITENO, &Sle4428Page::SL4428WRITENO_Click},
        {SL4428WRITEYES, &Sle4428Page::SL4428WRITEYES_Click},
    };
    for (const auto& [button, click] : clicks) {
        useButtonSize(button, kButtonPoints);
        connect(button, &QPushButton::clicked, this, click);
    }
}

void Sle4428Page::SL4428RESET_Click()
{
    run(Sle4428Button::CardReset);
}

void Sle4428Page::SL4428PASS_Click()
{
    run(Sle4428Button::CheckPassword);
}

void Sle4428Page::SL4428CHANGE_Click()
{
    run(Sle4428Button::ChangePassword);
}

void Sle4428Page::SL4428READBIT_Click()
{
    run(Sle4428Button::ReadProtectionBits);
}

void Sle4428Page::SL4428READAREA_Click()
{
    run(Sle4428Button::ReadMainMemory);
}

void Sle4428Page::SL4428WRITENO_Click()
{
    run(Sle4428Button::WriteWithoutProtection);
}

void Sle4428Page::SL4428WRITEYES_Click()
{
    run(Sle4428Button::WriteWithProtection);
}

void Sle4428Page::run(Sle4428Button button)
{
    runContactCardCommand(cards_, Sle4428Command(button, inputs(), Sle4428VerifiedPsc));
}

Sle4428Inputs Sle4428Page::inputs() const
{
    return {
        textOf(SL4428Pass1), textOf(SL4428Pass2), textOf(SL4428Add1),
        textOf(SL4428Add2),  textOf(SL4428Long),
    };
}

}  // namespace mrd
