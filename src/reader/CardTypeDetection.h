#pragma once

#include "link/FrameExchange.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace mrd {

// One kind of card the reader can name: its family and variant codes (text bytes 2 and 3 of the
// answer), what the operator is told, and the pages that serve it (nullopt: left as they are).
struct CardTypeRow {
    std::uint8_t family;
    std::uint8_t variant;
    std::string_view text;
    std::optional<int> SSTab1;
    std::optional<int> SSTab2;
};

const std::array<CardTypeRow, 21>& cardTypeTable();

// The row of a family and variant, or nullptr for a pair the table does not know.
const CardTypeRow* findCardType(std::uint8_t family, std::uint8_t variant);

// Has the MRD-852 move its card to the IC card operation position: true once the reader confirms
// the move. Any other answer is shown; the trace is closed only after a failure or a wrong check
// byte, so a confirmed move runs on straight into the query.
bool MoveCardToIcPosition(LinkContext& link);

// Asks the reader which card it holds. A card the table knows first has `showPages` bring its
// pages forward and is then named in a box; the trace is then left open. Every other ending
// closes it.
void DetectCardType(LinkContext& link, const std::function<void(const CardTypeRow&)>& showPages);

}  // namespace mrd
