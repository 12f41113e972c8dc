#pragma once

#include "contact/IcGridCells.h"

#include <QGroupBox>

#include <array>

class QLineEdit;

namespace mrd {

class HexCellEditing;

// The frame "IC CARD DATA": 8 rows of 16 cells `ICText(0)` to `ICText(127)`, row by row from the
// top left, under the hex cell editing set, with the column heading "00" to "0F" above and the
// row number "00" to "07" left of each row. The one data surface of the contact memory-card pages.
class IcDataGrid : public QGroupBox, public IcGridCells {
    Q_OBJECT
public:
    explicit IcDataGrid(QWidget* parent = nullptr);

    std::array<QLineEdit*, kCellCount> ICText;

    std::string cellText(std::size_t index) const override;
    void setCellText(std::size_t index, std::string_view text) override;

private:
    QLineEdit* cell(std::size_t index) const;

    HexCellEditing* editing_;
};

}  // namespace mrd
