/*
 * Lists the five port-setup boxes with their entries, start texts and cautions. readPortChoice
 * maps each box text to its value by exact comparison, box by box in that order. It stops at the
 * first box with no match and returns its index. The wrapper turns that index into the window's
 * own caution, or passes the choice through.
 */
#include "shell/PortChoice.h"

#include <optional>

namespace mrd {

const std::array<PortBox, 5>& portBoxes()
{
    static const std::array<PortBox, 5> boxes{{
        {"PortCombo",
         {{"COM1", "1"}, {"COM2", "2"}, {"COM3", "3"}, {"COM4", "4"},
          {"COM5", "5"}, {"COM6", "6"}, {"COM7", "7"}, {"COM8", "8"}},
         "COM1",
         "Comm Port Setup Invalid"},
        {"BaudCombo",
         {{"1200 bits/s", "1200"}, {"2400 bits/s", "2400"}, {"4800 bits/s", "4800"},
          {"9600 bits/s", "9600"}, {"19200 bits/s", "19200"}, {"38400 bits/s", "38400"}},
         "9600 bits/s",
         "Baud Rate Setup Invalid"},
        {"ParityCombo", {{"Odd", "o"}, {"Even", "e"}, {"None", "n"}}, "None",
         "Parity Setup Invalid"},
        {"DatabitCombo", {{"7 bits", "7"}, {"8 bits", "8"}}, "8 bits", "Data Bits Setup Invalid"},
        {"StopbitCombo", {{"1 bit", "1"}, {"2 bits", "2"}}, "1 bit", "Stop Bits Setup Invalid"},
    }};
    return boxes;
}

std::variant<std::size_t, PortChoice> readPortChoice(const std::array<std::string, 5>& texts)
{
    std::array<std::string_view, 5> values;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::optional<std::string_view> value;
        // Exact comparison, case included; "com1" matches nothing.
        for (const auto& [entry, given] : portBoxes()[i].entries)
            if (entry == texts[i])
                value = given;
        if (!value)
            return i;
        values[i] = *value;
    }
    PortChoice choice;
    // Only the first character is used; every port value is one digit, e.g. "COM3" gives 3.
    choice.portNumber = values[0][0] - '0';
    // For example, "9600 bits/s", "None", "8 bits" and "1 bit" give "9600n81".
    for (std::size_t i = 1; i < values.size(); ++i)
        choice.settings += values[i];
    return choice;
}

std::variant<PortRefusal, PortChoice> readPortChoice(
    const std::array<std::string, 5>& texts, const std::array<std::string_view, 5>& cautions)
{
    auto choice = readPortChoice(texts);
    // The index picks the caution at the same position.
    if (const auto* refused = std::get_if<std::size_t>(&choice))
        return PortRefusal{*refused, cautions[*refused]};
    return std::get<PortChoice>(std::move(choice));
}

}  // namespace mrd
