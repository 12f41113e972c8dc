/*
 * Checks that parsePortSettings reads baud, a lower-case parity letter, data bits and stop bits
 * from text such as "9600n81". Any text that strays from that form gives nullopt.
 */
#include "link/PortSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mrd {
namespace {

TEST(PortSettings, ParsesTheSettingsText)
{
    EXPECT_EQ(parsePortSettings("9600n81"), (PortSettings{9600, 'n', 8, 1}));
    EXPECT_EQ(parsePortSettings("38400e72"), (PortSettings{38400, 'e', 7, 2}));
    EXPECT_EQ(parsePortSettings("1200o81"), (PortSettings{1200, 'o', 8, 1}));
}

TEST(PortSettings, RefusesAnythingElse)
{
    // Covers upper-case parity, 9 data bits, 3 stop bits and a leading zero. Also covers spaces, a
    // sign, a missing stop digit and the eight-digit baud 12345678.
    const std::vector<std::string> bad{
        "",         "n81",       "9600",     "9600N81", "9600n91", "9600n83", "9600x81",
        "09600n81", " 9600n81",  "9600n81 ", "9600 n81", "-9600n81", "96a0n81", "9600n8",
        "12345678n81",
    };
    for (const std::string& text : bad)
        EXPECT_EQ(parsePortSettings(text), std::nullopt) << text;
}

}  // namespace
}  // namespace mrd
