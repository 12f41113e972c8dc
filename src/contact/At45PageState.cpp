#include "contact/At45PageState.h"

#include "contact/HexTextByte.h"
#include "contact/IcGridCells.h"
#include "link/ReplyFrame.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

namespace mrd {

namespace {

// Where the slice of a view starts in the page, and how many cells it takes.
struct Slice {
    std::size_t from;
    std::size_t cells;
};

Slice sliceOf(int view)
{
    switch (view) {
    case 2:
        return {128, IcGridCells::kCellCount};
    case 3:
        return {256, At45PageState::kPageSize - 256};
    default:
        return {0, IcGridCells::kCellCount};
    }
}

std::optional<std::uint8_t> cellByte(const IcGridCells& grid, std::size_t cell)
{
    try {
        return HexTextByte(grid.cellText(cell));
    } catch (const DataFailure&) {
        return std::nullopt;
    }
}

}  // namespace

void At45PageState::withdrawPage()
{
    At45PageLoaded = false;
    At45PageView = 0;
}

void At45PageState::takePage(const Bytes& page, Bytes& IcReadBuffer, IcGridCells& grid)
{
    IcReadBuffer.assign(kPageSize, 0);
    At45ViewBuffer.fill(0);
    At45WriteBuffer.fill(0);
    const std::size_t stored = std::min(page.size(), kPageSize);
    for (std::size_t i = 0; i < stored; ++i)
        IcReadBuffer[i] = At45ViewBuffer[i] = At45WriteBuffer[i] = page[i];
    if (page.size() > kPageSize)
        throw DataFailure("more bytes than a page holds");
    At45PageView = 0;
    FillIcGrid(grid, std::span(IcReadBuffer).first(IcGridCells::kCellCount));
    At45PageLoaded = true;
}

void At45PageState::storeGridForWrite(const IcGridCells& grid)
{
    const Slice slice = sliceOf(At45PageView);
    for (std::size_t k = 0; k < slice.cells; ++k)
        At45WriteBuffer[slice.from + k] = HexTextByte(grid.cellText(k));
    for (std::size_t k = slice.cells; k < IcGridCells::kCellCount; ++k) {
        if (!grid.cellText(k).empty())
            throw DataFailure("text in a cell beyond the page's end");
    }
}

bool At45PageState::showView(int view, IcGridCells& grid)
{
    if (!At45PageLoaded)
        return false;
    const Slice shown = sliceOf(At45PageView);
    for (std::size_t k = 0; k < shown.cells; ++k) {
        if (const std::optional<std::uint8_t> byte = cellByte(grid, k))
            At45ViewBuffer[shown.from + k] = At45WriteBuffer[shown.from + k] = *byte;
    }
    grid.clearCells();
    const Slice next = sliceOf(view);
    FillIcGrid(grid, std::span(At45ViewBuffer).subspan(next.from, next.cells));
    At45PageView = view;
    return true;
}

}  // namespace mrd
