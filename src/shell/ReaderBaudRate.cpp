/*
 * Sends the reader its new baud rate as command 0x34 with a digit parameter, and shows the outcome
 * from the reply. A BaudChoice outside 1 to 6 means cancelled.
 */
#include "shell/ReaderBaudRate.h"

namespace mrd {

void setReaderBaudRate(LinkContext& link, int BaudChoice)
{
    // This covers 0, what Combot leaves when cancelled.
    if (BaudChoice < 1 || BaudChoice > static_cast<int>(kReaderBaudCaptions.size())) {
        // Cancelled: the command starts as any other, then ends before anything is sent.
        if (!link.trace.isRecording())
            link.trace.clear();
        // Cleared and discarded as any command start would do, so a cancel leaves the trace and
        // input the same way.
        link.port.discardInput();
        return;
    }
    // The reply letter 'Y' reports success and 'N' an error.
    static constexpr LetterText texts[] = {
        {'Y', "Reader Baud Rate Setup Success"},
        {'N', "Reader Baud Rate Setup Error"},
    };
    // BaudChoice 1 to 6 becomes the digit '0' to '5'; for example, 4 gives '3'.
    const auto parameter = static_cast<std::uint8_t>('0' + BaudChoice - 1);
    runReaderCommand(link, {
        [parameter] { return frameBytes(0x34, parameter); },
        PolledAckExchange(12),
        MismatchChoice::BccError,
        [&link](const ReplyFrame& reply) {
            showStatusOutcome(link.dialogs, reply, 2, "Set Baud Rate", texts);
        },
    });
}

}  // namespace mrd
