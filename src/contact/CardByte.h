#pragma once

#include "contact/HexTextByte.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace mrd {

// One byte of a card command's frame as the command takes it when it runs: a constant, or read
// from the page at that moment (a hex box, a list or option choice). Reading may throw DataFailure
// for input that does not convert, or CardRefusal for a choice the command cannot go without.
class CardByte {
public:
    CardByte(std::uint8_t constant) : read_([constant] { return constant; }) {}

    template <class F, class = std::enable_if_t<std::is_invocable_r_v<std::uint8_t, F>>>
    CardByte(F read) : read_(std::move(read))
    {
    }

    std::uint8_t operator()() const { return read_(); }

private:
    std::function<std::uint8_t()> read_;
};

// The byte a one-byte hex box holds when the command runs (HexTextByte).
inline CardByte hexBoxByte(std::function<std::string()> text)
{
    return [text = std::move(text)] { return HexTextByte(text()); };
}

}  // namespace mrd
