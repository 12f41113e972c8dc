#include "contact/HexTextByte.h"

#include "link/ReplyFrame.h"

#include <optional>
#include <string>

namespace mrd {

namespace {

std::optional<std::uint8_t> hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint8_t>(c - 'a' + 10);
    return std::nullopt;
}

}  // namespace

std::uint8_t HexTextByte(std::string_view text)
{
    if (text.empty() || text.size() > 2)
        throw DataFailure("not one byte of hex: \"" + std::string(text) + "\"");
    std::uint8_t value = 0;
    for (char c : text) {
        const std::optional<std::uint8_t> digit = hexDigit(c);
        if (!digit)
            throw DataFailure("not one byte of hex: \"" + std::string(text) + "\"");
        value = static_cast<std::uint8_t>(value * 16 + *digit);
    }
    return value;
}

}  // namespace mrd
