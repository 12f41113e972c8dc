#pragma once

#include "link/FrameExchange.h"

#include <string_view>

namespace mrd {

// The move-card dialog's choices, DialogOption 1 to 8: the six places of kCardPlaces, then these.
inline constexpr std::string_view kEjectAbnormalCard = "Eject abnormal card from rear side";
inline constexpr std::string_view kCleanReader = "Clean Reader";
inline constexpr int kCleanReaderOption = 8;

// What the reader says before a cleaning may start: a card may be inside.
inline constexpr std::string_view kRemoveCardsFirst =
    "Please first remove the cards, then use 'Clean Reader' command";

// Asks the MRD-852 where its card is. `CardInside` is set first and cleared only when the reader
// reports no card, so every failure keeps the cleaning refused. Shows a device error or the
// failure box; a wrong check byte shows nothing.
void QueryCardInside(LinkContext& link, bool& CardInside);

// Moves the card as option `DialogOption` (1 to 8) says, or starts the cleaning, and shows what
// the reader answered; an accepted move shows nothing. Waits on deadlines of its own.
void SendMoveCommand(LinkContext& link, int DialogOption);

}  // namespace mrd
