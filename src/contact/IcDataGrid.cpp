#include "contact/IcDataGrid.h"

#include "contact/HexCellEditing.h"
#include "link/ReplyFrame.h"
#include "shell/Twips.h"

#include <QLabel>
#include <QLineEdit>

#include <vector>

namespace mrd {

namespace {

constexpr int kColumns = 16;
constexpr int kRows = 8;

// Cells overlap their neighbours by 15 twips across and 45 down, as the grid was drawn.
constexpr int kCellLeft = 1095;
constexpr int kCellTop = 495;
constexpr int kCellPitchX = 360;
constexpr int kCellPitchY = 240;
constexpr int kCellWidth = 375;
constexpr int kCellHeight = 285;
constexpr int kRowLabelLeft = 480;
constexpr int kRowLabelWidth = 495;

QLabel* heading(QWidget* frame, const QString& text, QRect place)
{
    auto* label = new QLabel(text, frame);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

IcDataGrid::IcDataGrid(QWidget* parent) : QGroupBox("IC CARD DATA", parent)
{
    std::vector<QLineEdit*> ring;
    ring.reserve(kCellCount);
    for (std::size_t i = 0; i < kCellCount; ++i) {
        const int row = static_cast<int>(i) / kColumns;
        const int column = static_cast<int>(i) % kColumns;
        auto* box = new QLineEdit(this);
        box->setObjectName(QString("ICText(%1)").arg(i));
        box->setGeometry(twipsRect(kCellLeft + kCellPitchX * column, kCellTop + kCellPitchY * row,
                                   kCellWidth, kCellHeight));
        box->setAlignment(Qt::AlignCenter);
        ICText[i] = box;
        ring.push_back(box);
    }
    for (int column = 0; column < kColumns; ++column)
        heading(this, QString("%1").arg(column, 2, 16, QChar('0')).toUpper(),
                twipsRect(kCellLeft + kCellPitchX * column, kCellTop - kCellPitchY, kCellWidth,
                          kCellPitchY));
    for (int row = 0; row < kRows; ++row)
        heading(this, QString("%1").arg(row, 2, 10, QChar('0')),
                twipsRect(kRowLabelLeft, kCellTop + kCellPitchY * row, kRowLabelWidth,
                          kCellHeight));
    editing_ = new HexCellEditing(std::move(ring), {}, this);
}

QLineEdit* IcDataGrid::cell(std::size_t index) const
{
    if (index >= kCellCount)
        throw DataFailure("the grid has no cell " + std::to_string(index));
    return ICText[index];
}

std::string IcDataGrid::cellText(std::size_t index) const
{
    return cell(index)->text().toStdString();
}

void IcDataGrid::setCellText(std::size_t index, std::string_view text)
{
    cell(index)->setText(qtext(text));
}

}  // namespace mrd
