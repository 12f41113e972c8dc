// The counters' rate text: the full decimal text of a double, never an exponent.
#include "link/RateText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace mrd {
namespace {

TEST(RateText, ErrorRatesShowUpToFifteenSignificantDigits)
{
    struct Case {
        std::uint64_t errors, reads;
        std::string text;
    };
    // errorRateText is errors over reads as a percentage: 1/3 gives 33.3333333333333, and 2/3
    // rounds its fifteenth digit up to 7. No reads gives "0". One error in 2^64−1 reads (about
    // 5.42e-18 percent) stays in plain digits.
    const std::vector<Case> cases{
        {1, 3, "33.3333333333333"},
        {2, 3, "66.6666666666667"},
        {1, 2, "50"},
        {0, 5, "0"},
        {1, 1, "100"},
        {1, 7, "14.2857142857143"},
        {1, 8, "12.5"},
        {1, 10000000, "0.00001"},
        {1, std::numeric_limits<std::uint64_t>::max(), "0.00000000000000000542101086242752"},
        {0, 0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorRateText(c.errors, c.reads), c.text) << c.errors << "/" << c.reads;
}

TEST(RateText, DecimalTextKeepsLargeNumbersWhole)
{
    // Digits past the fifteenth significant one become zeros, so 123456789012345678 shows as
    // 123456789012346000. 99.99999999999999 rounds to 100, and infinity gives "0".
    EXPECT_EQ(decimalText(1e20), "100000000000000000000");
    EXPECT_EQ(decimalText(123456789012345678.0), "123456789012346000");
    EXPECT_EQ(decimalText(99.99999999999999), "100");
    EXPECT_EQ(decimalText(std::numeric_limits<double>::infinity()), "0");
}

}  // namespace
}  // namespace mrd
