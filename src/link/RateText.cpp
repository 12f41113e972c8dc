#include "link/RateText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mrd {

std::string decimalText(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return "0";

    // Rounded to 15 significant digits once, by the C library: "d.dddddddddddddde±x".
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(value));
    std::string digits;
    const char* p = scientific;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    const long exponent = std::strtol(p + 1, nullptr, 10);

    // The digits placed around the decimal point, the point moved by the exponent.
    std::string whole;
    std::string fraction;
    if (exponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        if (wholeDigits >= digits.size()) {
            whole = digits + std::string(wholeDigits - digits.size(), '0');
        } else {
            whole = digits.substr(0, wholeDigits);
            fraction = digits.substr(wholeDigits);
        }
    } else {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();

    std::string text = value < 0 ? "-" : "";
    text += whole;
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}

std::string errorRateText(std::uint64_t errors, std::uint64_t reads)
{
    if (reads == 0)
        return "0";
    return decimalText(static_cast<double>(errors) / static_cast<double>(reads) * 10000 / 100);
}

}  // namespace mrd
