#include "magnetic/ClearReaderData.h"

#include <array>

namespace mrd {

void ClearReaderData(LinkContext& link)
{
    static constexpr std::array<LetterText, 2> kTexts{{
        {'Y', "Clear Data in Reader Success"},
        {'N', "Clear Data in Reader Error"},
    }};
    runReaderCommand(link, {
        [] { return frameBytes(0x47, 0x30); },
        DelayedAckExchange(100, 3),
        MismatchChoice::BccError,
        [&link](const ReplyFrame& reply) {
            showStatusOutcome(link.dialogs, reply, 2, "Clear Data in Reader", kTexts);
        },
    });
}

}  // namespace mrd
