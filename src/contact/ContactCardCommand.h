#pragma once

#include "contact/CardByte.h"
#include "link/Bytes.h"
#include "link/FrameExchange.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mrd {

class IcGridCells;
struct ReaderSession;

// The result texts every contact card command shows alike.
inline constexpr std::string_view kNoCardInReader = "No Card In The Reader";
inline constexpr std::string_view kCardNotAtIcPosition =
    "The card is not on the IC card operation position";

// A command that will not go without a choice the operator has not made ("False Zone data"): the
// caution box with this text, nothing sent, and no end of trace.
using CardRefusal = CommandRefusal;

// Where the data of a read sit in the reply. Data are reply text only: the ETX and the check
// byte after it are never taken for card data, and a fixed count the text does not hold is a data
// failure.
struct CardReadData {
    std::size_t from;                  // the text byte of the first data byte
    std::optional<std::size_t> count;  // a fixed count; otherwise up to the last text byte
};

// One button of a contact memory-card page: everything that differs from its neighbours. One
// piece of code runs them all (runContactCardCommand). A page whose frame takes another shape
// with an option builds the row when it is clicked.
struct ContactCardCommand {
    std::uint8_t command;  // the chip family
    CardByte sub;
    std::vector<CardByte> params = {};  // in frame order, after the subcommand byte
    // Writes: the parameter whose value is the number of grid bytes sent after the parameters.
    // It is taken first, before the other parameters are read.
    std::optional<std::size_t> dataCountParam = std::nullopt;
    std::size_t statusAt;  // text byte of the status letter; a shorter text is a data failure
    std::optional<CardReadData> read = std::nullopt;  // reads: the data a 'Y' carries
    int bodyWaitSeconds = 3;
    bool clearsGrid = false;  // all 128 cells emptied before anything is sent
    std::string_view title;   // of every result box
    std::string_view success;
    std::string_view failure;
    std::string_view deposit = {};  // 'F', for the commands that know it

    // What some pages add:
    // the data of a read shown elsewhere than in the grid (which then stays as it is);
    std::function<void(const Bytes&)> readInto = {};
    // the 'Y' text made from the data of a read, in place of `success`: the box alone shows
    // them, so grid and IcReadBuffer stay as they are and a 'Y' without data is no failure. It
    // may throw DataFailure, which ends the command before any box;
    std::function<std::string(const Bytes&)> successText = {};
    // what follows the operator's closing the 'Y' box;
    std::function<void()> afterSuccess = {};
    // whether a decoded reply still gets the line end and the caret move.
    bool traceEndAfterDecode = true;
};

// What the commands of the contact card pages run on.
struct ContactCardContext {
    LinkContext& link;
    const ReaderSession& session;
    IcGridCells& grid;
    Bytes& IcReadBuffer;  // the data of the last positive read into the grid
};

enum class ContactCardEnd { Refused, Decoded, Mismatch, CommFailure, DataFailure };

// The frame of `row`, its inputs read now: the data count first, then the subcommand and the
// parameters in frame order, then the grid data. Throws DataFailure or CardRefusal.
Bytes contactCardFrame(const ContactCardCommand& row, const IcGridCells& grid);

// One click: the port gate; the trace started afresh unless recording; the grid emptied for a
// command that clears it; the frame; a polled exchange whose mismatched check byte shows
// nothing; the result box of the status letter (a read fills the grid before its 'Y' box; a
// negative reply shows only its device error box); the error tail and the end of the trace.
ContactCardEnd runContactCardCommand(ContactCardContext& context, const ContactCardCommand& row);

}  // namespace mrd
