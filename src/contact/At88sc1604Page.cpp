#include "contact/At88sc1604Page.h"

#include "contact/CardPageControls.h"
#include "contact/DefaultKeyBytes.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mrd {

namespace {

constexpr int kSpacing = 4;
constexpr int kMargin = 4;

// The entries a list of the page shows, in its order.
template <class Entry, std::size_t N>
constexpr std::array<std::string_view, N> entriesOf(const std::array<Entry, N>& table)
{
    std::array<std::string_view, N> entries;
    for (std::size_t i = 0; i < N; ++i)
        entries[i] = table[i].entry;
    return entries;
}

constexpr auto kPasswordKindEntries = entriesOf(kAt88sc1604PasswordKinds);
constexpr auto kZoneEntries = entriesOf(kAt88sc1604Zones);

}  // namespace

At88sc1604Page::At88sc1604Page(ContactCardContext& cards, QWidget* parent)
    : QWidget(parent), cards_(cards)
{
    // Made in reading order, which is also the order the Tab key visits them.
    ATC1604RESET = commandButton(this, "ATC1604RESET", "Card Reset");

    ATC1604frame3 = placed(new QGroupBox("Password", this), "ATC1604frame3", {});
    ATC1604PASS = commandButton(ATC1604frame3, "ATC1604PASS", "Check Password");
    ICLabel110_17 = pageLabel(ATC1604frame3, "ICLabel110(17)", "Password Type");
    ATC1604PassModel1 = choiceList(ATC1604frame3, "ATC1604PassModel1", kPasswordKindEntries);
    ATC1604CHANGE = commandButton(ATC1604frame3, "ATC1604CHANGE", "Change Password");
    ICLabel110_18 = pageLabel(ATC1604frame3, "ICLabel110(18)", "Password");
    ATC1604pass1 = byteBox(ATC1604frame3, "ATC1604pass1", defaultKeyText("ATC1604pass1"));
    ATC1604pass2 = byteBox(ATC1604frame3, "ATC1604pass2", defaultKeyText("ATC1604pass2"));

    ATC1604frame2 = placed(new QGroupBox("Format", this), "ATC1604frame2", {});
    ATC1604A6formatLabel = pageLabel(ATC1604frame2, "ATC1604A6formatLabel", "Format Mode");
    ATC1604A6format = byteBox(ATC1604frame2, "ATC1604A6format", "30");
    ICLabel110_19 =
        pageLabel(ATC1604frame2, "ICLabel110(19)",
                  "0x30      Fak User Fuse      0x31      Exit Fak User Fuse 0x32      User Fuse ");
    ATC1604Format = commandButton(ATC1604frame2, "ATC1604Format", "Format");

    ATC1604frame1 = placed(new QGroupBox("Read/Earse/Write", this), "ATC1604frame1", {});
    ATC1604READ = commandButton(ATC1604frame1, "ATC1604READ", "Read Data");
    ATC1604EARSEData = commandButton(ATC1604frame1, "ATC1604EARSEData", "Earse Data");
    ATC1604Write = commandButton(ATC1604frame1, "ATC1604Write", "Write Data");
    ICLabel110_20 = pageLabel(ATC1604frame1, "ICLabel110(20)", "Zone Number");
    ATC1604AreaModel1 = choiceList(ATC1604frame1, "ATC1604AreaModel1", kZoneEntries);
    ICLabel110_7 = pageLabel(ATC1604frame1, "ICLabel110(7)", "Address(0x0000-0x07FF)");
    ATC1604add1 = byteBox(ATC1604frame1, "ATC1604add1", "00");
    ATC1604add2 = byteBox(ATC1604frame1, "ATC1604add2", "00");
    ICLabel110_6 = pageLabel(ATC1604frame1, "ICLabel110(6)", "Length(0x01--0x80)");
    ATC1604Long = byteBox(ATC1604frame1, "ATC1604Long", "80");
    layOut();

    // Every pick runs the preset, a pick of the entry already shown too.
    connect(ATC1604PassModel1, &QComboBox::activated, this,
            &At88sc1604Page::ATC1604PassModel1_Change);
    const std::pair<QPushButton*, void (At88sc1604Page::*)()> clicks[] = {
        {ATC1604RESET, &At88sc1604Page::ATC1604RESET_Click},
        {ATC1604PASS, &At88sc1604Page::ATC1604PASS_Click},
        {ATC1604CHANGE, &At88sc1604Page::ATC1604CHANGE_Click},
        {ATC1604Format, &At88sc1604Page::ATC1604Format_Click},
        {ATC1604READ, &At88sc1604Page::ATC1604READ_Click},
        {ATC1604EARSEData, &At88sc1604Page::ATC1604EARSEData_Click},
        {ATC1604Write, &At88sc1604Page::ATC1604Write_Click},
    };
    for (const auto& [button, click] : clicks)
        connect(button, &QPushButton::clicked, this, click);
}

// Left, "Card Reset" over the frames "Password" and "Format"; right, "Read/Earse/Write" as tall
// as the two of them.
void At88sc1604Page::layOut()
{
    auto* password = new QGridLayout(ATC1604frame3);
    password->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    password->setSpacing(kSpacing);
    password->addWidget(ATC1604PASS, 0, 0);
    password->addWidget(ICLabel110_17, 0, 1);
    password->addWidget(ATC1604PassModel1, 0, 2);
    password->addWidget(ATC1604CHANGE, 1, 0);
    password->addWidget(ICLabel110_18, 1, 1);
    password->addLayout(byteBoxRow({ATC1604pass1, ATC1604pass2}), 1, 2);

    auto* format = new QGridLayout(ATC1604frame2);
    format->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    format->setSpacing(kSpacing);
    format->addWidget(ATC1604A6formatLabel, 0, 0);
    format->addLayout(byteBoxRow({ATC1604A6format}), 0, 1);
    format->addWidget(ICLabel110_19, 0, 2, 2, 1);
    format->addWidget(ATC1604Format, 1, 0, 1, 2, Qt::AlignLeft);
    format->setColumnStretch(2, 1);

    // Each row of the frame its own: a label and its control side by side.
    auto* stretch = new QGridLayout(ATC1604frame1);
    stretch->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    stretch->setSpacing(kSpacing);
    const std::pair<QLabel*, QLayout*> rows[] = {
        {ICLabel110_20, nullptr},
        {ICLabel110_7, byteBoxRow({ATC1604add1, ATC1604add2})},
        {ICLabel110_6, byteBoxRow({ATC1604Long})},
    };
    QPushButton* const buttons[] = {ATC1604READ, ATC1604EARSEData, ATC1604Write};
    for (int i = 0; i < 3; ++i) {
        stretch->addWidget(buttons[i], i, 0);
        auto* row = new QHBoxLayout;
        row->addWidget(rows[i].first);
        if (rows[i].second)
            row->addLayout(rows[i].second);
        else
            row->addWidget(ATC1604AreaModel1);
        row->addStretch();
        stretch->addLayout(row, i, 1);
    }
    stretch->setRowStretch(3, 1);

    auto* left = new QVBoxLayout;
    left->setSpacing(kSpacing);
    left->addWidget(ATC1604RESET, 0, Qt::AlignLeft);
    left->addWidget(ATC1604frame3);
    left->addWidget(ATC1604frame2);
    auto* page = new QGridLayout(this);
    page->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    page->setSpacing(kSpacing * 2);
    page->addLayout(left, 0, 0);
    page->addWidget(ATC1604frame1, 0, 1);
    page->setRowStretch(1, 1);
    page->setColumnStretch(2, 1);
    fitTexts();
}

void At88sc1604Page::fitTexts()
{
    wrapAtWidthOf(ICLabel110_19, "0x31      Exit Fak User Fuse");
}

void At88sc1604Page::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        fitTexts();
    QWidget::changeEvent(event);
}

void At88sc1604Page::ATC1604RESET_Click()
{
    run(At88sc1604Button::CardReset);
}

void At88sc1604Page::ATC1604PASS_Click()
{
    run(At88sc1604Button::CheckPassword);
}

void At88sc1604Page::ATC1604CHANGE_Click()
{
    run(At88sc1604Button::ChangePassword);
}

void At88sc1604Page::ATC1604Format_Click()
{
    run(At88sc1604Button::Format);
}

void At88sc1604Page::ATC1604READ_Click()
{
    run(At88sc1604Button::ReadData);
}

void At88sc1604Page::ATC1604EARSEData_Click()
{
    run(At88sc1604Button::EraseData);
}

void At88sc1604Page::ATC1604Write_Click()
{
    run(At88sc1604Button::WriteData);
}

void At88sc1604Page::ATC1604PassModel1_Change()
{
    const auto kind = PasswordKindShown(ATC1604PassModel1->currentText().toStdString());
    if (!kind)
        return;
    ATC1604pass1->setText(qtext(kind->password1));
    ATC1604pass2->setText(qtext(kind->password2));
}

void At88sc1604Page::run(At88sc1604Button button)
{
    runContactCardCommand(cards_, At88sc1604Command(button, inputs()));
}

At88sc1604Inputs At88sc1604Page::inputs() const
{
    return {
        .passwordKind = ATC1604PassModel1->currentIndex(),
        .password1 = textOf(ATC1604pass1),
        .password2 = textOf(ATC1604pass2),
        .formatMode = textOf(ATC1604A6format),
        .zone = ATC1604AreaModel1->currentIndex(),
        .addressHigh = textOf(ATC1604add1),
        .addressLow = textOf(ATC1604add2),
        .length = textOf(ATC1604Long),
    };
}

}  // namespace mrd
