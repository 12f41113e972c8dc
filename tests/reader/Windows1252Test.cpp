// The readers' code page: bytes shown as characters, typed characters sent as bytes.
#include "reader/Windows1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mrd {
namespace {

TEST(Windows1252, EveryByteIsOneCharacterAndComesBackUnchanged)
{
    for (int b = 0; b < 256; ++b) {
        const Bytes byte{static_cast<std::uint8_t>(b)};
        EXPECT_EQ(utf8ToWindows1252(windows1252ToUtf8(byte)), byte) << b;
    }
}

TEST(Windows1252, BytesBecomeTheirCharacters)
{
    struct Case {
        Bytes bytes;
        std::string text;
    };
    const std::vector<Case> cases{
        {{'A', ' ', 0x00}, std::string("A \0", 3)},
        {{0x80, 0x9F}, "\xE2\x82\xAC\xC5\xB8"},  // euro sign, Y with diaeresis
        {{0xE9, 0xFF}, "\xC3\xA9\xC3\xBF"},
        {{0x81}, "\xC2\x81"},  // undefined in the code page: the control character of its value
    };
    for (const Case& c : cases)
        EXPECT_EQ(windows1252ToUtf8(c.bytes), c.text) << c.text;
}

TEST(Windows1252, TextWithoutAByteForEachCharacterIsRefused)
{
    struct Case {
        const char* what;
        std::string text;
        std::optional<Bytes> bytes;
    };
    const std::vector<Case> cases{
        {"plain", "SN-01", Bytes{'S', 'N', '-', '0', '1'}},
        {"accented and euro", "\xC3\xBC\xE2\x82\xAC", Bytes{0xFC, 0x80}},
        {"empty", "", Bytes{}},
        {"greek omega", "\xCE\xA9", std::nullopt},
        {"C1 control the code page maps elsewhere", "\xC2\x80", std::nullopt},
        {"emoji", "\xF0\x9F\x98\x80", std::nullopt},
        {"cut sequence", "A\xC3", std::nullopt},
        {"overlong slash", "\xC0\xAF", std::nullopt},
        {"stray continuation", "\x80", std::nullopt},
        {"surrogate", "\xED\xA0\x80", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8ToWindows1252(c.text), c.bytes) << c.what;
}

}  // namespace
}  // namespace mrd
