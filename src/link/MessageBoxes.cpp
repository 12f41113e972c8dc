#include "link/MessageBoxes.h"

#include <array>

namespace mrd {

namespace {

constexpr std::string_view kCautionTitle = "Caution";

struct ReplyErrorRow {
    std::uint8_t code;
    std::string_view title;
    std::string_view text;
};

// Codes missing here (3, and everything from 8 up) are ones the reader reports without the
// program saying anything about them.
constexpr std::array<ReplyErrorRow, 7> kReplyErrors{{
    {0, "Error", "Undefined Command"},
    {1, "Error", "Parameter Wrong"},
    {2, "Error", "Command Can Not Be Executed"},
    {4, "Error", "Command Data Wrong"},
    {5, "The input power supply is not in the operation range",
     "Possible Causes\r\n"
     "1>The input power supply is too high(>15V)\r\n"
     "2>The input power supply is too low(<10.5V)\r\n"
     "3>The output power is not enough"},
    {6, "Error", "Not Standard Length Card Inside"},
    {7, "Error", "Power-off Protection Status"},
}};

}  // namespace

Box CautionBox(std::string_view text) {
    return {BoxIcon::Exclamation, std::string(kCautionTitle), std::string(text)};
}

Box CautionQuestion(std::string_view text) {
    return {BoxIcon::Question, std::string(kCautionTitle), std::string(text)};
}

Box CommErrorBox() {
    return CautionBox(
        "Communication Error\r\n"
        "Possible Causes:\r\n"
        "1)Communication Setup Error\r\n"
        "2)Wrong Model Selected\r\n"
        "3)No connected\r\n"
        "4)No Power On Unit");
}

Box CommErrorBoxLowerCase() {
    return CautionBox(
        "Communication Error\r\n"
        "Possible causes:\r\n"
        "1)Communication setup error\r\n"
        "2)Wrong model selected\r\n"
        "3)No connected\r\n"
        "4)No power on unit");
}

Box DataErrorBox() { return CautionBox("Error:Please Check The Data Effective"); }

Box DataErrorBoxLowerCase() { return CautionBox("Error:Please check the data effective"); }

Box BccErrorBox() { return CautionBox("BCC ERROR"); }

Box ResultBox(std::string_view title, std::string_view text) {
    return {BoxIcon::Information, std::string(title), std::string(text)};
}

std::optional<Box> ReplyErrorBox(std::uint8_t code) {
    for (const ReplyErrorRow& row : kReplyErrors) {
        if (row.code == code) return ResultBox(row.title, row.text);
    }
    return std::nullopt;
}

}  // namespace mrd
