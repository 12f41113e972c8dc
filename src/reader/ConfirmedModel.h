#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace mrd {

// The model the operator chose in `typeLabel` when the model check after port setup confirmed
// that very model in `detectedModel`: its index in SeriesList. nullopt when the two do not name
// the same model, or when no model was confirmed yet. The MRD-743/745 is confirmed as "MRD-745".
std::optional<std::size_t> confirmedModel(std::string_view typeLabel,
                                          std::string_view detectedModel);

}  // namespace mrd
