#include "dispenser/LeadingNumber.h"

#include <charconv>

namespace mrd {

namespace {

constexpr std::string_view kBlanks = " \t";

struct Number {
    double value;
    std::size_t end;  // where the number's text ends
};

// The number at the start of `text` after blanks, if one starts there.
std::optional<Number> numberAtStart(std::string_view text)
{
    std::size_t at = text.find_first_not_of(kBlanks);
    if (at == std::string_view::npos)
        return std::nullopt;
    bool negative = false;
    if (text[at] == '+' || text[at] == '-') {
        negative = text[at] == '-';
        ++at;
    }
    // from_chars would also take "inf" and "nan", which are no quantity.
    if (at >= text.size() || !(text[at] == '.' || (text[at] >= '0' && text[at] <= '9')))
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc())
        return std::nullopt;
    return Number{negative ? -value : value, static_cast<std::size_t>(end - text.data())};
}

}  // namespace

double leadingNumber(std::string_view text)
{
    const auto number = numberAtStart(text);
    return number ? number->value : 0.0;
}

std::optional<double> wholeNumber(std::string_view text)
{
    const auto number = numberAtStart(text);
    if (!number || text.find_first_not_of(kBlanks, number->end) != std::string_view::npos)
        return std::nullopt;
    return number->value;
}

}  // namespace mrd
