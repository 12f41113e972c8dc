#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mrd {

// The texts the value-block window works its values through. Hex digits are upper case; bit
// texts are made of "0" and "1". None of the text functions fails: what they cannot use, they
// leave out.

// A number as upper-case hex digits without leading zeros ("0" for zero).
std::string Hex(std::uint32_t value);

// The text preceded by as many "0" as bring its length to a multiple of 8 ("" stays "").
std::string Double8Type(std::string_view text);

// Each "0" made "1" and each "1" made "0"; every other character dropped.
std::string Bin_to_Not(std::string_view bits);

// Each whole group of four bit characters as one hex digit, in order; a group that is not four
// bit characters, the short one at the end included, gives nothing.
std::string Bin_to_hex(std::string_view bits);

// The bitwise complement of a hex text, digit by digit ("64" gives "9B").
std::string ComplementHex(std::string_view hex);

// A value box read as a 32-bit signed value: blanks, an optional sign, decimal digits, optionally
// a "." with more digits, blanks. A fraction is rounded to the nearest whole number, halves to the
// even one, on the digits themselves. nullopt for any other text and for a result outside
// -2147483648 to 2147483647.
std::optional<std::int32_t> DecimalValue(std::string_view text);

// What a block number above FF reads as.
inline constexpr unsigned kBlockNumberAboveByte = 0x100;

// The block box read as a hex number: one or more hex digits, either case. Every number above FF
// reads as kBlockNumberAboveByte. nullopt for any other text, the empty one included.
std::optional<unsigned> BlockNumber(std::string_view text);

}  // namespace mrd
