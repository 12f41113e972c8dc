#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace mrd {

// One box of the port setup dialog: its list, its start text, what each entry gives the settings
// text, and the caution shown for any other text.
struct PortBox {
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> entries;  // entry -> value
    std::string_view defaultText;
    std::string_view invalidText;
};

// Port, baud rate, parity, data bits, stop bits, in the order they are checked.
const std::array<PortBox, 5>& portBoxes();

struct PortChoice {
    int portNumber = 1;
    std::string settings;  // e.g. "9600n81"
};

// The choice the five texts make, or the index of the first box whose text is no entry of its
// list (exactly, case included).
std::variant<std::size_t, PortChoice> readPortChoice(const std::array<std::string, 5>& texts);

// The first box refused, with the caution its window shows for it.
struct PortRefusal {
    std::size_t box;
    std::string_view caution;
};

// The same for a window with its own cautions, one per box in box order.
std::variant<PortRefusal, PortChoice> readPortChoice(
    const std::array<std::string, 5>& texts, const std::array<std::string_view, 5>& cautions);

}  // namespace mrd
