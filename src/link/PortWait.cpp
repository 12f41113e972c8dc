#include "link/PortWait.h"

#include "link/ReplyFrame.h"

#include <algorithm>

namespace mrd {

namespace {

// The longest a wait blocks on the port before it looks at its deadline again.
constexpr std::chrono::milliseconds kLongestBlock{200};

}  // namespace

std::size_t bytesWaitingOrThrow(SerialPort& port)
{
    if (auto n = port.bytesWaiting())
        return *n;
    throw DataFailure("port failed");
}

bool waitForBytes(SerialPort& port, std::size_t count, const WaitDeadline& deadline)
{
    for (;;) {
        if (deadline.passed())
            return false;
        if (bytesWaitingOrThrow(port) >= count)
            return true;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline.remaining());
        port.waitForData(std::clamp(left, std::chrono::milliseconds(1), kLongestBlock));
    }
}

}  // namespace mrd
