#pragma once

#include <string>
#include <string_view>

namespace mrd {

// The text of one hex byte padded to two characters: "" -> "00", "7" -> "07", two characters
// unchanged, three or more -> "". The characters are not examined.
std::string DoubleType(std::string_view text);

// Hex digits "0"-"9", "A"-"F" as bit text, four bits each, most significant first; every other
// character (lower-case letters included) adds nothing.
std::string ASCII_to_bin(std::string_view text);

// The value of a hex text ("0"-"9", "A"-"F", "a"-"f"; "" is 0). Throws DataFailure on any other
// character.
double HEXtoDEC(std::string_view text);

}  // namespace mrd
