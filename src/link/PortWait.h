#pragma once

#include "link/SerialPort.h"
#include "link/WaitDeadline.h"

#include <cstddef>

namespace mrd {

// True once `count` bytes are waiting on `port`; false when `deadline` passes first. The deadline
// is looked at before the port, so a passed deadline gets no last look. Blocks on the port in
// steps of at most 200 ms, never spins. Throws DataFailure when the port fails.
bool waitForBytes(SerialPort& port, std::size_t count, const WaitDeadline& deadline);

// The number of bytes waiting; throws DataFailure when the port fails.
std::size_t bytesWaitingOrThrow(SerialPort& port);

}  // namespace mrd
