#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace mrd {

// The five reader models as the model dialog lists them; every per-model table below is indexed
// the same way.
inline constexpr std::array<std::string_view, 5> SeriesList{"MRD-925", "MRD-617", "MRD-743/745",
                                                            "MRD-852", "MRD-954"};

// The model's index in SeriesList, or nullopt for a text that names none.
std::optional<std::size_t> modelIndex(std::string_view typeLabel);

// The description lines the model dialog shows for each model.
const std::array<std::vector<std::string_view>, 5>& modelDescriptions();

enum class ControlProperty {
    Caption,        // text
    CurrentTab,     // index of the tab to bring forward
    Enabled,        // on/off
    Visible,        // shown/hidden
    TrackBackground // on: the track boxes take the title-bar text colour as background
};

// One cell of a state table: nothing (the control is left as it is), on/off, a tab or a caption.
using StateCell = std::variant<std::monostate, bool, int, std::string_view>;

// One property of one or more controls of the reader window, per model.
struct ControlStateRow {
    std::vector<std::string_view> controls;  // object names
    ControlProperty property;
    std::array<StateCell, 5> cells;
};

// What choosing a model in the model dialog sets on the reader window.
const std::vector<ControlStateRow>& ModelControlStates();

// What the model check after port setup looks for per model, and what it records when found.
struct ModelCheckEntry {
    std::string_view number;    // searched for in the reader's reset reply
    std::string_view detected;  // DetectedModel when found
    bool cmdRVelueOffWhenFound;
};
const std::array<ModelCheckEntry, 5>& modelCheckEntries();

// The states the model check sets per model, found or not.
const std::vector<ControlStateRow>& ModelCheckStates();

}  // namespace mrd
