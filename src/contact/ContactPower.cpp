/*
 * Sends the contact supply on or off command and shows its outcome. switchContactPower stops at
 * the port gate, picks the table entry for the supply, and runs one fixed-delay exchange whose
 * frame is command 0x33 with that entry's subcommand. The decoder shows the entry's text for 'Y',
 * or the not-at-position text for 'W'.
 */
#include "contact/ContactPower.h"

#include "contact/ContactCardCommand.h"
#include "link/MessageBoxes.h"
#include "shell/ReaderGates.h"

#include <array>

namespace mrd {

namespace {

struct PowerCommand {
    std::uint8_t sub;
    std::string_view title;
    std::string_view success;
};

// Entry 0 is On and entry 1 is Off, matching the index chosen in switchContactPower.
constexpr std::array<PowerCommand, 2> kPowerCommands{{
    {0x30, "Power On", "Power On Success"},
    {0x31, "Power Off", "Power Off Success"},
}};

}  // namespace

void switchContactPower(LinkContext& link, const ReaderSession& session, ContactSupply supply)
{
    if (!portSetUp(session, link.dialogs))
        return;
    const PowerCommand& power = kPowerCommands[supply == ContactSupply::On ? 0 : 1];
    // The lambdas hold `power` by reference; it is an element of a namespace-level constant array,
    // so it outlives the exchange.
    runReaderCommand(link, {
        [&power] { return frameBytes(0x33, power.sub); },
        FixedDelayExchange(250, {4, true}),
        MismatchChoice::Nothing,
        [&](const ReplyFrame& reply) {
            const std::array<LetterText, 2> texts{{{'Y', power.success},
                                                   {'W', kCardNotAtIcPosition}}};
            // Text byte 2 is frame offset 5 of the reply read whole.
            showStatusOutcome(link.dialogs, reply, 2, power.title, texts);
        },
    });
}

}  // namespace mrd
