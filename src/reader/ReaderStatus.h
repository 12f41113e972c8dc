#pragma once

#include "link/FrameExchange.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace mrd {

// One line of a status answer: the text byte it is read from and the text of each known value.
struct StatusLine {
    std::size_t at;
    std::vector<LetterText> texts;
};

// How one reader model's status answer is awaited, read and worded.
struct StatusProcedure {
    bool polledAck;  // ACK polled 5 s and body awaited 12 s; else one look after 100 ms, body 3 s
    std::string_view title;
    std::vector<StatusLine> lines;  // joined with line ends into one box
    bool boxWithoutText;            // a box even when no line has a text
    std::size_t statusOnlyBody;     // a body of this many bytes or fewer shows nothing
};

// The status query of the model at `model` in SeriesList (MRD-925 to MRD-954).
const StatusProcedure& statusProcedureFor(std::size_t model);

// Asks the reader for its status and shows the answer as `procedure` reads it. A negative reply
// shows its device error box only; a wrong check byte shows nothing.
void QueryStatus(LinkContext& link, const StatusProcedure& procedure);

}  // namespace mrd
