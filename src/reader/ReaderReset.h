#pragma once

#include "link/FrameExchange.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace mrd {

// How one reader model is reset: what its operator may choose and how its answer is awaited.
struct ResetProcedure {
    // 0: no choice, the card stays where it is; 2: without or with eject; 3: without eject, or
    // eject to the front or to the rear.
    int options;
    // Polls 5 s for the ACK; otherwise looks once, 100 ms after sending.
    bool polledAck;

    ExchangeStyle style() const;
    // The subcommand for the operator's choice `ResetOption` (1 to `options`), or nullopt for a
    // choice the procedure does not offer (0 after Cancel). Without options: always 0x30.
    std::optional<std::uint8_t> subcommand(int ResetOption) const;
};

// The reset of the model at `model` in SeriesList (MRD-925 to MRD-954).
ResetProcedure resetProcedureFor(std::size_t model);

// Resets the reader with the option chosen and shows the identification text of its reply under
// "Manufacturer Information". A choice the procedure does not offer starts the trace afresh and
// flushes the port, then ends without sending or showing anything.
void ResetReader(LinkContext& link, const ResetProcedure& procedure, int ResetOption);

// Asks the reader for its manufacturer information and shows it the same way; refuses while the
// port is not set up. No button runs it.
void QueryManufacturerInfo(LinkContext& link, bool PortOpenFlag);

}  // namespace mrd
