#pragma once

#include "link/FrameExchange.h"

#include <cstdint>

namespace mrd {

// How the MRD-617 is to read: the four settings of its reading method.
struct ReadMethod {
    bool binMode = false;            // the track data as bits, not characters
    bool uploadsProhibited = false;  // the reader keeps a card's data until the host asks for it
    std::uint8_t trackCode = 0x30;   // the tracks to read, as TrackCode gives them
    int readMethodChoice = 1;        // 0 read while inserting the card, 1 while pulling it
};

// 02 00 06 46 30 M P K R 03 BCC.
Bytes readMethodFrame(const ReadMethod& method);

// Where the exchange's lines go: the trace panel, or the read test's record (the reply as
// received, and an empty line closing it on every path).
enum class ReadMethodTrace { Panel, Record };

// Sends the reading method on a port that is set up and flushed: 100 ms for the ACK, then at
// least 9 reply bytes within 3 s, taken 100 ms after they came. A wrong check byte shows nothing;
// a refusal only its device error box; status 'N' "Set the Method of Reading Error". True when the
// reader took the setting (status 'Y' at frame byte 9).
bool SetReadMethodCommand(LinkContext& link, const ReadMethod& method, ReadMethodTrace form);

}  // namespace mrd
