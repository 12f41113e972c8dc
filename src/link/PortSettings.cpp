#include "link/PortSettings.h"

#include <charconv>

namespace mrd {

std::optional<PortSettings> parsePortSettings(std::string_view text)
{
    // The last three characters are parity, data bits and stop bits; the rest is the baud rate.
    if (text.size() < 4)
        return std::nullopt;
    const std::string_view baudText = text.substr(0, text.size() - 3);
    const char parity = text[text.size() - 3];
    const char dataBits = text[text.size() - 2];
    const char stopBits = text[text.size() - 1];

    if (baudText.size() > 7 || baudText.front() == '0')
        return std::nullopt;
    for (char c : baudText)
        if (c < '0' || c > '9')
            return std::nullopt;
    int baud = 0;
    std::from_chars(baudText.data(), baudText.data() + baudText.size(), baud);

    if (parity != 'n' && parity != 'e' && parity != 'o')
        return std::nullopt;
    if (dataBits != '7' && dataBits != '8')
        return std::nullopt;
    if (stopBits != '1' && stopBits != '2')
        return std::nullopt;
    return PortSettings{baud, parity, dataBits - '0', stopBits - '0'};
}

}  // namespace mrd
