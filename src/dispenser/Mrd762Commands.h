#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace mrd {

// Where "Dispense(FC)" sends the card: the digit after "FC", and the place the drawing expects
// the card at (CardTarget762).
struct FcPosition {
    char digit;
    int target;
};

// The entries of the list "MRD762FcAdd", in list order.
inline constexpr std::array<std::string_view, 7> kFcPositionTexts762{
    "Stop at Sensor 3", "Stop at Sensor 2", "Leave Sensor 3", "Leave Sensor 2",
    "Stop at Sensor 1", "To the Door",      "Out"};

// The position named by the exact text of "MRD762FcAdd"; nullopt for any other text.
std::optional<FcPosition> fcPosition762(std::string_view text);

// The speeds a dispenser can be set to, in the order of the speed lists of both dispensers; each
// is told to the unit as its index digit, '0' to '5'.
inline constexpr std::array<std::string_view, 6> kDispenserSpeeds{"1200",  "2400",  "4800",
                                                                  "9600", "19200", "38400"};

// The digit of the speed named by the exact text; nullopt for any other text.
std::optional<char> speedDigit(std::string_view text);

// "CS" and the speed's digit, for the exact text of "cmbBaut762"; nullopt for any other text.
std::optional<std::string> speedCommand762(std::string_view text);

// Where "Dispense(DC)" and the hidden "Dispense Card to door" (FC0) send the card.
inline constexpr int kDoorTarget762 = 5;
inline constexpr int kOutTarget762 = 6;

}  // namespace mrd
