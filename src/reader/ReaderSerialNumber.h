#pragma once

#include "link/FrameExchange.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace mrd {

// The longest serial number a reader stores, in characters.
inline constexpr std::size_t kSerialNumberLength = 16;

// `text` without the blanks before and after it; other white space stays.
std::string withoutBlanksAround(std::string_view text);

// Asks the reader for its serial number. A positive answer replaces `ReadSnValue` with the number,
// without its leading and trailing blanks, and has `showSerialNumber` show it; an answer whose
// count reaches past the bytes received ends in the data error box and keeps the old value.
void ReadSerialNumber(LinkContext& link, std::string& ReadSnValue,
                      const std::function<void()>& showSerialNumber);

// The write frame for `WriteSnValue` (UTF-8), one byte per character in the readers' code page.
// DataFailure for a character the code page has no byte for, or for more than 16 characters.
Bytes writeSnFrame(std::string_view WriteSnValue);

// Stores `WriteSnValue` as the reader's serial number and shows the reader's answer. A value that
// cannot be sent ends in the data error box with nothing sent.
void WriteSerialNumber(LinkContext& link, std::string_view WriteSnValue);

}  // namespace mrd
