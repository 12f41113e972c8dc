// The page the AT45D041 page keeps, without a window: a read's bytes into the buffers and the
// grid, the grid back into them per view, and the three views with edits carried between them.
#include "contact/At45PageState.h"

#include "contact/FakeGrid.h"
#include "link/ReplyFrame.h"
#include "link/TraceLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mrd {
namespace {

using test::FakeGrid;

Bytes counting(std::size_t n, std::uint8_t first = 0)
{
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

// The texts the grid shows for `bytes` from cell 0, the other cells empty.
std::array<std::string, IcGridCells::kCellCount> shown(const Bytes& bytes)
{
    std::array<std::string, IcGridCells::kCellCount> cells{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        cells[i] = TraceLine::hexByte(bytes[i]);
    return cells;
}

Bytes slice(const At45PageState::PageBytes& page, std::size_t from, std::size_t count)
{
    return {page.begin() + static_cast<std::ptrdiff_t>(from),
            page.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

class At45PageStateTest : public ::testing::Test {
protected:
    // A whole page 00, 01, ... FF, 00, ... 07, taken as a positive read leaves it.
    void readFullPage()
    {
        state.takePage(counting(264), IcReadBuffer, grid);
    }

    At45PageState state;
    FakeGrid grid;
    Bytes IcReadBuffer{0xEE};
};

TEST_F(At45PageStateTest, APageReadFillsTheBuffersAndShowsItsFirstSlice)
{
    state.At45PageView = 2;
    readFullPage();
    EXPECT_TRUE(state.At45PageLoaded);
    EXPECT_EQ(state.At45PageView, 0);
    EXPECT_EQ(IcReadBuffer, counting(264));
    EXPECT_EQ(slice(state.At45ViewBuffer, 0, 264), counting(264));
    EXPECT_EQ(slice(state.At45WriteBuffer, 0, 264), counting(264));
    EXPECT_EQ(grid.cells, shown(counting(128)));

    // A short page after it: what it lacks is zero everywhere, none of the earlier page stays.
    state.withdrawPage();
    state.takePage({0xA1, 0xA2}, IcReadBuffer, grid);
    Bytes expected(264, 0);
    expected[0] = 0xA1;
    expected[1] = 0xA2;
    EXPECT_EQ(IcReadBuffer, expected);
    EXPECT_EQ(slice(state.At45ViewBuffer, 0, 264), expected);
    EXPECT_EQ(slice(state.At45WriteBuffer, 0, 264), expected);
    EXPECT_EQ(grid.cells, shown(Bytes(expected.begin(), expected.begin() + 128)));
    EXPECT_TRUE(state.At45PageLoaded);
}

TEST_F(At45PageStateTest, MoreThanAPageIsStoredButNotShown)
{
    state.withdrawPage();
    grid.fill({"EE"});
    EXPECT_THROW(state.takePage(counting(265, 1), IcReadBuffer, grid), DataFailure);
    EXPECT_EQ(IcReadBuffer, counting(264, 1));
    EXPECT_EQ(slice(state.At45WriteBuffer, 0, 264), counting(264, 1));
    EXPECT_FALSE(state.At45PageLoaded);
    EXPECT_EQ(grid.cells[0], "EE");
    EXPECT_EQ(grid.cells[1], "");
}

TEST_F(At45PageStateTest, TheViewsCarryEditsBetweenThem)
{
    readFullPage();
    grid.cells[5] = "A5";
    ASSERT_TRUE(state.showView(3, grid));
    EXPECT_EQ(state.At45PageView, 3);
    EXPECT_EQ(grid.cells, shown(counting(8, 0)));  // bytes 256 to 263: 00 to 07
    EXPECT_EQ(state.At45ViewBuffer[5], 0xA5);
    EXPECT_EQ(state.At45WriteBuffer[5], 0xA5);

    grid.cells[7] = "7";     // one digit: its value
    grid.cells[8] = "99";    // beyond the page's end: dropped
    ASSERT_TRUE(state.showView(2, grid));
    EXPECT_EQ(state.At45ViewBuffer[263], 0x07);
    EXPECT_EQ(grid.cells, shown(counting(128, 128)));

    // An emptied or garbled cell leaves its byte as stored; the same view again shows every
    // cell in two digits.
    grid.cells[0] = "";
    grid.cells[1] = "G1";
    grid.cells[2] = "c";
    ASSERT_TRUE(state.showView(2, grid));
    Bytes expected = counting(128, 128);
    expected[2] = 0x0C;
    EXPECT_EQ(grid.cells, shown(expected));

    ASSERT_TRUE(state.showView(1, grid));
    Bytes first = counting(128);
    first[5] = 0xA5;
    EXPECT_EQ(grid.cells, shown(first));
    EXPECT_EQ(slice(state.At45WriteBuffer, 128, 128), expected);
}

TEST_F(At45PageStateTest, NoViewWithoutAPage)
{
    grid.fill({"12", "34"});
    EXPECT_FALSE(state.showView(2, grid));
    readFullPage();
    state.withdrawPage();
    grid.fill({"12", "34"});
    EXPECT_FALSE(state.showView(3, grid));
    EXPECT_EQ(state.At45PageView, 0);
    EXPECT_EQ(grid.cells, shown({0x12, 0x34}));
    EXPECT_EQ(slice(state.At45ViewBuffer, 0, 2), (Bytes{0x00, 0x01}));
}

TEST_F(At45PageStateTest, AWriteTakesEveryCellOfTheViewShown)
{
    struct Case {
        const char* what;
        int view;
        std::vector<const char*> cells;  // from cell 0, the others empty
        bool stored;                     // false: DataFailure
        std::size_t from;                // where the cells land
        Bytes bytes;                     // what the buffer then holds there
    };
    std::vector<const char*> full(128, "5A");
    std::vector<const char*> withGap = full;
    withGap[10] = "";
    std::vector<const char*> withText = full;
    withText[127] = "X";
    std::vector<const char*> lastEight(8, "C3");
    std::vector<const char*> beyond = lastEight;
    beyond.push_back("01");
    const std::vector<Case> cases{
        {"view 0", 0, full, true, 0, Bytes(128, 0x5A)},
        {"view 1", 1, full, true, 0, Bytes(128, 0x5A)},
        {"view 2", 2, full, true, 128, Bytes(128, 0x5A)},
        {"view 3", 3, lastEight, true, 256, Bytes(8, 0xC3)},
        {"an empty grid", 0, {}, false, 0, counting(128)},
        {"an emptied cell: the bytes before it stay stored", 2, withGap, false, 128,
         [] {
             Bytes b = counting(128, 128);
             std::fill(b.begin(), b.begin() + 10, 0x5A);
             return b;
         }()},
        {"text that is no hex", 0, withText, false, 0,
         [] {
             Bytes b(128, 0x5A);
             b[127] = 127;
             return b;
         }()},
        {"view 3, a ninth byte", 3, beyond, false, 256, Bytes(8, 0xC3)},
        {"view 3, too few", 3, {"C3"}, false, 256,
         [] {
             Bytes b = counting(8);
             b[0] = 0xC3;
             return b;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        readFullPage();
        state.At45PageView = c.view;
        grid.fill(c.cells);
        if (c.stored)
            state.storeGridForWrite(grid);
        else
            EXPECT_THROW(state.storeGridForWrite(grid), DataFailure);
        EXPECT_EQ(slice(state.At45WriteBuffer, c.from, c.bytes.size()), c.bytes);
        EXPECT_EQ(slice(state.At45ViewBuffer, 0, 264), counting(264));  // a write's own
    }
}

}  // namespace
}  // namespace mrd
