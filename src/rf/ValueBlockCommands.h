#pragma once

#include "rf/RfCardCommands.h"
#include "rf/ValueBlock.h"

#include <functional>
#include <span>
#include <string_view>

namespace mrd {

// The four Execute buttons of the value-block window.
enum class ValueOperation { Read, Initialize, AddValue, Devalue };

// What differs between them: the subcommand, the indent of the reply line's continuation, the
// title of their result boxes and the text for each status letter (a letter's own title, where it
// has one, wins). Read's 'Y' is not in its table: what it shows depends on the block read.
struct ValueOperationRow {
    std::uint8_t subcommand;
    int replyIndent;
    std::string_view title;
    std::span<const LetterText> texts;
};

const ValueOperationRow& valueOperationRow(ValueOperation operation);

// One Execute on the chosen sector and the block typed in `blockText`. Before anything is sent:
// the port gate, then the block check: a text that is not a hex number ends in the data error
// box, block 0 of sector 0 and block 3 in "Write Prohibit In The Block"; the trace is left as it
// was. Then one exchange, whose trace starts afresh unless recording: a value box (`valueText`,
// unused by Read) that does not convert, or a block above FF, ends in the data error box with
// nothing sent. A wrong check byte shows nothing; a negative reply only its device error box.
// Read hands a block that passes the value check to `showRead` before its success box; a positive
// reply without the eight bytes before its ETX ends in the data error box and hands over nothing.
void RunValueOperation(RfCardContext& rf, ValueOperation operation, std::string_view blockText,
                       std::string_view valueText,
                       const std::function<void(const ValueViews&)>& showRead = {});

}  // namespace mrd
