/*
 * Computes the MRD-762 error rates as text. The counters store a new rate only when there are
 * commands to divide by.
 */
#include "dispenser/Mrd762Counters.h"

#include "link/RateText.h"

#include <cfenv>
#include <cmath>

namespace mrd {

std::optional<std::string> errorRate762(std::int64_t errors, std::int64_t commands)
{
    if (commands == 0)
        return std::nullopt;
    // For example, 1 error in 3 commands gives 3333.33..., which rounds to 3333 and shows as
    // 33.33.
    const double scaled = static_cast<double>(errors) / static_cast<double>(commands) * 10000.0;
    // nearbyint rounds as the floating-point environment says: to nearest, halves to even.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double whole = std::nearbyint(scaled);
    // The caller's rounding mode is restored, so the switch to nearest stays local to this call.
    std::fesetround(mode);
    return decimalText(whole / 100.0);
}

void Mrd762Counters::recomputeDispenseRate()
{
    if (auto rate = errorRate762(dispenseErrors, dispenseCommands))
        dispenseRate = *rate;
}

void Mrd762Counters::recomputeCaptureRate()
{
    if (auto rate = errorRate762(captureErrors, captureCommands))
        captureRate = *rate;
}

}  // namespace mrd
