#pragma once

#include "link/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace mrd {

// A failure a command handler traps and reports with the data-error box: a reply position that was
// not received, text that does not convert, a frame that cannot be built.
class DataFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every byte of one reply as it was received, header first. STX, LEN and ETX are never trusted:
// positions are read only from the bytes that really arrived.
class ReplyFrame {
public:
    explicit ReplyFrame(Bytes bytes) : bytes_(std::move(bytes)) {}

    const Bytes& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

    // Frame offset i (STX is offset 0).
    std::optional<std::uint8_t> byte(std::size_t offset) const;
    // Text byte i, that is frame offset i + 3 and body index i.
    std::optional<std::uint8_t> text(std::size_t i) const;
    // The same, as the trapped failure of a handler when the reply does not have the position.
    std::uint8_t byteAt(std::size_t offset) const;
    std::uint8_t textAt(std::size_t i) const;
    // Text byte i when it lies before the last two bytes received, which close every reply (ETX
    // and the check byte): data that the reply really carries. DataFailure otherwise.
    std::uint8_t dataAt(std::size_t i) const;

    // The body: everything after the three header bytes (text, ETX, check byte, and whatever
    // else came with them).
    std::size_t bodySize() const { return bytes_.size() > 3 ? bytes_.size() - 3 : 0; }

    // The text length LEN announces (frame bytes 1 and 2, high first); nullopt until both came.
    std::optional<std::size_t> announcedTextLength() const;
    // Every byte LEN announces has come: STX, LEN, the text, ETX and the check byte (and maybe
    // more). A reply taken after a pause may have been cut anywhere.
    bool cameWhole() const;

    // The last byte received is the check byte; it must equal the XOR of all bytes before it.
    // A single byte is its own running value and passes, as the whole-reply check always did.
    bool checkByteOk() const;

    // Text byte 0 is 'N': the reader refused the command. Throws DataFailure when absent.
    bool isNegative() const { return textAt(0) == 'N'; }
    // The device error code of a negative reply (text byte 2).
    std::uint8_t errorCode() const { return textAt(2); }

private:
    Bytes bytes_;
};

}  // namespace mrd
