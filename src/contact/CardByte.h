#pragma once

#include "contact/HexTextByte.h"
#include "link/FrameExchange.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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

// The byte of the item chosen in a list when the command runs: '0' plus its index. An index
// outside 0 to `count` - 1 (-1: nothing chosen) refuses the command with the caution `refusal`.
inline CardByte listChoiceByte(std::function<int()> chosen, int count, std::string_view refusal)
{
    return [chosen = std::move(chosen), count, refusal = std::string(refusal)] {
        const int index = chosen();
        if (index < 0 || index >= count)
            throw CommandRefusal(refusal);
        return static_cast<std::uint8_t>('0' + index);
    };
}

}  // namespace mrd
