#pragma once

#include "link/FrameExchange.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace mrd {

// Resets the reader without moving a card and looks in its reply for the number of the model
// `typeLabel` names. When the reply is long enough to carry it, `applyStates(model, found)` sets
// the window's states for the model (the model's index in SeriesList); then a found number is
// recorded in `DetectedModel`, and a missing one is told to the operator. Adds no line end to the
// trace and leaves its caret alone.
void CheckUnitModel(LinkContext& link, std::string_view typeLabel, std::string& DetectedModel,
                    const std::function<void(std::size_t model, bool found)>& applyStates);

}  // namespace mrd
