#pragma once

#include <cstdint>
#include <string>

namespace mrd {

// A number as a counter label shows it: at most 15 significant digits, no fixed number of places,
// no trailing zeros and never an exponent (1/3 * 100 -> "33.3333333333333", 50.0 -> "50",
// 1e-7 -> "0.0000001"). A value that is not finite has no such text: "0".
std::string decimalText(double value);

// An error rate in percent: errors / reads * 10000 / 100, worked out in double in that order, as
// decimalText. `reads` is at least 1 whenever a rate is shown; 0 gives "0".
std::string errorRateText(std::uint64_t errors, std::uint64_t reads);

}  // namespace mrd
