/*
 * Table tests for the hex text helpers. DoubleType pads short text to two characters, and
 * ASCII_to_bin turns hex digits into four-bit groups. HEXtoDEC turns hex text of either case into
 * a double, or throws DataFailure. Each failing case prints its input in quotes, so empty and
 * blank inputs stay visible.
 */
#include "link/HexText.h"

#include "link/ReplyFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mrd {
namespace {

struct TextCase {
    std::string in;
    std::string out;
};

TEST(HexTextTest, DoubleTypePadsOneByteText) {
    // Empty text gives "00" and one character of any kind gets a leading '0'. Two characters stay
    // as they are, and three or more give empty text.
    const std::vector<TextCase> cases{
        {"", "00"},   {"7", "07"},  {"G", "0G"},  {" ", "0 "},
        {"1F", "1F"}, {"zz", "zz"}, {"ABC", ""},  {"0000", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(DoubleType(c.in), c.out) << '"' << c.in << '"';
}

TEST(HexTextTest, AsciiToBinTurnsUpperCaseDigitsIntoBitGroups) {
    // Only upper-case hex digits produce bits. The 'a' in "a1" and the space in "3 C" are skipped,
    // so a text with no such digit gives empty text.
    const std::vector<TextCase> cases{
        {"", ""},
        {"1F", "00011111"},
        {"a1", "0001"},
        {"3 C", "00111100"},
        {"0123456789ABCDEF",
         "0000000100100011010001010110011110001001101010111100110111101111"},
        {"abcdefG-", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(ASCII_to_bin(c.in), c.out) << '"' << c.in << '"';
}

TEST(HexTextTest, AsciiToBinHasNoLengthLimit) {
    EXPECT_EQ(ASCII_to_bin(std::string(40000, 'F')), std::string(160000, '1'));
}

TEST(HexTextTest, HexToDecReadsBothCases) {
    // The last two values need more than 32 bits: 16^13 is 2^52, which a double still holds
    // exactly.
    const std::vector<std::pair<std::string, double>> cases{
        {"", 0},
        {"0", 0},
        {"1F", 31},
        {"ff", 255},
        {"aB", 171},
        {"0010", 16},
        {"FFFFFFFF", 4294967295.0},
        {"10000000000000", 4503599627370496.0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(HEXtoDEC(text), value) << '"' << text << '"';
}

TEST(HexTextTest, HexToDecRejectsAnyOtherCharacter) {
    for (const char* text : {"1G", "G", "g", " 1", "1 ", "-1", "0x1F", "1.5"})
        EXPECT_THROW(HEXtoDEC(text), DataFailure) << '"' << text << '"';
}

}  // namespace
}  // namespace mrd
