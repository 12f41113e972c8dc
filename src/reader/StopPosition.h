#pragma once

#include "link/FrameExchange.h"

namespace mrd {

// Tells the reader to stop cards at `position` from now on: 1 to 6, the places of kCardPlaces. `CardStopPosition` takes the
// position once the reader accepts it and keeps its value otherwise. A wrong check byte is a
// communication failure.
void SendStopPosition(LinkContext& link, int position, int& CardStopPosition);

}  // namespace mrd
