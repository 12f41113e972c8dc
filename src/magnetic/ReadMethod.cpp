#include "magnetic/ReadMethod.h"

#include <array>

namespace mrd {

namespace {

// The status letter's place in the whole reply, counted from STX.
constexpr std::size_t kStatusAt = 9;

}  // namespace

Bytes readMethodFrame(const ReadMethod& method)
{
    const std::array<std::uint8_t, 4> params{
        static_cast<std::uint8_t>(method.binMode ? 0x31 : 0x30),
        static_cast<std::uint8_t>(method.uploadsProhibited ? 0x31 : 0x30),
        method.trackCode,
        static_cast<std::uint8_t>(method.readMethodChoice == 0 ? 0x30 : 0x31),
    };
    return frameBytes(0x46, 0x30, params);
}

bool SetReadMethodCommand(LinkContext& link, const ReadMethod& method, ReadMethodTrace form)
{
    bool accepted = false;
    ReaderCommand command;
    command.frame = [&] { return readMethodFrame(method); };
    command.style = MinCountExchange(DelayedAck{100}, MinCountReply{9, 3, true, {}});
    command.onMismatch = MismatchChoice::Nothing;
    command.decode = [&](const ReplyFrame& reply) {
        if (showNegativeReply(link.dialogs, reply))
            return;
        const std::uint8_t letter = reply.byteAt(kStatusAt);
        if (letter == 'Y')
            accepted = true;
        else if (letter == 'N')
            link.dialogs.showBox(ResultBox("Set the Method of Reading", "Set the Method of Reading Error"));
    };
    if (form == ReadMethodTrace::Record) {
        command.style.wholeReply.asReceived = true;
        command.traceEnd = TraceEnd::LineEndOnly;
    }
    runReaderCommand(link, command);
    return accepted;
}

}  // namespace mrd
