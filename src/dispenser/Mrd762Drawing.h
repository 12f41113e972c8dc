#pragma once

#include "dispenser/LineDrawing.h"

#include <array>
#include <span>

namespace mrd {

// The MRD-762 seen from the side, in the "Card Dispenser" frame: the stacker with six cards, the
// card path with its three sensors and the door, and six places a card can stand in the path.
std::span<const LineShape> Mrd762Lines();

// The upper three cards of the stack, above the pre-empty point.
void LineHigh_display762(LineDrawing& drawing, bool shown);
// The lower three cards of the stack.
void LineLow_display762(LineDrawing& drawing, bool shown);
// The card in the path at positions 1 to 6: every call sets all six.
void LINE_display762(LineDrawing& drawing, const std::array<bool, 6>& positions);
// The card at `position` 1 to 6 alone; 0 for no card in the path.
void showCardAt762(LineDrawing& drawing, int position);

}  // namespace mrd
