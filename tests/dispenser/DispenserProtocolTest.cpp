// The MRD-762's frames, the texts its lists turn into commands, and how a quantity box is read.
#include "dispenser/DispenserFrame.h"
#include "dispenser/LeadingNumber.h"
#include "dispenser/Mrd762Commands.h"
#include "link/TraceLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mrd {
namespace {

TEST(DispenserFrame, CarriesTheTextBetweenStxAndEtxWithItsCheckByte)
{
    const std::vector<std::pair<std::string, Bytes>> cases{
        {"AP", {0x02, 0x41, 0x50, 0x03, 0x10}}, {"DC", {0x02, 0x44, 0x43, 0x03, 0x06}},
        {"RF", {0x02, 0x52, 0x46, 0x03, 0x15}}, {"CP", {0x02, 0x43, 0x50, 0x03, 0x12}},
        {"RS", {0x02, 0x52, 0x53, 0x03, 0x00}}, {"SI", {0x02, 0x53, 0x49, 0x03, 0x1B}},
        {"FC4", {0x02, 0x46, 0x43, 0x34, 0x03, 0x30}},
        {"CS3", {0x02, 0x43, 0x53, 0x33, 0x03, 0x22}},
        {"", {0x02, 0x03, 0x01}},
    };
    for (const auto& [text, bytes] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DispenserFrame(text).bytes(), bytes);
        EXPECT_EQ(Bcc762(text), bytes.back());
    }
}

TEST(DispenserFrame, ALongFrameWrapsItsSentLineAfterThe25thByte)
{
    const DispenserFrame frame(std::string(23, 'A'));  // 26 bytes with STX, ETX and check byte
    std::string expected = "SD: 02 ";
    for (int i = 0; i < 23; ++i)
        expected += "41 ";
    expected += "03 \r\n    " + TraceLine::hexByte(frame.checkByte()) + " \r\n";
    EXPECT_EQ(TraceLine::dispenserSend(frame.bytes()), expected);
}

TEST(Mrd762Commands, PositionsAndSpeedsByTheirExactTexts)
{
    const std::vector<std::tuple<std::string, char, int>> positions{
        {"Stop at Sensor 3", '1', 0}, {"Stop at Sensor 2", '6', 1}, {"Leave Sensor 3", '2', 2},
        {"Leave Sensor 2", '3', 3},   {"Stop at Sensor 1", '7', 4}, {"To the Door", '4', 5},
        {"Out", '0', 6}};
    ASSERT_EQ(kFcPositionTexts762.size(), positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto& [text, digit, target] = positions[i];
        EXPECT_EQ(kFcPositionTexts762[i], text);
        const auto position = fcPosition762(text);
        ASSERT_TRUE(position) << text;
        EXPECT_EQ(position->digit, digit) << text;
        EXPECT_EQ(position->target, target) << text;
    }
    for (const char* text : {"to the door", "To the Door ", "", "Door"})
        EXPECT_FALSE(fcPosition762(text)) << text;

    const std::vector<std::pair<std::string, std::string>> speeds{
        {"1200", "CS0"}, {"2400", "CS1"}, {"4800", "CS2"},
        {"9600", "CS3"}, {"19200", "CS4"}, {"38400", "CS5"}};
    for (const auto& [text, command] : speeds)
        EXPECT_EQ(speedCommand762(text), command) << text;
    for (const char* text : {"115200", "9600 ", "", "09600"})
        EXPECT_FALSE(speedCommand762(text)) << text;
}

TEST(LeadingNumber, ReadsTheNumberATextStartsWith)
{
    const std::vector<std::pair<std::string, double>> cases{
        {"35", 35},  {" 12", 12},   {"1.9", 1.9}, {"7abc", 7}, {"-1", -1}, {"+4", 4},
        {".5", 0.5}, {"1e2", 100},  {"", 0},      {"abc", 0},  {"inf", 0}, {"-", 0},
        {"  ", 0},   {"0x10", 0},   {"999", 999},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(text), value) << '"' << text << '"';
}

TEST(LeadingNumber, AWholeNumberIsAllTheTextHolds)
{
    for (const auto& [text, value] : std::vector<std::pair<std::string, double>>{
             {"35", 35}, {" 3 ", 3}, {"1.9", 1.9}, {"-1", -1}, {"0", 0}})
        EXPECT_EQ(wholeNumber(text), value) << '"' << text << '"';
    for (const char* text : {"", "  ", "abc", "3a", "nan", "1 2", "-"})
        EXPECT_FALSE(wholeNumber(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace mrd
