#pragma once

#include "link/FrameExchange.h"

#include <array>
#include <string_view>

namespace mrd {

// The reader's own speeds, as the baud-rate dialog offers them; choice n sends parameter '0' + n - 1.
inline constexpr std::array<std::string_view, 6> kReaderBaudCaptions{
    "1200 bits/s", "2400 bits/s", "4800 bits/s", "9600 bits/s", "19200 bits/s", "38400 bits/s"};

// Tells the reader to change its speed to choice `BaudChoice` (1 to 6) and shows its answer. Any
// other choice (the dialog was cancelled) sends nothing and shows nothing. The host's own port
// keeps its speed.
void setReaderBaudRate(LinkContext& link, int BaudChoice);

}  // namespace mrd
