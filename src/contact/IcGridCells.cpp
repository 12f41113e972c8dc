#include "contact/IcGridCells.h"

#include "contact/HexTextByte.h"
#include "link/ReplyFrame.h"
#include "link/TraceLine.h"

#include <algorithm>

namespace mrd {

void IcGridCells::clearCells()
{
    for (std::size_t i = 0; i < kCellCount; ++i)
        setCellText(i, "");
}

Bytes GridWriteData(const IcGridCells& grid, std::size_t count)
{
    if (count > IcGridCells::kCellCount)
        throw DataFailure("the grid holds 128 bytes");
    Bytes data;
    data.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        data.push_back(HexTextByte(grid.cellText(i)));
    return data;
}

void FillIcGrid(IcGridCells& grid, std::span<const std::uint8_t> IcReadBuffer)
{
    const std::size_t shown = std::min(IcReadBuffer.size(), IcGridCells::kCellCount);
    for (std::size_t i = 0; i < shown; ++i)
        grid.setCellText(i, TraceLine::hexByte(IcReadBuffer[i]));
    if (IcReadBuffer.size() > shown)
        throw DataFailure("more data than the grid has cells");
}

}  // namespace mrd
