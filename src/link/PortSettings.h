#pragma once

#include <optional>
#include <string_view>

namespace mrd {

// A settings text such as "9600n81" or "38400e72": baud digits, parity letter, data bits,
// stop bits, with nothing between them.
struct PortSettings {
    int baud = 9600;
    char parity = 'n';  // 'n', 'e' or 'o'
    int dataBits = 8;   // 7 or 8
    int stopBits = 1;   // 1 or 2

    bool operator==(const PortSettings&) const = default;
};

// nullopt for any text that is not exactly that form (no blanks, no leading zero, no upper case).
std::optional<PortSettings> parsePortSettings(std::string_view text);

}  // namespace mrd
