#include "rf/ValueBlock.h"

#include "link/HexText.h"
#include "link/ReplyFrame.h"
#include "rf/ValueText.h"

#include <algorithm>
#include <optional>

namespace mrd {

namespace {

constexpr int kLowSectors = 32;
constexpr int kBlocksOfLowSector = 4;
constexpr int kFirstHighSectorBlock = 128;
constexpr int kBlocksOfHighSector = 16;
constexpr std::size_t kBlockTexts = 16;

// Two hex digits.
std::string twoDigits(std::uint8_t byte)
{
    return DoubleType(Hex(byte));
}

// Eight hex digits as four bytes, the last pair first.
ValueBytes lastPairFirst(std::string_view digits)
{
    ValueBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t pair = bytes.size() - 1 - i;
        bytes[i] = static_cast<std::uint8_t>(HEXtoDEC(digits.substr(2 * pair, 2)));
    }
    return bytes;
}

std::string eightDigits(std::int32_t value)
{
    return Double8Type(Hex(static_cast<std::uint32_t>(value)));
}

// n of the address, from the texts "00" to "0F" only.
std::optional<int> blockInSector(std::string_view blockText)
{
    for (std::size_t n = 0; n < kBlockTexts; ++n) {
        if (blockText == twoDigits(static_cast<std::uint8_t>(n)))
            return static_cast<int>(n);
    }
    return std::nullopt;
}

}  // namespace

RfBlockData ValueBlock::bytes() const
{
    const ValueBytes v = valueBytes(value);
    const ValueBytes notV = complementBytes(value);
    const std::uint8_t notAddress = complementByte(address);
    RfBlockData block{};
    auto out = std::copy(v.begin(), v.end(), block.begin());
    out = std::copy(notV.begin(), notV.end(), out);
    out = std::copy(v.begin(), v.end(), out);
    for (std::uint8_t byte : {address, notAddress, address, notAddress})
        *out++ = byte;
    return block;
}

ValueBytes valueBytes(std::int32_t value)
{
    return lastPairFirst(eightDigits(value));
}

ValueBytes complementBytes(std::int32_t value)
{
    return lastPairFirst(ComplementHex(eightDigits(value)));
}

std::uint8_t complementByte(std::uint8_t byte)
{
    return static_cast<std::uint8_t>(HEXtoDEC(ComplementHex(twoDigits(byte))));
}

std::uint8_t ValueBlockAddress(int sector, std::string_view blockText)
{
    const std::optional<int> n = blockInSector(blockText);
    if (!n)
        return 0;
    const int firstBlock =
        sector < kLowSectors
            ? sector * kBlocksOfLowSector
            : kFirstHighSectorBlock + (sector - kLowSectors) * kBlocksOfHighSector;
    const int address = firstBlock + *n;
    if (address < 0 || address > 0xFF)
        throw DataFailure("block address above 255");
    return static_cast<std::uint8_t>(address);
}

bool ValueCheckPasses(const ValueBlockHead& head)
{
    for (std::size_t k = 0; k < 4; ++k) {
        if (head[4 + k] != complementByte(head[k]))
            return false;
    }
    return true;
}

ValueViews valueViews(const ValueBytes& value)
{
    std::string hex;
    for (auto byte = value.rbegin(); byte != value.rend(); ++byte)
        hex += twoDigits(*byte);
    const auto decimal = static_cast<std::uint64_t>(HEXtoDEC(hex));
    return {std::to_string(decimal), hex};
}

}  // namespace mrd
