#pragma once

#include "link/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace mrd {

// The lines an exchange writes to its trace: "SD: " for what the host sent, "RD: " for what it
// received, each byte as two upper-case hex digits. Line ends are CR LF.
namespace TraceLine {

inline constexpr const char* kLineEnd = "\r\n";

// Two upper-case hex digits.
std::string hexByte(std::uint8_t byte);

// The frame just written: "SD: 02 " (the STX always written as 02), every further byte and a
// blank, a line end. With `breakLines`, a line end and 7 blanks after every 25th byte (STX first).
std::string send(std::span<const std::uint8_t> frame, bool breakLines = false);

// "SD: 05" and a line end.
std::string enq();

// The host's ACK to the reader's own ENQ: "SD: 6" (the byte as one digit, no blank) and a line end.
std::string uploadAck();

// Every byte of one read as it came: "RD: ", each byte and a blank, a line end and 4 blanks after
// every 25th byte, then a line end.
std::string received(std::span<const std::uint8_t> bytes);

// The reader's first answer, written as received.
inline std::string ack(std::span<const std::uint8_t> bytes) { return received(bytes); }

// Where the body of a header-split reply line breaks.
struct SplitBodyFormat {
    int indent = 8;               // blanks after each line end within the line
    std::size_t headerBytes = 3;  // the header's bytes count towards the first 25: 3 or 0
};

// The header-split reply line in its two halves: "RD: " and the header bytes; then the body bytes,
// a line end and the indent after body byte i whenever i + 1 + headerBytes is a multiple of 25
// (the trace panel's form: i + 4, 8 blanks), and two line ends.
std::string splitReplyStart(std::span<const std::uint8_t> header);
std::string splitReplyBody(std::span<const std::uint8_t> body, SplitBodyFormat format = {});

struct WholeReplyFormat {
    int indent = 4;         // blanks after each line end within the line: 4, 6 or 7
    bool padLast = true;    // last byte as two digits, or one digit below 0x10
    // Every byte as received instead (the read test's record): the other two fields do not apply.
    bool asReceived = false;
};

// A reply read whole: "RD: 02  " whatever the first byte is, bytes 1 to n-2 each with a blank (a
// line end and the indent after byte i whenever i + 1 is a multiple of 25), the last byte with no
// blank, a line end. A single byte is written as first and as last byte.
std::string wholeReply(std::span<const std::uint8_t> bytes, WholeReplyFormat format = {});

// A dispenser's frame as sent: "SD: ", every byte (STX included) and a blank, a line end and 4
// blanks after every 25th byte, a line end.
std::string dispenserSend(std::span<const std::uint8_t> frame);

// A dispenser's reply read whole: "RD: 02 " whatever the first byte is, byte 1 without a leading
// zero and a blank, then every further byte and a blank (a line end and 4 blanks after byte i
// whenever i + 1 is a multiple of 25), a line end. With `lastAsValue` the last byte goes without
// its leading zero and without the blank. A reply under two bytes has no byte 1 to show in that
// form: "RD: ", its bytes each with a blank, a line end.
std::string dispenserReply(std::span<const std::uint8_t> bytes, bool lastAsValue = false);

// The closing line end of an operation.
std::string endOfOperation();

}  // namespace TraceLine
}  // namespace mrd
