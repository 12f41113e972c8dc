#include "rf/RfPage.h"

#include "contact/HexCellEditing.h"
#include "link/TraceLine.h"
#include "rf/RFVELUEOP.h"
#include "shell/ReaderContext.h"
#include "shell/Twips.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace mrd {

namespace {

// The boxes of both rows: one byte each, 360 twips apart.
constexpr int kBoxPitch = 360;
constexpr int kBoxWidth = 375;
constexpr int kBoxHeight = 360;
constexpr int kDataBoxLeft = 1800;
constexpr int kDataBoxTop = 720;
constexpr int kKeyBoxLeft = 2280;
constexpr int kKeyBoxTop = 360;

// The commands and the byte boxes use a larger size of the window's face.
constexpr qreal kRfPoints = 9.75;

template <class W>
W* rfSized(W* widget)
{
    QFont font;
    font.setPointSizeF(kRfPoints);
    widget->setFont(font);
    return widget;
}

QLineEdit* byteBox(QWidget* frame, const QString& name, int left, int top)
{
    auto* box = rfSized(new QLineEdit(frame));
    box->setObjectName(name);
    box->setGeometry(twipsRect(left, top, kBoxWidth, kBoxHeight));
    box->setAlignment(Qt::AlignCenter);
    return box;
}

QPushButton* commandButton(QWidget* frame, const char* name, const char* caption, QRect place)
{
    return rfSized(placed(new QPushButton(caption, frame), name, place));
}

template <std::size_t N>
std::array<std::string, N> textsOf(const std::array<QLineEdit*, N>& boxes)
{
    std::array<std::string, N> texts;
    for (std::size_t i = 0; i < N; ++i)
        texts[i] = boxes[i]->text().toStdString();
    return texts;
}

}  // namespace

RfPage::RfPage(ReaderContext& context, QWidget* parent)
    : QWidget(parent), context_(context), rf_{context.link, context.session}
{
    // Made in reading order, which is also the order the Tab key visits them.
    buildDataFrame();
    buildSectorFrame();
    buildCommandFrame();
}

void RfPage::buildDataFrame()
{
    Frame1 = placed(new QGroupBox("RF CARD DATA", this), "Frame1",
                    tabPageRect(240, 720, 9855, 2535));
    std::vector<QLineEdit*> ring;
    for (std::size_t i = 0; i < kRfBlockBytes; ++i) {
        const int left = kDataBoxLeft + kBoxPitch * static_cast<int>(i);
        auto* column = new QLabel(qtext(TraceLine::hexByte(static_cast<std::uint8_t>(i))), Frame1);
        column->setGeometry(twipsRect(left, 480, kBoxWidth, 240));
        column->setAlignment(Qt::AlignCenter);
        BlockDataBoxes[i] = byteBox(Frame1, QString("Text%1").arg(i + 2), left, kDataBoxTop);
        ring.push_back(BlockDataBoxes[i]);
    }
    new HexCellEditing(std::move(ring), {false, {}}, this);

    // Wider than drawn, about the same centre, so that "PRESENT SECTOR" fits at this size.
    Text1 = placed(new QLineEdit("PRESENT SECTOR", Frame1), "Text1(0)",
                   twipsRect(3540, 1320, 2895, 420));
    Text1->setReadOnly(true);
    Text1->setFrame(false);
    Text1->setAlignment(Qt::AlignCenter);
    QFont sectorFont("Tahoma");
    sectorFont.setStyleHint(QFont::SansSerif);
    sectorFont.setPointSizeF(14.25);
    Text1->setFont(sectorFont);
    QPalette palette = Text1->palette();
    palette.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
    Text1->setPalette(palette);

    blockChoice_ = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(lockNumberCmd.size()); ++i) {
        auto* option = placed(new QRadioButton(QString("Block %1").arg(i), Frame1),
                              qPrintable(QString("lockNumberCmd(%1)").arg(i)),
                              twipsRect(1800 + 1560 * i, 1920, 1215, 300));
        blockChoice_->addButton(option, i);
        lockNumberCmd[static_cast<std::size_t>(i)] = option;
        connect(option, &QRadioButton::clicked, this, [this, i] { lockNumberCmd_Click(i); });
    }
}

void RfPage::buildSectorFrame()
{
    SectorFrame = placed(new QGroupBox("SECTOR", this), "SectorFrame",
                         tabPageRect(240, 3720, 9855, 1695));
    for (int i = 0; i < static_cast<int>(Option1.size()); ++i) {
        const QString caption = QString("%1").arg(i, 2, 10, QChar('0'));
        auto* option = placed(new QRadioButton(caption, SectorFrame),
                              qPrintable(QString("Option1(%1)").arg(i)),
                              twipsRect(240 + 600 * i, 720, 495, 300));
        Option1[static_cast<std::size_t>(i)] = option;
        connect(option, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
}

void RfPage::buildCommandFrame()
{
    RFRAME = placed(new QGroupBox("COMMAND", this), "RFRAME", tabPageRect(240, 5640, 9855, 2415));

    // Reaches further left than drawn, so that "Password Of Sector 15" fits beside the boxes.
    Labelpass = rfSized(placed(new QLabel("SECTOR PASSWORD", RFRAME), "Labelpass",
                               twipsRect(120, 405, 2055, 255)));
    Labelpass->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    std::vector<QLineEdit*> ring;
    for (std::size_t i = 0; i < kRfKeyBytes; ++i) {
        SectorKeyBoxes[i] = byteBox(RFRAME, QString("p%1").arg(i + 1),
                                    kKeyBoxLeft + kBoxPitch * static_cast<int>(i), kKeyBoxTop);
        ring.push_back(SectorKeyBoxes[i]);
    }
    new HexCellEditing(std::move(ring), {false, {}}, this);

    ICLabel110 = rfSized(placed(new QLabel("CARD S/N", RFRAME), "ICLabel110",
                                twipsRect(5160, 480, 975, 255)));
    RFmessage = rfSized(placed(new QLabel(RFRAME), "RFmessage", twipsRect(6240, 360, 2775, 375)));
    RFmessage->setAutoFillBackground(true);
    QPalette palette = RFmessage->palette();
    palette.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    RFmessage->setPalette(palette);

    CmdRfind = commandButton(RFRAME, "CmdRfind", "Test RF Card", twipsRect(240, 840, 1455, 495));
    CmdRpassword = commandButton(RFRAME, "CmdRpassword", "Check Password",
                                 twipsRect(1920, 840, 1935, 495));
    RfKeyAB1 = rfSized(placed(new QRadioButton("KEY A", RFRAME), "RfKeyAB1",
                              twipsRect(3960, 840, 975, 465)));
    RfKeyAB2 = rfSized(placed(new QRadioButton("KEY B", RFRAME), "RfKeyAB2",
                              twipsRect(5040, 840, 975, 465)));
    RfKeyAB1->setChecked(true);
    CmdRsn = commandButton(RFRAME, "CmdRsn", "Card S/N", twipsRect(240, 1680, 1455, 495));
    CmdRchange = commandButton(RFRAME, "CmdRchange", "Change Password",
                               twipsRect(1920, 1680, 1935, 495));
    CmdRread = commandButton(RFRAME, "CmdRread", "Read Data", twipsRect(3960, 1680, 1695, 495));
    CmdRwrite = commandButton(RFRAME, "CmdRwrite", "Write Data", twipsRect(5760, 1680, 1695, 495));
    CmdRVelue = commandButton(RFRAME, "CmdRVelue", "Valve Operation",
                              twipsRect(7680, 1680, 1935, 495));

    connect(CmdRfind, &QPushButton::clicked, this, &RfPage::CmdRfind_Click);
    connect(CmdRsn, &QPushButton::clicked, this, &RfPage::CmdRsn_Click);
    connect(CmdRpassword, &QPushButton::clicked, this, &RfPage::CmdRpassword_Click);
    connect(CmdRchange, &QPushButton::clicked, this, &RfPage::CmdRchange_Click);
    connect(CmdRread, &QPushButton::clicked, this, &RfPage::CmdRread_Click);
    connect(CmdRwrite, &QPushButton::clicked, this, &RfPage::CmdRwrite_Click);
    connect(CmdRVelue, &QPushButton::clicked, this, &RfPage::CmdRVelue_Click);
}

void RfPage::Option1_Click(int index)
{
    ResetBlockChoice();
    Labelpass->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Labelpass->setText(QString("Password Of Sector %1").arg(index));
    Text1->setText(QString("Sector %1").arg(index));
    context_.session.RfSector = index;
}

void RfPage::ResetBlockChoice()
{
    // An exclusive group keeps one option selected; none may stay selected here.
    blockChoice_->setExclusive(false);
    for (QRadioButton* option : lockNumberCmd)
        option->setChecked(false);
    blockChoice_->setExclusive(true);
    context_.session.RfBlock = kNoRfChoice;
    ResetBlockDataBoxes();
    ResetSectorKeyBoxes();
}

void RfPage::ResetBlockDataBoxes()
{
    // Each box whose text this changes passes the focus on, as typing its second digit would.
    for (QLineEdit* box : BlockDataBoxes)
        box->setText("00");
}

void RfPage::ResetSectorKeyBoxes()
{
    for (QLineEdit* box : SectorKeyBoxes) {
        useCaptionTextBackground(*box);
        box->setEnabled(true);
        box->clear();
    }
}

void RfPage::lockNumberCmd_Click(int index)
{
    context_.session.RfBlock = index;
}

void RfPage::CmdRfind_Click()
{
    RfCardTest(rf_);
}

void RfPage::CmdRsn_Click()
{
    RfCardSerialNumber(rf_,
                       [this](const std::string& number) { RFmessage->setText(qtext(number)); });
}

void RfPage::CmdRpassword_Click()
{
    RfCheckPassword(rf_, RfKeyAB1->isChecked() ? RfKey::A : RfKey::B, keyTexts());
}

void RfPage::CmdRchange_Click()
{
    RfChangePassword(rf_, keyTexts());
}

void RfPage::CmdRread_Click()
{
    const bool filled = RfReadBlock(rf_, [this](const RfBlockData& data) {
        for (std::size_t i = 0; i < kRfBlockBytes; ++i)
            BlockDataBoxes[i]->setText(qtext(TraceLine::hexByte(data[i])));
    });
    // The operator goes on from byte 0 of what was read.
    if (filled)
        BlockDataBoxes.front()->setFocus(Qt::OtherFocusReason);
}

void RfPage::CmdRwrite_Click()
{
    RfWriteBlock(rf_, blockTexts());
}

void RfPage::CmdRVelue_Click()
{
    if (!RfSectorChosen(rf_))
        return;
    RFVELUEOP dialog(context_, window());
    context_.runModal(dialog);
}

RfKeyTexts RfPage::keyTexts() const
{
    return textsOf(SectorKeyBoxes);
}

RfBlockTexts RfPage::blockTexts() const
{
    return textsOf(BlockDataBoxes);
}

}  // namespace mrd
