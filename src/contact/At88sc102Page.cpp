#include "contact/At88sc102Page.h"

#include "contact/CardPageControls.h"
#include "contact/DefaultKeyBytes.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>
#include <type_traits>

namespace mrd {

namespace {

constexpr int kSpacing = 4;
constexpr int kTightSpacing = 2;
constexpr int kPageMargin = 3;
constexpr int kFrameMargin = 4;

// The option groups by the indexes of their options.
constexpr int kChangeKeyFirst = 0;
constexpr int kZoneEraseFirst = 3;
constexpr int kMemoryZoneFirst = 5;
constexpr int kEraseDataZoneFirst = 8;

QRadioButton* optionButton(QWidget* parent, int index, const char* caption)
{
    const QByteArray name = "ATC102A4area(" + QByteArray::number(index) + ")";
    return placed(new QRadioButton(caption, parent), name.constData(), {});
}

QGroupBox* frame(QWidget* page, const char* name, const char* caption)
{
    return placed(new QGroupBox(caption, page), name, {});
}

void tighten(QLayout* layout, int margin, int spacing)
{
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
}

}  // namespace

At88sc102Page::At88sc102Page(ContactCardContext& cards, QWidget* parent)
    : QWidget(parent), cards_(cards)
{
    // Made group by group in reading order, which is also the order the Tab key visits them.
    makeFirstRows();
    makeChangePassword();
    makeEraseData();
    makeFormat();
    makeEraseZone();
    ATC102ECINVALID = commandButton(this, "ATC102ECINVALID", "EC  Invalid");

    // The options chosen at start; the zone presets wait for the operator's first choice.
    for (int index : {kChangeKeyFirst, kZoneEraseFirst, kMemoryZoneFirst, kEraseDataZoneFirst})
        ATC102A4area[static_cast<std::size_t>(index)]->setChecked(true);
    changeKey_ = group({0, 1, 2});
    zoneErase_ = group({3, 4});
    memoryZone_ = group({5, 6, 7});
    eraseDataZone_ = group({8, 9, 10});
    for (QButtonGroup* zones : {memoryZone_, eraseDataZone_}) {
        connect(zones, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
            if (checked)
                ATC102A4area_Click(index);
        });
    }
    layOut();

    const std::pair<QPushButton*, void (At88sc102Page::*)()> clicks[] = {
        {ATC102RESET, &At88sc102Page::ATC102RESET_Click},
        {ATC102READ, &At88sc102Page::ATC102READ_Click},
        {ATC102PASS, &At88sc102Page::ATC102PASS_Click},
        {ATC102Write, &At88sc102Page::ATC102Write_Click},
        {ATC102CHANGE, &At88sc102Page::ATC102CHANGE_Click},
        {ATC102EARSEData, &At88sc102Page::ATC102EARSEData_Click},
        {ATC102Format, &At88sc102Page::ATC102Format_Click},
        {ATC102EARSEZone, &At88sc102Page::ATC102EARSEZone_Click},
        {ATC102ECINVALID, &At88sc102Page::ATC102ECINVALID_Click},
    };
    for (const auto& [button, click] : clicks)
        connect(button, &QPushButton::clicked, this, click);
}

void At88sc102Page::makeFirstRows()
{
    ATC102RESET = commandButton(this, "ATC102RESET", "Card Reset");
    ATC102READ = commandButton(this, "ATC102READ", "Read Main Memory");
    ICLabel110_35 = pageLabel(this, "ICLabel110(35)", "Zoom:");
    ATC102A4area[5] = optionButton(this, 5, "Security Zoom");
    ATC102A4area[6] = optionButton(this, 6, "Zone 1 ");
    ATC102A4area[7] = optionButton(this, 7, "Zone 2 ");

    ATC102PASS = commandButton(this, "ATC102PASS", "Check Password");
    ICLabel110_5 = pageLabel(this, "ICLabel110(5)", "Security Code");
    ATC102A1pass01 = byteBox(this, "ATC102A1pass01", defaultKeyText("ATC102A1pass01"));
    ATC102A1pass02 = unfilteredByteBox(this, "ATC102A1pass02", defaultKeyText("ATC102A1pass02"));
    ATC102Write = commandButton(this, "ATC102Write", "Write Main Menory");
    ICLabel110_13 = pageLabel(this, "ICLabel110(13)", "Address:");
    ATC102A5add = byteBox(this, "ATC102A5add", "00");
    ICLabel110_14 = pageLabel(this, "ICLabel110(14)", "Length");
    ATC102A6long = byteBox(this, "ATC102A6long", "10");
    ICLabel110_14->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ATC102A5add->setAlignment(Qt::AlignRight);
    ATC102A6long->setAlignment(Qt::AlignRight);
}

void At88sc102Page::makeChangePassword()
{
    ICframe_3 = frame(this, "ICframe(3)", "Change Password");
    ATC102A4area[0] = optionButton(ICframe_3, 0, "Security Code");
    ATC102A4area[1] = optionButton(ICframe_3, 1, "Zone 1 Erase Key");
    ATC102A4area[2] = optionButton(ICframe_3, 2, "Zone 2 Erase Key");
    ATC102CHANGE = commandButton(ICframe_3, "ATC102CHANGE", "Change Password");
    ATC102A1pass1 = byteBox(ICframe_3, "ATC102A1pass1", defaultKeyText("ATC102A1pass1"));
    ATC102A1pass2 = byteBox(ICframe_3, "ATC102A1pass2", defaultKeyText("ATC102A1pass2"));
    ATC102A2pass = {
        byteBox(ICframe_3, "ATC102A2pass1", defaultKeyText("ATC102A2pass1")),
        byteBox(ICframe_3, "ATC102A2pass2", defaultKeyText("ATC102A2pass2")),
        byteBox(ICframe_3, "ATC102A2pass3", defaultKeyText("ATC102A2pass3")),
        byteBox(ICframe_3, "ATC102A2pass4", defaultKeyText("ATC102A2pass4")),
        byteBox(ICframe_3, "ATC102A2pass5", defaultKeyText("ATC102A2pass5")),
        byteBox(ICframe_3, "ATC102A2pass6", defaultKeyText("ATC102A2pass6")),
    };
    ATC102A3pass = {
        byteBox(ICframe_3, "ATC102A3pass1", defaultKeyText("ATC102A3pass1")),
        byteBox(ICframe_3, "ATC102A3pass2", defaultKeyText("ATC102A3pass2")),
        byteBox(ICframe_3, "ATC102A3pass3", defaultKeyText("ATC102A3pass3")),
        byteBox(ICframe_3, "ATC102A3pass4", defaultKeyText("ATC102A3pass4")),
    };
}

void At88sc102Page::makeEraseData()
{
    ICframe_4 = frame(this, "ICframe(4)", "Earse Data Under Security Model 1 ");
    ATC102A4area[8] = optionButton(ICframe_4, 8, "Security Zoom");
    ATC102A4area[9] = optionButton(ICframe_4, 9, "Zone 1 ");
    ATC102A4area[10] = optionButton(ICframe_4, 10, "Zone 2");
    ICLabel110_12 = pageLabel(ICframe_4, "ICLabel110(12)", "Address:");
    ICLabel110_12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ATC102A5add01 = unfilteredByteBox(ICframe_4, "ATC102A5add01", "00");
    ICLabel110_11 = pageLabel(ICframe_4, "ICLabel110(11)", "Length");
    ATC102A6long01 = unfilteredByteBox(ICframe_4, "ATC102A6long01", "01");
    ATC102EARSEData = commandButton(ICframe_4, "ATC102EARSEData", "Earse Data");
}

void At88sc102Page::makeFormat()
{
    ICframe_0 = frame(this, "ICframe(0)", "Format");
    ATC102A6Anquan = unfilteredByteBox(ICframe_0, "ATC102A6Anquan", "30");
    ATC102Format = commandButton(ICframe_0, "ATC102Format", "Format");
    ICLabel110_9 =
        pageLabel(ICframe_0, "ICLabel110(9)",
                  "0x30      Fak User Fuse      0x31      Exit Fak User Fuse 0x32      User Fuse");
}

void At88sc102Page::makeEraseZone()
{
    ICframe_5 = frame(this, "ICframe(5)", "Earse Zone Under Security Model 2");
    ATC102A4area[3] = optionButton(ICframe_5, 3, "Zone 1 Erase Key");
    // The sixth byte of the zone 1 key takes any character, as the zone 2 key does.
    ATC102A2pass0 = {
        byteBox(ICframe_5, "ATC102A2pass01", defaultKeyText("ATC102A2pass01")),
        byteBox(ICframe_5, "ATC102A2pass02", defaultKeyText("ATC102A2pass02")),
        byteBox(ICframe_5, "ATC102A2pass03", defaultKeyText("ATC102A2pass03")),
        byteBox(ICframe_5, "ATC102A2pass04", defaultKeyText("ATC102A2pass04")),
        byteBox(ICframe_5, "ATC102A2pass05", defaultKeyText("ATC102A2pass05")),
        unfilteredByteBox(ICframe_5, "ATC102A2pass06", defaultKeyText("ATC102A2pass06")),
    };
    ATC102A7ECLabel = pageLabel(ICframe_5, "ATC102A7ECLabel", "EC2");
    ATC102A7EC = byteBox(ICframe_5, "ATC102A7EC", "31");
    ATC102EARSEZone = commandButton(ICframe_5, "ATC102EARSEZone", "Earse Zone");
    ATC102A4area[4] = optionButton(ICframe_5, 4, "Zone 2 Erase Key");
    ATC102A3pass0 = {
        unfilteredByteBox(ICframe_5, "ATC102A3pass01", defaultKeyText("ATC102A3pass01")),
        unfilteredByteBox(ICframe_5, "ATC102A3pass02", defaultKeyText("ATC102A3pass02")),
        unfilteredByteBox(ICframe_5, "ATC102A3pass03", defaultKeyText("ATC102A3pass03")),
        unfilteredByteBox(ICframe_5, "ATC102A3pass04", defaultKeyText("ATC102A3pass04")),
    };
    ICLabel110_8 =
        pageLabel(ICframe_5, "ICLabel110(8)",
                  "0x30    Means EC2 Function Disabled   0x31    Means EC2 Function Enabled");
}

QButtonGroup* At88sc102Page::group(std::initializer_list<int> indexes)
{
    auto* options = new QButtonGroup(this);
    for (int index : indexes)
        options->addButton(ATC102A4area[static_cast<std::size_t>(index)], index);
    return options;
}

// Two rows of buttons, boxes and the zone options; "Change Password" across the page; below it
// "Earse Data" and then "Earse Zone" on the left, "Format" with "EC  Invalid" under it on the
// right. The page is narrow for the "Earse Data" row beside "Format": margins and gaps are small.
void At88sc102Page::layOut()
{
    auto* page = new QVBoxLayout(this);
    tighten(page, kPageMargin, kSpacing);

    auto* rows = new QGridLayout;
    rows->setSpacing(kSpacing);
    rows->addWidget(ATC102RESET, 0, 0);
    rows->addWidget(ATC102READ, 0, 2);
    auto* zones = new QHBoxLayout;
    zones->addWidget(ICLabel110_35);
    for (int i = kMemoryZoneFirst; i < kEraseDataZoneFirst; ++i)
        zones->addWidget(ATC102A4area[static_cast<std::size_t>(i)]);
    zones->addStretch();
    rows->addLayout(zones, 0, 3);
    rows->addWidget(ATC102PASS, 1, 0);
    auto* code = new QHBoxLayout;
    code->addWidget(ICLabel110_5);
    code->addLayout(byteBoxRow({ATC102A1pass01, ATC102A1pass02}));
    rows->addLayout(code, 1, 1);
    rows->addWidget(ATC102Write, 1, 2);
    auto* memory = new QHBoxLayout;
    for (QWidget* control :
         std::initializer_list<QWidget*>{ICLabel110_13, ATC102A5add, ICLabel110_14, ATC102A6long})
        memory->addWidget(control);
    memory->addStretch();
    rows->addLayout(memory, 1, 3);
    rows->setColumnStretch(3, 1);
    page->addLayout(rows);

    auto* change = new QGridLayout(ICframe_3);
    tighten(change, kFrameMargin, kSpacing);
    for (int i = 0; i < 3; ++i)
        change->addWidget(ATC102A4area[static_cast<std::size_t>(i)], 0, i);
    change->addWidget(ATC102CHANGE, 0, 3, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    change->addLayout(byteBoxRow({ATC102A1pass1, ATC102A1pass2}), 1, 0);
    change->addLayout(byteBoxRow(ATC102A2pass), 1, 1);
    change->addLayout(byteBoxRow(ATC102A3pass), 1, 2);
    change->setColumnStretch(3, 1);
    page->addWidget(ICframe_3);

    auto* eraseData = new QHBoxLayout(ICframe_4);
    tighten(eraseData, kFrameMargin, kTightSpacing);
    for (int i = kEraseDataZoneFirst; i < static_cast<int>(ATC102A4area.size()); ++i)
        eraseData->addWidget(ATC102A4area[static_cast<std::size_t>(i)]);
    eraseData->addWidget(ICLabel110_12, 1);
    eraseData->addWidget(ATC102A5add01);
    eraseData->addWidget(ICLabel110_11);
    eraseData->addWidget(ATC102A6long01);
    eraseData->addWidget(ATC102EARSEData);

    auto* eraseZone = new QGridLayout(ICframe_5);
    tighten(eraseZone, kFrameMargin, kSpacing);
    eraseZone->addWidget(ATC102A4area[3], 0, 0);
    eraseZone->addLayout(byteBoxRow(ATC102A2pass0), 0, 1);
    auto* ec2 = new QHBoxLayout;
    ec2->addWidget(ATC102A7ECLabel);
    ec2->addWidget(ATC102A7EC);
    ec2->addStretch();
    ec2->addWidget(ATC102EARSEZone);
    eraseZone->addLayout(ec2, 0, 2);
    eraseZone->addWidget(ATC102A4area[4], 1, 0);
    eraseZone->addLayout(byteBoxRow(ATC102A3pass0), 1, 1);
    ICLabel110_8->setWordWrap(true);
    eraseZone->addWidget(ICLabel110_8, 1, 2);
    eraseZone->setColumnStretch(2, 1);

    auto* format = new QGridLayout(ICframe_0);
    tighten(format, kFrameMargin, kSpacing);
    format->addWidget(ATC102A6Anquan, 0, 0);
    format->addWidget(ATC102Format, 0, 1);
    format->addWidget(ICLabel110_9, 1, 0, 1, 2);

    auto* left = new QVBoxLayout;
    left->setSpacing(kSpacing);
    left->addWidget(ICframe_4);
    left->addWidget(ICframe_5);
    auto* right = new QVBoxLayout;
    right->setSpacing(kSpacing);
    right->addWidget(ICframe_0);
    right->addWidget(ATC102ECINVALID);
    right->addStretch();
    auto* lower = new QHBoxLayout;
    lower->setSpacing(kTightSpacing);
    lower->addLayout(left, 1);
    lower->addLayout(right);
    page->addLayout(lower);
    page->addStretch();
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{
             ATC102A5add, ATC102A6long, ATC102A5add01, ATC102A6long01, ATC102A6Anquan, ATC102A7EC})
        box->setFixedSize(kByteBoxSize);
    fitTexts();
}

void At88sc102Page::fitTexts()
{
    const std::initializer_list<std::string_view> ranges{
        ZonePresetOf(At88sc102Zone::Security).caption, ZonePresetOf(At88sc102Zone::Zone1).caption,
        ZonePresetOf(At88sc102Zone::Zone2).caption, "Address:"};
    fitWidestCaption(ICLabel110_13, ranges);
    fitWidestCaption(ICLabel110_12, ranges);
    wrapAtWidthOf(ICLabel110_9, "0x31      Exit Fak User Fuse");
    fitButtonToCaption(ATC102EARSEData);
}

void At88sc102Page::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        fitTexts();
    QWidget::changeEvent(event);
}

void At88sc102Page::ATC102RESET_Click()
{
    run(At88sc102Button::CardReset);
}

void At88sc102Page::ATC102PASS_Click()
{
    run(At88sc102Button::CheckPassword);
}

void At88sc102Page::ATC102CHANGE_Click()
{
    run(At88sc102Button::ChangePassword);
}

void At88sc102Page::ATC102READ_Click()
{
    run(At88sc102Button::ReadMainMemory);
}

void At88sc102Page::ATC102Write_Click()
{
    run(At88sc102Button::WriteMainMemory);
}

void At88sc102Page::ATC102EARSEData_Click()
{
    run(At88sc102Button::EraseData);
}

void At88sc102Page::ATC102EARSEZone_Click()
{
    run(At88sc102Button::EraseZone);
}

void At88sc102Page::ATC102Format_Click()
{
    run(At88sc102Button::Format);
}

void At88sc102Page::ATC102ECINVALID_Click()
{
    run(At88sc102Button::EcInvalid);
}

void At88sc102Page::ATC102A4area_Click(int index)
{
    QLabel* label = nullptr;
    QLineEdit* address = nullptr;
    int first = 0;
    if (index >= kEraseDataZoneFirst) {
        label = ICLabel110_12;
        address = ATC102A5add01;
        first = kEraseDataZoneFirst;
    } else if (index >= kMemoryZoneFirst) {
        label = ICLabel110_13;
        address = ATC102A5add;
        first = kMemoryZoneFirst;
    } else {
        return;  // the key options preset nothing
    }
    const At88sc102ZonePreset preset = ZonePresetOf(static_cast<At88sc102Zone>(index - first));
    label->setText(qtext(preset.caption));
    address->setText(qtext(preset.address));
}

void At88sc102Page::run(At88sc102Button button)
{
    runContactCardCommand(cards_, At88sc102Command(button, inputs()));
}

At88sc102Inputs At88sc102Page::inputs() const
{
    const auto chosen = [](const QButtonGroup* group, int first) {
        return group->checkedId() - first;
    };
    const auto texts = [](const auto& boxes) {
        std::array<BoxText, std::tuple_size_v<std::decay_t<decltype(boxes)>>> read;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            read[i] = textOf(boxes[i]);
        return read;
    };
    return {
        .checkCode = {textOf(ATC102A1pass01), textOf(ATC102A1pass02)},
        .changeKey = static_cast<At88sc102Key>(chosen(changeKey_, kChangeKeyFirst)),
        .newSecurityCode = {textOf(ATC102A1pass1), textOf(ATC102A1pass2)},
        .newZone1EraseKey = texts(ATC102A2pass),
        .newZone2EraseKey = texts(ATC102A3pass),
        .memoryZone = static_cast<At88sc102Zone>(chosen(memoryZone_, kMemoryZoneFirst)),
        .memoryAddress = textOf(ATC102A5add),
        .memoryLength = textOf(ATC102A6long),
        .eraseDataZone = static_cast<At88sc102Zone>(chosen(eraseDataZone_, kEraseDataZoneFirst)),
        .eraseDataAddress = textOf(ATC102A5add01),
        .eraseDataLength = textOf(ATC102A6long01),
        .zoneErase = static_cast<At88sc102ZoneErase>(chosen(zoneErase_, kZoneEraseFirst)),
        .zone1EraseKey = texts(ATC102A2pass0),
        .ec2 = textOf(ATC102A7EC),
        .zone2EraseKey = texts(ATC102A3pass0),
        .formatMode = textOf(ATC102A6Anquan),
    };
}

}  // namespace mrd
