#include "contact/Sle4442Page.h"

#include "contact/CardPageControls.h"
#include "contact/DefaultKeyBytes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mrd {

namespace {

constexpr qreal kButtonPoints = 9.75;

// The sizes of the buttons and boxes of the SLE4428 page, so that the two pages look alike; a
// button grows where a wider face needs the room for its caption.
const QSize kCardButton(twips(1935), twips(495));
const QSize kMemoryButton(twips(2415), twips(495));
const QSize kByteBox(twips(375), twips(375));
constexpr int kRangesWidth = twips(3495);

}  // namespace

Sle4442Page::Sle4442Page(ContactCardContext& cards, QWidget* parent)
    : QWidget(parent), cards_(cards)
{
    // Made group by group in reading order, which is also the order the Tab key visits them.
    SLE4442RESET = commandButton(this, "SLE4442RESET", "Card Reset");
    SL4442Pass = commandButton(this, "SL4442Pass", "Check Password");
    SL4442Change = commandButton(this, "SL4442Change", "Change Password");
    SL4442ReadAnquan = commandButton(this, "SL4442ReadAnquan", "Read PSC");

    ICLabel110_15 = pageLabel(this, "ICLabel110(15)", "Password :");
    SL4442Pass1 = byteBox(this, "SL4442Pass1", defaultKeyText("SL4442Pass1"));
    SL4442Pass2 = byteBox(this, "SL4442Pass2", defaultKeyText("SL4442Pass2"));
    SL4442Pass3 = byteBox(this, "SL4442Pass3", defaultKeyText("SL4442Pass3"));

    SL4442ReadCenChu = commandButton(this, "SL4442ReadCenChu", "Read Main Memory");
    SL4442WriteCenChu = commandButton(this, "SL4442WriteCenChu", "Write Main Memory");
    SL4442ReadBaoHu = commandButton(this, "SL4442ReadBaoHu", "Read Protection Memory");
    SL4442WriteBaoHu = commandButton(this, "SL4442WriteBaoHu", "Write Protection Memory");

    ICLabel110_3 = pageLabel(this, "ICLabel110(3)", "Address:");
    SL4442Add1 = byteBox(this, "SL4442Add1", "00");
    ICLabel110_4 = pageLabel(this, "ICLabel110(4)", "Length:");
    SL4442Long = byteBox(this, "SL4442Long", "80");
    ICLabel110_2 = pageLabel(this, "ICLabel110(2)",
                             "Main Memory Add. Range : 0x00-0xFF        "
                             "Main Memory Longth Range :0x01--0x80    "
                             "Protection Memory Add. Range :0x00-0x1F   "
                             "Protection Memory Longth Range :0x01--0x20");
    layOut();

    const std::pair<QPushButton*, void (Sle4442Page::*)()> clicks[] = {
        {SLE4442RESET, &Sle4442Page::SLE4442RESET_Click},
        {SL4442Pass, &Sle4442Page::SL4442Pass_Click},
        {SL4442Change, &Sle4442Page::SL4442Change_Click},
        {SL4442ReadAnquan, &Sle4442Page::SL4442ReadAnquan_Click},
        {SL4442ReadCenChu, &Sle4442Page::SL4442ReadCenChu_Click},
        {SL4442WriteCenChu, &Sle4442Page::SL4442WriteCenChu_Click},
        {SL4442ReadBaoHu, &Sle4442Page::SL4442ReadBaoHu_Click},
        {SL4442WriteBaoHu, &Sle4442Page::SL4442WriteBaoHu_Click},
    };
    for (const auto& [button, click] : clicks) {
        useButtonSize(button, kButtonPoints);
        connect(button, &QPushButton::clicked, this, click);
    }
}

// Four columns: card commands, the PSC beside "Check Password", memory commands level with the
// card commands, then address, length and the ranges.
void Sle4442Page::layOut()
{
    auto* grid = new QGridLayout(this);
    QPushButton* const cardButtons[] = {SLE4442RESET, SL4442Pass, SL4442Change, SL4442ReadAnquan};
    QPushButton* const memoryButtons[] = {SL4442ReadCenChu, SL4442WriteCenChu, SL4442ReadBaoHu,
                                          SL4442WriteBaoHu};
    for (int row = 0; row < 4; ++row) {
        cardButtons[row]->setMinimumSize(kCardButton);
        memoryButtons[row]->setMinimumSize(kMemoryButton);
        grid->addWidget(cardButtons[row], row + 1, 0);
        grid->addWidget(memoryButtons[row], row + 1, 2);
    }

    auto* psc = new QVBoxLayout;
    psc->addWidget(ICLabel110_15);
    auto* pscBoxes = new QHBoxLayout;
    for (HexByteBox* box : {SL4442Pass1, SL4442Pass2, SL4442Pass3}) {
        box->setFixedSize(kByteBox);
        pscBoxes->addWidget(box);
    }
    psc->addLayout(pscBoxes);
    grid->addLayout(psc, 2, 1, Qt::AlignBottom);

    auto* range = new QGridLayout;
    range->addWidget(ICLabel110_3, 0, 0);
    range->addWidget(SL4442Add1, 0, 1, Qt::AlignLeft);
    range->addWidget(ICLabel110_4, 1, 0);
    range->addWidget(SL4442Long, 1, 1, Qt::AlignLeft);
    SL4442Add1->setFixedSize(kByteBox);
    SL4442Long->setFixedSize(kByteBox);
    range->setColumnStretch(1, 1);
    grid->addLayout(range, 1, 3, 2, 1);
    ICLabel110_2->setWordWrap(true);
    ICLabel110_2->setFixedWidth(kRangesWidth);
    ICLabel110_2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(ICLabel110_2, 3, 3, 2, 1);

    // The groups keep their sizes; the room left over goes round them.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(4, 1);
}

void Sle4442Page::SLE4442RESET_Click()
{
    run(Sle4442Button::CardReset);
}

void Sle4442Page::SL4442Pass_Click()
{
    run(Sle4442Button::CheckPassword);
}

void Sle4442Page::SL4442Change_Click()
{
    run(Sle4442Button::ChangePassword);
}

void Sle4442Page::SL4442ReadAnquan_Click()
{
    run(Sle4442Button::ReadPsc);
}

void Sle4442Page::SL4442ReadCenChu_Click()
{
    run(Sle4442Button::ReadMainMemory);
}

void Sle4442Page::SL4442WriteCenChu_Click()
{
    run(Sle4442Button::WriteMainMemory);
}

void Sle4442Page::SL4442ReadBaoHu_Click()
{
    run(Sle4442Button::ReadProtectionMemory);
}

void Sle4442Page::SL4442WriteBaoHu_Click()
{
    run(Sle4442Button::WriteProtectionMemory);
}

void Sle4442Page::run(Sle4442Button button)
{
    runContactCardCommand(cards_, Sle4442Command(button, inputs()));
}

Sle4442Inputs Sle4442Page::inputs() const
{
    return {
        textOf(SL4442Pass1), textOf(SL4442Pass2), textOf(SL4442Pass3),
        textOf(SL4442Add1),  textOf(SL4442Long),
    };
}

}  // namespace mrd
