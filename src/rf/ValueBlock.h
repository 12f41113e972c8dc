#pragma once

#include "rf/RfCardCommands.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mrd {

// The four bytes of a 32-bit value, least significant first.
using ValueBytes = std::array<std::uint8_t, 4>;

// A card block that holds a value: the value, its complement and the value again, least
// significant byte first, then the block's own address, its complement, the address and its
// complement. The reader adds to and takes from such a block only.
struct ValueBlock {
    std::int32_t value;
    std::uint8_t address;

    RfBlockData bytes() const;
};

// The value's two's complement bytes, and those of its complement.
ValueBytes valueBytes(std::int32_t value);
ValueBytes complementBytes(std::int32_t value);

// The bitwise complement of one byte.
std::uint8_t complementByte(std::uint8_t byte);

// The address a value block holds: sector × 4 + n below sector 32, 128 + (sector − 32) × 16 + n
// from 32 on, where n is read only from the block texts "00" to "0F"; any other text gives the
// address 0. An address above 255 throws DataFailure.
std::uint8_t ValueBlockAddress(int sector, std::string_view blockText);

// The first eight bytes of a block read back: the value, then what must be its complement.
using ValueBlockHead = std::array<std::uint8_t, 8>;

// True when bytes 4 to 7 are the complement of bytes 0 to 3. The third copy and the address are
// not looked at.
bool ValueCheckPasses(const ValueBlockHead& head);

// A value read back as Read shows it: eight hex digits, most significant first, and their unsigned
// decimal value (0 to 4294967295, no sign, never in exponent form).
struct ValueViews {
    std::string decimal;
    std::string hex;

    bool operator==(const ValueViews&) const = default;
};

ValueViews valueViews(const ValueBytes& value);

}  // namespace mrd
