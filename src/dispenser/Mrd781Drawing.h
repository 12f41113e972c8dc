#pragma once

#include "dispenser/LineDrawing.h"

#include <span>

namespace mrd {

// The MRD-781 seen from the side, in its "Card Dispenser" frame: the stacker with six cards, the
// channel with sensor 1 and the mouth, and three places a card can stand in the channel.
std::span<const LineShape> Mrd781Lines();

// The upper three cards of the stack.
void LineHigh_display781(LineDrawing& drawing, bool shown);
// The lower three cards of the stack.
void LineLow_display781(LineDrawing& drawing, bool shown);
// The three places of a card in the channel: just out of the stacker, moving, out of the mouth.
void Line_display781(LineDrawing& drawing, bool first, bool second, bool third);

}  // namespace mrd
