#pragma once

#include "dispenser/Mrd762Status.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mrd::test {

// Stands in for the MRD-762 page under the status decoding: records what the decoding asks of it.
class RecordingControls762 final : public Mrd762Controls {
public:
    void disableCommandButtons() override { ++disables; }
    void Autostop762_Click() override
    {
        ++stops;
        if (onStop)
            onStop();
    }
    void armStepTimer(StepTimer762 timer) override { armed.push_back(timer); }
    std::optional<std::string> quantitySetting() override { return quantity; }
    void showStatus() override { ++shows; }

    int disables = 0;
    int stops = 0;
    int shows = 0;
    std::vector<StepTimer762> armed;
    std::optional<std::string> quantity;  // "Q'ty Setting" unticked
    std::function<void()> onStop;
};

}  // namespace mrd::test
