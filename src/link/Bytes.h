#pragma once

#include <cstdint>
#include <vector>

namespace mrd {

// Raw line bytes: frames go out and replies come in without any character conversion.
using Bytes = std::vector<std::uint8_t>;

}  // namespace mrd
