#pragma once

#include "dispenser/DispenserLine.h"

#include <optional>
#include <string>
#include <string_view>

namespace mrd {

// The unit address an MRD-781 frame carries before its command: two decimal digits, "00" to "15"
// in the address list. Any other text is refused before anything is sent, since the unit could
// never answer it as its own (an empty text has no characters at all to compare).
class Mrd781Address {
public:
    // nullopt for a text that is not exactly two decimal digits.
    static std::optional<Mrd781Address> from(std::string_view text);

    const std::string& text() const { return text_; }
    char first() const { return text_.front(); }
    char last() const { return text_.back(); }

private:
    explicit Mrd781Address(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

// The MRD-781's handshake: the host frames the address and a command, the dispenser answers with
// three bytes, ACK 06 or NAK 15 followed by its own address, and the host sends nothing after it.
class Mrd781Link {
public:
    explicit Mrd781Link(DispenserLine line);

    DispenserLine& line() { return line_; }

    // One command with its trace (started afresh unless "Record Data" is ticked): the sent line;
    // after 250 ms "RD: " and the three bytes when exactly three came, "RD: " alone when some
    // other count came; an empty line. Ok for ACK from this address, Nak for NAK from it,
    // OtherAnswer for any other three bytes, Error for no three-byte answer or a failing port,
    // NotOpen (after its box, with the poll off) for a port that is not open. Input waiting
    // before the frame is dropped, so a late answer to an earlier frame never answers this one.
    CommandResult Host_Command_Unit781(const Mrd781Address& address, std::string_view command);

    // What a trapped failure ends in: its box when the port is not open (the poll then stops),
    // and the result that failure gives.
    CommandResult Error_process781(LineFailure failure);

    // The character codes of the address of the last frame sent.
    int AddrHi781 = 0;
    int AddrLo781 = 0;
    void takeAddress(const Mrd781Address& address);
    // Whether bytes `at` and `at + 1` of `bytes` are this address.
    bool isOwnAddress(const Bytes& bytes, std::size_t at) const;

private:
    DispenserLine line_;
};

// The text of a command frame: the address followed by the command letters.
std::string commandText781(const Mrd781Address& address, std::string_view command);

}  // namespace mrd
