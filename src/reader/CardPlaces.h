#pragma once

#include <array>
#include <string_view>

namespace mrd {

// The six places along the MRD-852's card path where a card can be sent or stopped, from the
// front to the rear, as the move-card and stop-position dialogs offer them.
inline constexpr std::array<std::string_view, 6> kCardPlaces{
    "Stop at the front",
    "Stop at the front,hold the card",
    "Stop at the RF card operation position",
    "Stop at the IC card operation position",
    "Stop at the rear,hold the card",
    "Stop at the rear",
};

}  // namespace mrd
