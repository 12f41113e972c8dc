// The conversions between the grid, the entry boxes and the bytes of a frame or a reply.
#include "contact/FakeGrid.h"
#include "contact/HexTextByte.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using test::FakeGrid;

TEST(HexTextByte_, TakesOneOrTwoHexDigitsOnly)
{
    struct Case {
        const char* text;
        std::optional<std::uint8_t> value;  // nullopt: the command ends in the data error box
    };
    const std::vector<Case> cases{
        {"80", 0x80}, {"8", 0x08}, {"F", 0x0F}, {"ff", 0xFF}, {"aB", 0xAB}, {"00", 0x00},
        {"", std::nullopt}, {"123", std::nullopt}, {"G", std::nullopt}, {"-1", std::nullopt},
        {"+1", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {"0x", std::nullopt},
        {"&H", std::nullopt}, {"1.", std::nullopt}, {"\xC3\xA4", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        if (c.value) {
            EXPECT_EQ(HexTextByte(c.text), *c.value);
        } else {
            EXPECT_THROW(HexTextByte(c.text), DataFailure);
        }
    }
}

TEST(GridWriteData_, DataByteKComesFromCellK)
{
    struct Case {
        const char* what;
        std::vector<const char*> cells;
        std::size_t count;
        std::optional<Bytes> data;  // nullopt: nothing is sent
    };
    const std::vector<Case> cases{
        {"two digits a cell", {"11", "22", "33", "44"}, 4, Bytes{0x11, 0x22, 0x33, 0x44}},
        {"only the first count cells", {"11", "22", "33"}, 2, Bytes{0x11, 0x22}},
        {"a single digit is its value", {"7", "A"}, 2, Bytes{0x07, 0x0A}},
        {"an empty cell among them", {"11", "", "22"}, 2, std::nullopt},
        {"an empty cell after them", {"11", "22", ""}, 2, Bytes{0x11, 0x22}},
        {"more than the cells filled", {"11", "22", "33"}, 4, std::nullopt},
        {"a cell that is not hex", {"11", "G1"}, 2, std::nullopt},
        {"lower case pasted in", {"ab"}, 1, Bytes{0xAB}},
        {"length 0", {}, 0, Bytes{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeGrid grid;
        grid.fill(c.cells);
        if (c.data) {
            EXPECT_EQ(GridWriteData(grid, c.count), *c.data);
        } else {
            EXPECT_THROW(GridWriteData(grid, c.count), DataFailure);
        }
    }
}

TEST(GridWriteData_, AFullGridGivesAllOfItAndNoMore)
{
    FakeGrid grid;
    grid.cells.fill("AA");
    EXPECT_EQ(GridWriteData(grid, 128), Bytes(128, 0xAA));
    EXPECT_THROW(GridWriteData(grid, 129), DataFailure);
    EXPECT_THROW(GridWriteData(grid, 255), DataFailure);
}

TEST(FillIcGrid_, WritesTwoUpperCaseDigitsFromCellZero)
{
    FakeGrid grid;
    grid.cells.fill("EE");
    FillIcGrid(grid, Bytes{0x00, 0x0A, 0xAB});
    EXPECT_THAT(std::vector<std::string>(grid.cells.begin(), grid.cells.begin() + 4),
                ::testing::ElementsAre("00", "0A", "AB", "EE"));
}

TEST(FillIcGrid_, MoreThan128BytesFillEveryCellThenFail)
{
    FakeGrid grid;
    Bytes data(129, 0x5A);
    data[127] = 0x01;
    EXPECT_THROW(FillIcGrid(grid, data), DataFailure);
    EXPECT_EQ(grid.cells[0], "5A");
    EXPECT_EQ(grid.cells[127], "01");
}

}  // namespace
}  // namespace mrd
