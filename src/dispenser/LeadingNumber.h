#pragma once

#include <string_view>

namespace mrd {

// The number a quantity box starts with, read the same on every machine whatever its locale:
// blanks skipped, an optional sign, digits with an optional "." and fraction and exponent; the
// rest of the text ignored. 0 for a text that does not start with a number ("", "abc", "inf").
double leadingNumber(std::string_view text);

}  // namespace mrd
