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
    // the data of a read taken elsewhere than straight into the grid and IcReadBuffer (which
    // then stay as they are unless the taker fills them);
    std::function<void(const Bytes&)> readInto = {};
    // the 'Y' text made from the data of a read, in place of `success`: the box alone shows
    // them, so grid and IcReadBuffer stay as they are and a 'Y' without data is no failure. It
    // may throw DataFailure, which ends the command before any box;
    std::function<std::string(const Bytes&)> successText = {};
    // what follows the operator's closing the 'Y' box;
    std::function<void()> afterSuccess = {};
    // whether a decoded reply still gets the line end and the caret move;
    bool traceEndAfterDecode = true;
    // an exchange of another style than the polled one (which then ignores bodyWaitSeconds);
    std::optional<ExchangeStyle> style = std::nullopt;
    // what a reply with a wrong check byte shows;
    MismatchChoice onMismatch = MismatchChoice::Nothing;
    // the send line written before the frame goes out, so that it stands even when the port
    // refuses the frame;
    bool sendLineFirst = false;
    // a step after the port gate and before the inputs are read: page state the command
    // withdraws whatever its outcome, or input it stores first. May throw DataFailure, which
    // sends nothing and ends in the data error box;
    std::function<void()> beforeFrame = {};
    // the data bytes after the parameters when they come from elsewhere than the grid.
    std::function<Bytes()> data = {};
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
// parameters in frame order, then the grid data or the row's own. Throws DataFailure or
// CardRefusal.
Bytes contactCardFrame(const ContactCardCommand& row, const IcGridCells& grid);

// One click: the port gate; the trace started afresh unless recording; the grid emptied for a
// command that clears it; the step before the frame; the frame; a polled exchange (or the row's
// own style) whose mismatched check byte shows nothing (or what the row says); the result box of the status letter (a read fills the grid before its 'Y' box; a
// negative reply shows only its device error box); the error tail and the end of the trace.
ContactCardEnd runContactCardCommand(ContactCardContext& context, const ContactCardCommand& row);

}  // namespace mrd
