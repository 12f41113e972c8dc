#include "reader/ConfirmedModel.h"

#include "shell/ModelControlStates.h"

namespace mrd {

std::optional<std::size_t> confirmedModel(std::string_view typeLabel,
                                          std::string_view detectedModel)
{
    const auto model = modelIndex(typeLabel);
    if (!model || modelCheckEntries()[*model].detected != detectedModel)
        return std::nullopt;
    return model;
}

}  // namespace mrd
