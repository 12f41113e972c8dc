#pragma once

#include "link/Bytes.h"

#include <cstdint>
#include <string_view>

namespace mrd {

// A command to a card dispenser as it goes on the line: STX, the command text one byte per
// character, ETX, and the check byte, the XOR of every byte before it. The MRD-762 and the MRD-781
// frame their commands alike (the MRD-781's text starts with the unit's address). There is no
// length field, so any text fits, the empty one too.
class DispenserFrame {
public:
    explicit DispenserFrame(std::string_view text);

    const Bytes& bytes() const { return bytes_; }
    std::uint8_t checkByte() const { return bytes_.back(); }

private:
    Bytes bytes_;
};

// The check byte of the frame that carries `text`: 0x01 for the empty text, 0x00 for "RS", which
// goes on the line like any other byte.
std::uint8_t Bcc762(std::string_view text);
// The MRD-781's frames check the same way; its text is the unit's address and the command.
std::uint8_t Bcc781(std::string_view text);

}  // namespace mrd
