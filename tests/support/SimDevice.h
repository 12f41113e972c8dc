#pragma once

#include "link/Bytes.h"

#include <chrono>
#include <span>
#include <vector>

namespace mrd::test {

// Bytes a simulated device sends, `after` the moment it received what it answers.
struct Transmission {
    std::chrono::milliseconds after{0};
    Bytes bytes;
};

// A device on the other end of the line: told each piece of what the program writes, it answers
// with what it sends back and when. Knows nothing of the transport (fake port or pseudo-terminal).
class SimDevice {
public:
    virtual ~SimDevice() = default;
    virtual std::vector<Transmission> receive(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace mrd::test
