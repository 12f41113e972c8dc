#include "rf/ValueText.h"

#include "link/HexText.h"
#include "link/ReplyFrame.h"

#include <algorithm>

namespace mrd {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr std::size_t kGroup = 4;

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDecimalDigits(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, isDecimalDigit);
}

std::string_view trimmedOfBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Whether the digits after the point take the whole number up: above one half always, at one
// half exactly only from an odd number.
bool roundsUp(std::string_view fraction, bool odd)
{
    if (fraction.empty() || fraction.front() < '5')
        return false;
    if (fraction.front() > '5')
        return true;
    const bool moreThanHalf = fraction.substr(1).find_first_not_of('0') != std::string_view::npos;
    return moreThanHalf || odd;
}

}  // namespace

std::string Hex(std::uint32_t value)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[value & 0x0F]);
        value >>= 4;
    } while (value != 0);
    return digits;
}

std::string Double8Type(std::string_view text)
{
    constexpr std::size_t kWidth = 8;
    const std::size_t short_ = (kWidth - text.size() % kWidth) % kWidth;
    return std::string(short_, '0') + std::string(text);
}

std::string Bin_to_Not(std::string_view bits)
{
    std::string inverted;
    for (char c : bits) {
        if (c == '0')
            inverted += '1';
        else if (c == '1')
            inverted += '0';
    }
    return inverted;
}

std::string Bin_to_hex(std::string_view bits)
{
    std::string hex;
    for (std::size_t at = 0; at + kGroup <= bits.size(); at += kGroup) {
        const std::string_view group = bits.substr(at, kGroup);
        if (group.find_first_not_of("01") != std::string_view::npos)
            continue;
        unsigned digit = 0;
        for (char c : group)
            digit = digit * 2 + static_cast<unsigned>(c - '0');
        hex += kDigits[digit];
    }
    return hex;
}

std::string ComplementHex(std::string_view hex)
{
    return Bin_to_hex(Bin_to_Not(ASCII_to_bin(hex)));
}

std::optional<std::int32_t> DecimalValue(std::string_view text)
{
    std::string_view number = trimmedOfBlanks(text);
    bool negative = false;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    std::string_view whole = number;
    std::string_view fraction;
    if (const auto point = number.find('.'); point != std::string_view::npos) {
        whole = number.substr(0, point);
        fraction = number.substr(point + 1);
        if (!allDecimalDigits(fraction))
            return std::nullopt;
    }
    if (!allDecimalDigits(whole))
        return std::nullopt;

    // Ten digits hold every value in range; leading zeros count for nothing.
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() > 10)
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (char c : whole)
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (roundsUp(fraction, magnitude % 2 == 1))
        ++magnitude;

    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    if (magnitude > limit)
        return std::nullopt;
    const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -signedMagnitude : signedMagnitude);
}

std::optional<unsigned> BlockNumber(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    try {
        // However long the text, the value only has to tell the bytes from what lies above them.
        const double value = HEXtoDEC(text);
        return value > 0xFF ? kBlockNumberAboveByte : static_cast<unsigned>(value);
    } catch (const DataFailure&) {
        return std::nullopt;
    }
}

}  // namespace mrd
