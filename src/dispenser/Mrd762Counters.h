#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mrd {

// The error rate in percent as the MRD-762 tab shows it: errors / commands x 10000 rounded to a
// whole number (halves to even), divided by 100, as a counter label shows a number ("33.33",
// "12.5", "3.12", "400"): never in exponent form, with no upper limit. nullopt when there are no
// commands to divide by: the rate on show then stays as it is.
std::optional<std::string> errorRate762(std::int64_t errors, std::int64_t commands);

// The eight counters of the MRD-762 tab, each under the label that shows it.
struct Mrd762Counters {
    std::int64_t dispenseCommands = 0;  // Label7625 "Card dispensing Command q'ty"
    std::int64_t dispensed = 0;         // Label7626 "Card Dispensing q'ty"
    std::int64_t dispenseErrors = 0;    // Label7627 "Error q'ty"
    std::string dispenseRate = "0";     // Label7628 "Error rate (%)"
    std::int64_t captureCommands = 0;   // Label76212 "Capture Command q'ty"
    std::int64_t captured = 0;          // Label76211 "Capture q'ty"
    std::int64_t captureErrors = 0;     // Label76210, beside "Capture Error Rate"
    std::string captureRate = "0";      // Label7629 "Error Rate (%)"

    void recomputeDispenseRate();
    void recomputeCaptureRate();
};

}  // namespace mrd
