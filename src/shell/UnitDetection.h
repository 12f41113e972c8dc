#pragma once

#include "link/FrameExchange.h"

#include <optional>
#include <string>

namespace mrd {

// Asks a freshly opened port's reader for its status. "OK" when it answers 'Y' or 'N', "" for
// any other letter, "ERROR" when nothing or no ACK came, the check byte was wrong or the reader
// refused (after its error box). nullopt when the reply stopped short: the caller's failure.
std::optional<std::string> IRUnitIfOk(LinkContext& link);

}  // namespace mrd
