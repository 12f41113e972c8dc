// The value-block window's conversions without widgets: value texts to 32-bit values, the bit and
// hex texts, the block as a value block with its address, and a block read back.
#include "rf/ValueBlock.h"
#include "rf/ValueText.h"

#include "link/ReplyFrame.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace mrd {
namespace {

// DecimalValue accepts spaces around an optional sign and decimal digits, with an optional
// fraction after a point. It rounds half to even and rejects anything outside the signed 32-bit
// range after rounding. For example, "2147483646.5" rounds down to the even 2147483646, but
// "2147483647.5" rounds up to 2147483648 and so fails. "-2147483648.5" rounds to the even
// -2147483648 and is kept, while "-2147483648.5000001" goes to -2147483649 and fails.
TEST(ValueText, ValueBoxesReadAsRoundedSigned32BitValues)
{
    struct Case {
        std::string text;
        std::optional<std::int32_t> value;  // nullopt: the data error box, nothing sent
    };
    // Only spaces are trimmed: "\t1" fails where "  42  " passes. Both ".5" and "5." fail, so
    // digits must stand on both sides of a point.
    const std::vector<Case> cases{
        {"100", 100},
        {"0", 0},
        {"-1", -1},
        {"+7", 7},
        {"  42  ", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        // Halves go to the even neighbour, on either side of zero.
        {"0.5", 0},
        {"1.5", 2},
        {"2.5", 2},
        {"-0.5", 0},
        {"-1.5", -2},
        {"-2.5", -2},
        {"2.49", 2},
        {"2.51", 3},
        {"2147483646.5", 2147483646},
        {"2147483647.5", std::nullopt},
        {"2147483647.4999", 2147483647},
        {"-2147483648.5", -2147483647 - 1},
        {"-2147483648.5000001", std::nullopt},
        // Decided on the digits, never through a double.
        {"0.5000000000000001", 1},
        {"4.50000000000000000000000000001", 5},
        {"000000000000000000000000000123", 123},
        {"123456789012345678901234567890", std::nullopt},
        {"-00000000000000000000002147483648", -2147483647 - 1},
        // Everything else.
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {".5", std::nullopt},
        {"5.", std::nullopt},
        {"1e3", std::nullopt},
        {"1E3", std::nullopt},
        {"1,5", std::nullopt},
        {"1 000", std::nullopt},
        {"- 1", std::nullopt},
        {"+-1", std::nullopt},
        {"&H10", std::nullopt},
        {"0x10", std::nullopt},
        {"\t1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"\xd9\xa1", std::nullopt},  // an Arabic-Indic one
    };
    for (const Case& c : cases) {
        // The text is quoted so that a failing case shows its leading and trailing spaces.
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(DecimalValue(c.text), c.value);
    }
}

// BlockNumber takes hex digits in either case and nothing else: no space, sign or prefix. The
// cases show every value past FF reading as 0x100, "103" and a 24-digit text alike, so no length
// overflows.
TEST(ValueText, BlockTextsReadAsHexNumbers)
{
    const std::vector<std::pair<std::string, std::optional<unsigned>>> cases{
        {"00", 0u},     {"5", 5u},      {"0a", 10u},    {"0F", 15u},
        {"64", 100u},   {"FF", 255u},   {"0003", 3u},   {"100", 0x100u},
        {"103", 0x100u}, {"FFFFFFFFFFFFFFFFFFFFFFFF", 0x100u},
        {"", std::nullopt},    {" 1", std::nullopt},   {"1 ", std::nullopt},
        {"-1", std::nullopt},  {"+1", std::nullopt},   {"&H1", std::nullopt},
        {"0x1", std::nullopt}, {"G", std::nullopt},
    };
    for (const auto& [text, number] : cases) {
        SCOPED_TRACE("\"" + text + "\"");
        EXPECT_EQ(BlockNumber(text), number);
    }
}

TEST(ValueText, BitAndHexTexts)
{
    // Hex writes upper-case digits without padding.
    EXPECT_EQ(Hex(0), "0");
    EXPECT_EQ(Hex(0x64), "64");
    EXPECT_EQ(Hex(0xFFFFFFFF), "FFFFFFFF");

    EXPECT_EQ(Double8Type(""), "");
    // Double8Type pads to a whole number of eight-digit groups, so the nine digits of "123456789"
    // become sixteen.
    EXPECT_EQ(Double8Type("64"), "00000064");
    EXPECT_EQ(Double8Type("FFFFFFFF"), "FFFFFFFF");
    EXPECT_EQ(Double8Type("123456789"), "0000000123456789");

    // Bin_to_Not swaps 0 and 1 and drops any other character, so "01x 1" gives "100".
    EXPECT_EQ(Bin_to_Not("0110"), "1001");
    EXPECT_EQ(Bin_to_Not("01x 1"), "100");

    // Bin_to_hex reads groups of four from the left. In "0000012011111010" the groups are 0000,
    // 0120, 1111 and 1010; the second is skipped, which gives "0FA".
    EXPECT_EQ(Bin_to_hex("00001111"), "0F");
    EXPECT_EQ(Bin_to_hex("1010011"), "A");        // the short group gives nothing
    EXPECT_EQ(Bin_to_hex("0000012011111010"), "0FA");  // nor does a group that is not bits
    EXPECT_EQ(Bin_to_hex(""), "");

    // ComplementHex takes each byte from 255, so 0x64 becomes 0x9B.
    EXPECT_EQ(ComplementHex("64"), "9B");
    EXPECT_EQ(ComplementHex("00000064"), "FFFFFF9B");
    for (unsigned byte = 0; byte < 256; ++byte)
        ASSERT_EQ(complementByte(static_cast<std::uint8_t>(byte)), 255 - byte) << byte;
}

// The 16 bytes are the value little-endian, its complement, the value again, then the address, its
// complement, the address and its complement. Sector 2, block 01 gives address 2*4+1 = 9, which is
// written as 09 F6 09 F6.
TEST(ValueBlock, HoldsTheValueThriceAndTheAddressFourTimes)
{
    // Sector 2, block "01", the value 100.
    const ValueBlock block{100, ValueBlockAddress(2, "01")};
    const RfBlockData expected{0x64, 0x00, 0x00, 0x00, 0x9B, 0xFF, 0xFF, 0xFF,
                               0x64, 0x00, 0x00, 0x00, 0x09, 0xF6, 0x09, 0xF6};
    EXPECT_EQ(block.bytes(), expected);

    const RfBlockData minusOne{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00,
                               0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF};
    EXPECT_EQ((ValueBlock{-1, 0}.bytes()), minusOne);
    // INT32_MIN little-endian is 00 00 00 80.
    EXPECT_EQ(valueBytes(-2147483647 - 1), (ValueBytes{0x00, 0x00, 0x00, 0x80}));
    // 0x12345678 is stored as 78 56 34 12, and each byte is complemented to give 87 A9 CB ED.
    EXPECT_EQ(complementBytes(0x12345678), (ValueBytes{0x87, 0xA9, 0xCB, 0xED}));
}

// Below sector 32 the address is sector*4+block, so 15 with "0F" gives 60+15 = 75. From sector 32
// on it is 128+(sector-32)*16+block, so 39 with "0F" gives 128+112+15 = 255. Sector 40 throws.
// Only the block texts "00" to "0F" in this form count: lower-case "0a", "10" or "5" all give 0.
TEST(ValueBlock, AddressComesFromTheSectorAndTheTwoDigitBlockTextsOnly)
{
    struct Case {
        int sector;
        std::string blockText;
        int address;  // -1: DataFailure
    };
    const std::vector<Case> cases{
        {2, "01", 9},     {0, "00", 0},     {15, "02", 62},   {15, "0F", 75},
        {31, "0F", 139},  {32, "00", 128},  {33, "0F", 159},  {39, "0F", 255},
        {40, "00", -1},
        // Any other text leaves the address at 0, whatever the sector.
        {2, "5", 0},      {2, "64", 0},     {2, "0a", 0},     {2, "10", 0},
        {2, "005", 0},    {2, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sector) + " \"" + c.blockText + "\"");
        if (c.address < 0)
            EXPECT_THROW(ValueBlockAddress(c.sector, c.blockText), DataFailure);
        else
            EXPECT_EQ(ValueBlockAddress(c.sector, c.blockText), c.address);
    }
}

// The second four bytes must be the complement of the first four. A single wrong bit in FE fails,
// and so does an uncomplemented copy; the third copy is not read.
TEST(ValueBlock, ReadBackChecksOnlyTheComplementCopy)
{
    EXPECT_TRUE(ValueCheckPasses({0x64, 0x00, 0x00, 0x00, 0x9B, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(ValueCheckPasses({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_FALSE(ValueCheckPasses({0x64, 0x00, 0x00, 0x00, 0x9B, 0xFF, 0xFF, 0xFE}));
    EXPECT_FALSE(ValueCheckPasses({0x64, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00}));

    // The four bytes are read little-endian as unsigned, so FF FF FF FF shows 4294967295 rather
    // than -1. The hex view is padded to eight digits.
    EXPECT_EQ(valueViews({0x64, 0x00, 0x00, 0x00}), (ValueViews{"100", "00000064"}));
    EXPECT_EQ(valueViews({0xFF, 0xFF, 0xFF, 0xFF}), (ValueViews{"4294967295", "FFFFFFFF"}));
    EXPECT_EQ(valueViews({0x00, 0x00, 0x00, 0x80}), (ValueViews{"2147483648", "80000000"}));
    EXPECT_EQ(valueViews({0x00, 0x00, 0x00, 0x00}), (ValueViews{"0", "00000000"}));
}

}  // namespace
}  // namespace mrd
