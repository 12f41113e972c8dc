#pragma once

#include "link/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace mrd {

class IcGridCells;

// What the AT45D041 page keeps of the last page read: the page as the views show it and as
// "Write Data" sends it, whether a read has brought a page since the last reset or read attempt,
// and which slice of the page the grid shows. Cell k of the grid is byte k of the slice shown.
class At45PageState {
public:
    static constexpr std::size_t kPageSize = 264;
    using PageBytes = std::array<std::uint8_t, kPageSize>;

    PageBytes At45ViewBuffer{};
    PageBytes At45WriteBuffer{};
    bool At45PageLoaded = false;
    // 0 and 1: bytes 0 to 127; 2: bytes 128 to 255; 3: bytes 256 to 263 in cells 0 to 7.
    int At45PageView = 0;

    // A card reset or a new read: the page held counts as gone; buffers and grid stay.
    void withdrawPage();

    // The bytes of a positive read: IcReadBuffer and both buffers are zeroed to a page's size
    // and take them from byte 0, so that no byte of an earlier page stays behind; the grid then
    // shows bytes 0 to 127 and the page counts as loaded. More bytes than a page holds are
    // stored up to the page's end and throw DataFailure: grid and page state stay as they were.
    void takePage(const Bytes& page, Bytes& IcReadBuffer, IcGridCells& grid);

    // Before a write: the cells of the slice shown into At45WriteBuffer, byte k from cell k.
    // An empty or non-hex cell among them, or in view 3 text in cells 8 to 127, throws
    // DataFailure; the bytes stored before it stay stored.
    void storeGridForWrite(const IcGridCells& grid);

    // A view button (1, 2 or 3): while a page is loaded, the cells of the slice shown go into
    // both buffers (a cell that is empty or not hex leaves its byte as stored), and the grid
    // shows the button's slice of At45ViewBuffer. Returns false, having done nothing, while no
    // page is loaded.
    bool showView(int view, IcGridCells& grid);
};

}  // namespace mrd
