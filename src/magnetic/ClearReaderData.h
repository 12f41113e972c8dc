#pragma once

#include "link/FrameExchange.h"

namespace mrd {

// Tells an MRD-617 to forget the track data it holds (47 30), on a port that is set up: 100 ms for
// the ACK, then the reply's header within 12 s and its body within 3 s. A wrong check byte shows
// "BCC ERROR", a refusal its device error box, otherwise a box for 'Y' or 'N' at text position 2.
void ClearReaderData(LinkContext& link);

}  // namespace mrd
