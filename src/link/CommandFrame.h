#pragma once

#include "link/Bytes.h"

#include <cstdint>
#include <optional>
#include <span>

namespace mrd {

inline constexpr std::uint8_t STX = 0x02;
inline constexpr std::uint8_t ETX = 0x03;
inline constexpr std::uint8_t ENQ = 0x05;
inline constexpr std::uint8_t ACK = 0x06;

// The XOR of every byte of `frame` but the last one, which is the check-byte slot and is never
// included whatever it holds. An empty frame has no slot: nullopt.
std::optional<std::uint8_t> FrameBcc(std::span<const std::uint8_t> frame);

// A host-to-reader frame: STX, LEN (big-endian, 16 bits), text, ETX, check byte.
class CommandFrame {
public:
    // The text is the command byte, the subcommand byte and the parameters in frame order.
    // nullopt when the text is empty or longer than LEN can say (65535 bytes): a length is never
    // wrapped into a shorter frame.
    static std::optional<CommandFrame> fromText(std::span<const std::uint8_t> text);
    static std::optional<CommandFrame> build(std::uint8_t command, std::uint8_t subcommand,
                                             std::span<const std::uint8_t> params = {});

    const Bytes& bytes() const { return bytes_; }

private:
    explicit CommandFrame(Bytes bytes) : bytes_(std::move(bytes)) {}
    Bytes bytes_;
};

}  // namespace mrd
