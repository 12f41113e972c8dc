/*
 * Sends one MRD-781 command frame and sorts the dispenser's three-byte reply into a CommandResult.
 * Mrd781Address::from accepts only two decimal digits. commandText781 puts that address before the
 * command letters. Host_Command_Unit781 frames the text, writes it through the DispenserLine,
 * reads the reply and records each step in the line's trace. It stores the address with
 * takeAddress before any reply arrives, because isOwnAddress compares the reply against those
 * stored codes.
 */
#include "dispenser/Mrd781Link.h"

#include "dispenser/DispenserFrame.h"
#include "link/CommandFrame.h"
#include "link/TraceLine.h"

namespace mrd {

namespace {

constexpr std::int32_t kAnswerPauseMs = 250;
constexpr std::size_t kAnswerLength = 3;
constexpr std::uint8_t NAK = 0x15;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<Mrd781Address> Mrd781Address::from(std::string_view text)
{
    // Example: "07" passes, while "7", "007" and "0A" give nullopt, so nothing is ever framed for
    // them.
    if (text.size() != 2 || !isDigit(text[0]) || !isDigit(text[1]))
        return std::nullopt;
    return Mrd781Address(std::string(text));
}

std::string commandText781(const Mrd781Address& address, std::string_view command)
{
    return address.text() + std::string(command);
}

Mrd781Link::Mrd781Link(DispenserLine line) : line_(std::move(line)) {}

void Mrd781Link::takeAddress(const Mrd781Address& address)
{
    // These are character codes: for "07" they are '0' and '7', which is what a reply carries in
    // its address bytes.
    AddrHi781 = static_cast<unsigned char>(address.first());
    AddrLo781 = static_cast<unsigned char>(address.last());
}

bool Mrd781Link::isOwnAddress(const Bytes& bytes, std::size_t at) const
{
    // The size test keeps at + 1 in range. With at equal to 1, a reply needs at least three bytes.
    return bytes.size() > at + 1 && bytes[at] == AddrHi781 && bytes[at + 1] == AddrLo781;
}

CommandResult Mrd781Link::Error_process781(LineFailure failure)
{
    line_.Error_process(failure);
    // Only PortNotOpen becomes NotOpen. Every other failure becomes Error.
    return failure == LineFailure::PortNotOpen ? CommandResult::NotOpen : CommandResult::Error;
}

CommandResult Mrd781Link::Host_Command_Unit781(const Mrd781Address& address,
                                               std::string_view command)
{
    takeAddress(address);
    TraceSink& trace = line_.trace;
    // When recording is off, each command's trace starts empty.
    if (!trace.isRecording())
        trace.clear();
    const DispenserFrame frame(commandText781(address, command));
    trace.append(TraceLine::dispenserSend(frame.bytes()));

    // An empty reply or one of another length leaves Error as the result.
    CommandResult result = CommandResult::Error;
    std::optional<Bytes> answer;
    if (auto failure = line_.sendFrame(frame.bytes()))
        result = Error_process781(*failure);
    else if (!(answer = line_.readAfter(kAnswerPauseMs)))
        result = Error_process781(line_.failureNow());
    else if (!answer->empty()) {
        if (answer->size() != kAnswerLength) {
            trace.append("RD: ");
        } else {
            // The address is checked before the first byte, so an ACK from another unit is
            // OtherAnswer. Example: for address "03", ACK '0' '3' gives Ok and ACK '0' '4' gives
            // OtherAnswer.
            if (!isOwnAddress(*answer, 1))
                result = CommandResult::OtherAnswer;
            else if (answer->front() == ACK)
                result = CommandResult::Ok;
            else if (answer->front() == NAK)
                result = CommandResult::Nak;
            else
                result = CommandResult::OtherAnswer;
            trace.append(TraceLine::received(*answer));
        }
    }
    // The end line is written on every path, failures included.
    trace.append(TraceLine::endOfOperation());
    return result;
}

}  // namespace mrd
