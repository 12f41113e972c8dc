#include "link/HexText.h"

#include "link/ReplyFrame.h"

#include <array>
#include <optional>

namespace mrd {

namespace {

std::optional<int> upperHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

}  // namespace

std::string DoubleType(std::string_view text) {
    switch (text.size()) {
    case 0:
        return "00";
    case 1:
        return std::string("0") + text[0];
    case 2:
        return std::string(text);
    default:
        // Too long to be one byte: the caller gets nothing rather than a truncated guess.
        return {};
    }
}

std::string ASCII_to_bin(std::string_view text) {
    static constexpr std::array<const char*, 16> kGroups{
        "0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
        "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111"};
    std::string bits;
    bits.reserve(text.size() * 4);
    for (char c : text) {
        if (auto digit = upperHexDigit(c)) bits += kGroups[static_cast<std::size_t>(*digit)];
    }
    return bits;
}

double HEXtoDEC(std::string_view text) {
    double value = 0;
    for (char c : text) {
        int digit;
        if (auto upper = upperHexDigit(c)) {
            digit = *upper;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            throw DataFailure("not a hex digit: '" + std::string(1, c) + "'");
        }
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace mrd
