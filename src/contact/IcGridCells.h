#pragma once

#include "link/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mrd {

// The 128 cells of the IC data grid as the card commands see them: cell i stands for byte i and
// holds it as two upper-case hex digits, or nothing.
class IcGridCells {
public:
    static constexpr std::size_t kCellCount = 128;

    virtual ~IcGridCells() = default;

    // Both throw DataFailure for an index outside 0 to 127.
    virtual std::string cellText(std::size_t index) const = 0;
    virtual void setCellText(std::size_t index, std::string_view text) = 0;

    // Empties every cell, from cell 0 up.
    void clearCells();
};

// The `count` data bytes of a write: data byte k is cell k, two hex digits or one (taken as the
// pad step on leaving the cell would make it). A cell among the first `count` that is empty or
// not hex, or a count above 128, throws DataFailure: nothing is sent then.
Bytes GridWriteData(const IcGridCells& grid, std::size_t count);

// Copies the bytes of a read into the cells from cell 0, two upper-case hex digits each; the
// cells after the data keep what they hold. More than 128 bytes fill all 128 cells and then
// throw DataFailure.
void FillIcGrid(IcGridCells& grid, std::span<const std::uint8_t> IcReadBuffer);

}  // namespace mrd
