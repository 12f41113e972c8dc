#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mrd {

enum class BoxIcon { None, Exclamation, Information, Question };

// One modal message box: an OK button, or OK and Cancel when it is asked as a question
// (Dialogs::askOkCancel). Line breaks in `text` are CR LF.
struct Box {
    BoxIcon icon = BoxIcon::None;
    std::string title;
    std::string text;

    bool operator==(const Box&) const = default;
};

// Refusals shown before anything is sent.
inline constexpr std::string_view kChooseModelFirst = "Please Choose the Model First";
inline constexpr std::string_view kPortSetupFirst = "Comm. Port Setup First";
inline constexpr std::string_view kChooseProperModel = "Please Choose the Proper Model";

// "Caution", exclamation icon: refusals, invalid settings, check-byte mismatch, failures.
Box CautionBox(std::string_view text);
// "Caution", question icon: asked with OK and Cancel before a step that cannot be undone.
Box CautionQuestion(std::string_view text);
// A communication failure: no answer, no ACK, no reply header in time.
Box CommErrorBox();
// The wording the CPU card and SAM windows use for the same box.
Box CommErrorBoxLowerCase();
// Any other failure trapped in a command handler.
Box DataErrorBox();
// The wording some commands of the CPU card and SAM windows use.
Box DataErrorBoxLowerCase();
// A reply whose check byte does not match, for the commands that report it.
Box BccErrorBox();
// The outcome the reader reported, under the operation's name.
Box ResultBox(std::string_view title, std::string_view text);
// The device error table: the box for the error code of a negative reply (a raw byte value, not
// a character), or nullopt for the codes that show no box (3, and 8 to 255).
std::optional<Box> ReplyErrorBox(std::uint8_t code);

}  // namespace mrd
