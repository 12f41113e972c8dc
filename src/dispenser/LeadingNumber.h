#pragma once

#include <optional>
#include <string_view>

namespace mrd {

// The number a quantity box starts with, read the same on every machine whatever its locale:
// blanks skipped, an optional sign, digits with an optional "." and fraction and exponent; the
// rest of the text ignored. 0 for a text that does not start with a number ("", "abc", "inf").
double leadingNumber(std::string_view text);

// The same number when it is all the text holds, blanks around it aside; nullopt for any other
// text ("", "abc", "3a").
std::optional<double> wholeNumber(std::string_view text);

}  // namespace mrd
