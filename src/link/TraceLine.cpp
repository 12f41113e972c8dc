#include "link/TraceLine.h"

#include <algorithm>
#include <cstddef>

namespace mrd::TraceLine {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// Every full trace line carries this many bytes, whatever the variant.
constexpr std::size_t kBytesPerLine = 25;

void appendByte(std::string& out, std::uint8_t byte) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
    out += ' ';
}

void appendBreak(std::string& out, std::size_t indent) {
    out += kLineEnd;
    out.append(indent, ' ');
}

// The unpadded form some commands use for their reply's last byte: no leading "0".
std::string hexValue(std::uint8_t byte) {
    return byte < 0x10 ? std::string(1, kDigits[byte]) : hexByte(byte);
}

// A prefix, then each byte and a blank, a line end and 4 blanks after every 25th, a line end.
std::string byteLine(const char* prefix, std::span<const std::uint8_t> bytes) {
    std::string out = prefix;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        appendByte(out, bytes[i]);
        if ((i + 1) % kBytesPerLine == 0) appendBreak(out, 4);
    }
    out += kLineEnd;
    return out;
}

}  // namespace

std::string hexByte(std::uint8_t byte) {
    return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

std::string send(std::span<const std::uint8_t> frame, bool breakLines) {
    // The first byte is always traced as 02: the line shows what the frame is meant to start with.
    std::string out = "SD: 02 ";
    for (std::size_t i = 1; i < frame.size(); ++i) {
        appendByte(out, frame[i]);
        if (breakLines && (i + 1) % kBytesPerLine == 0) appendBreak(out, 7);
    }
    out += kLineEnd;
    return out;
}

std::string enq() { return std::string("SD: 05") + kLineEnd; }

std::string uploadAck() { return "SD: " + hexValue(0x06) + kLineEnd; }

std::string received(std::span<const std::uint8_t> bytes) { return byteLine("RD: ", bytes); }

std::string splitReplyStart(std::span<const std::uint8_t> header) {
    std::string out = "RD: ";
    for (std::uint8_t byte : header) appendByte(out, byte);
    return out;
}

std::string splitReplyBody(std::span<const std::uint8_t> body, SplitBodyFormat format) {
    // Where the header bytes count, they already stand on the first line: body byte i is then the
    // (i + 4)th byte of its line and 22 body bytes fill the first one.
    std::string out;
    const auto indent = static_cast<std::size_t>(std::max(format.indent, 0));
    for (std::size_t i = 0; i < body.size(); ++i) {
        appendByte(out, body[i]);
        if ((i + 1 + format.headerBytes) % kBytesPerLine == 0) appendBreak(out, indent);
    }
    out += kLineEnd;
    out += kLineEnd;
    return out;
}

std::string wholeReply(std::span<const std::uint8_t> bytes, WholeReplyFormat format) {
    if (format.asReceived) return received(bytes);
    // Byte 0 is never shown as received: the line always opens with 02 and a double blank.
    std::string out = "RD: 02  ";
    if (!bytes.empty()) {
        const std::size_t last = bytes.size() - 1;
        const auto indent = static_cast<std::size_t>(std::max(format.indent, 0));
        for (std::size_t i = 1; i < last; ++i) {
            appendByte(out, bytes[i]);
            if ((i + 1) % kBytesPerLine == 0) appendBreak(out, indent);
        }
        out += format.padLast ? hexByte(bytes[last]) : hexValue(bytes[last]);
    }
    out += kLineEnd;
    return out;
}

std::string dispenserSend(std::span<const std::uint8_t> frame) { return byteLine("SD: ", frame); }

std::string dispenserReply(std::span<const std::uint8_t> bytes, bool lastAsValue) {
    if (bytes.size() < 2) return byteLine("RD: ", bytes);
    // Byte 0 is never shown as received, and byte 1 never with its leading zero.
    std::string out = "RD: 02 ";
    const std::size_t last = bytes.size() - 1;
    for (std::size_t i = 1; i <= last; ++i) {
        if (lastAsValue && i == last) {
            out += hexValue(bytes[i]);
            break;
        }
        if (i == 1) {
            out += hexValue(bytes[i]);
            out += ' ';
            continue;
        }
        appendByte(out, bytes[i]);
        if ((i + 1) % kBytesPerLine == 0) appendBreak(out, 4);
    }
    out += kLineEnd;
    return out;
}

std::string endOfOperation() { return kLineEnd; }

}  // namespace mrd::TraceLine
