/*
 * Pins the exact icon, title and text of each message box the link shows. These are the fixed
 * caution boxes with their lower-case wording for card windows, the three refusal texts, and
 * ReplyErrorBox's map from a device error code to a box or to none.
 */
#include "link/MessageBoxes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mrd {
namespace {

TEST(MessageBoxesTest, FixedBoxes) {
    struct Case {
        const char* name;
        // actual comes from the function under test, while expected is spelled out in full. Any
        // change of wording, capitals or "\r\n" breaks fails the case.
        Box actual;
        Box expected;
    };
    const std::vector<Case> cases{
        {"communication error", CommErrorBox(),
         {BoxIcon::Exclamation, "Caution",
          "Communication Error\r\nPossible Causes:\r\n1)Communication Setup Error\r\n"
          "2)Wrong Model Selected\r\n3)No connected\r\n4)No Power On Unit"}},
        {"communication error, card windows' wording", CommErrorBoxLowerCase(),
         {BoxIcon::Exclamation, "Caution",
          "Communication Error\r\nPossible causes:\r\n1)Communication setup error\r\n"
          "2)Wrong model selected\r\n3)No connected\r\n4)No power on unit"}},
        {"data error", DataErrorBox(),
         {BoxIcon::Exclamation, "Caution", "Error:Please Check The Data Effective"}},
        {"data error, card windows' wording", DataErrorBoxLowerCase(),
         {BoxIcon::Exclamation, "Caution", "Error:Please check the data effective"}},
        {"check byte mismatch", BccErrorBox(), {BoxIcon::Exclamation, "Caution", "BCC ERROR"}},
        {"refusal", CautionBox(kPortSetupFirst),
         {BoxIcon::Exclamation, "Caution", "Comm. Port Setup First"}},
        {"question", CautionQuestion("Sure?"), {BoxIcon::Question, "Caution", "Sure?"}},
        {"outcome", ResultBox("Set Baud Rate", "Reader Baud Rate Setup Success"),
         {BoxIcon::Information, "Set Baud Rate", "Reader Baud Rate Setup Success"}},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case name, so a failing comparison says which box it was.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(MessageBoxesTest, RefusalTexts) {
    // These are plain text, used as the body of CautionBox, as the refusal case above shows.
    EXPECT_EQ(kChooseModelFirst, "Please Choose the Model First");
    EXPECT_EQ(kPortSetupFirst, "Comm. Port Setup First");
    EXPECT_EQ(kChooseProperModel, "Please Choose the Proper Model");
}

TEST(ReplyErrorBoxTest, DeviceErrorTable) {
    // Codes 0 to 7 give Information boxes titled "Error", with two exceptions. Code 3 gives none,
    // and code 5 uses the power-supply message as its title and lists causes in its text.
    const std::vector<std::pair<std::uint8_t, std::optional<Box>>> cases{
        {0, Box{BoxIcon::Information, "Error", "Undefined Command"}},
        {1, Box{BoxIcon::Information, "Error", "Parameter Wrong"}},
        {2, Box{BoxIcon::Information, "Error", "Command Can Not Be Executed"}},
        {3, std::nullopt},
        {4, Box{BoxIcon::Information, "Error", "Command Data Wrong"}},
        {5, Box{BoxIcon::Information, "The input power supply is not in the operation range",
                "Possible Causes\r\n"
                "1>The input power supply is too high(>15V)\r\n"
                "2>The input power supply is too low(<10.5V)\r\n"
                "3>The output power is not enough"}},
        {6, Box{BoxIcon::Information, "Error", "Not Standard Length Card Inside"}},
        {7, Box{BoxIcon::Information, "Error", "Power-off Protection Status"}},
        {8, std::nullopt},
        // The character '1', not the code 1: codes are raw byte values.
        {0x31, std::nullopt},
        {255, std::nullopt},
    };
    // int(code) prints the number; a uint8_t would stream as a character.
    for (const auto& [code, expected] : cases) EXPECT_EQ(ReplyErrorBox(code), expected) << int(code);
}

TEST(ReplyErrorBoxTest, NoCodeFromEightUpShowsABox) {
    // The counter is an int because a uint8_t counter would wrap from 255 to 0 and the loop would
    // never end.
    for (int code = 8; code <= 255; ++code)
        EXPECT_FALSE(ReplyErrorBox(static_cast<std::uint8_t>(code)).has_value()) << code;
}

}  // namespace
}  // namespace mrd
