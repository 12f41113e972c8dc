#include "dispenser/LeadingNumber.h"

#include <charconv>

namespace mrd {

double leadingNumber(std::string_view text)
{
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string_view::npos)
        return 0.0;
    bool negative = false;
    if (text[at] == '+' || text[at] == '-') {
        negative = text[at] == '-';
        ++at;
    }
    // from_chars would also take "inf" and "nan", which are no quantity.
    if (at >= text.size() || !(text[at] == '.' || (text[at] >= '0' && text[at] <= '9')))
        return 0.0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc())
        return 0.0;
    return negative ? -value : value;
}

}  // namespace mrd
