#include "reader/CardTypeDetection.h"

#include "link/MessageBoxes.h"

namespace mrd {

namespace {

constexpr int kRfPage = 1;
constexpr int kIcPage = 2;

// The answer needs text bytes 2 and 3 to name a card.
constexpr std::size_t kShortestNamingBody = 6;

constexpr std::array<CardTypeRow, 21> kCardTypes{{
    {'N', '0', "No Card In The Reader ", std::nullopt, std::nullopt},
    {'N', '1', "Unknow Type", std::nullopt, std::nullopt},
    {'N', '2', "The card is not on the IC card operation position", std::nullopt, std::nullopt},
    {'0', '0', "RF Card", kRfPage, std::nullopt},
    {'1', '0', "CPU CARD(T=0)", kIcPage, 0},
    {'1', '1', "CPU CARD(T=1)", kIcPage, 0},
    {'2', '0', "24C01", kIcPage, 4},
    {'2', '1', "24C02", kIcPage, 4},
    {'2', '2', "24C04", kIcPage, 4},
    {'2', '3', "24C08", kIcPage, 4},
    {'2', '4', "24C16", kIcPage, 4},
    {'2', '5', "24C32", kIcPage, 4},
    {'2', '6', "24C64", kIcPage, 4},
    {'3', '0', "SLE4442", kIcPage, 3},
    {'3', '1', "SLE4428", kIcPage, 2},
    {'4', '0', "AT88S102", kIcPage, 8},
    {'4', '1', "AT88S1604", kIcPage, 5},
    {'4', '2', "AT45D041", kIcPage, 7},
    {'4', '3', "AT88S1608", kIcPage, 6},
    // No page serves these two; the empty last page is brought forward all the same.
    {'5', '0', "AT93C46", kIcPage, 9},
    {'5', '1', "AT93C46A", kIcPage, 9},
}};

constexpr LetterText kMoveTexts[] = {
    {'N', "Move Card Error"},
    {'E', "No Card In The Reader"},
    {'W', "The card is not on the IC card operation position"},
};

void closeTrace(TraceSink& trace)
{
    trace.append(TraceLine::endOfOperation());
    trace.moveCaretToEnd();
}

}  // namespace

const std::array<CardTypeRow, 21>& cardTypeTable()
{
    return kCardTypes;
}

const CardTypeRow* findCardType(std::uint8_t family, std::uint8_t variant)
{
    for (const CardTypeRow& row : kCardTypes) {
        if (row.family == family && row.variant == variant)
            return &row;
    }
    return nullptr;
}

bool MoveCardToIcPosition(LinkContext& link)
{
    bool CardAtIcPosition = false;
    runReaderCommand(link, {
        [] { return frameBytes(0x32, 0x2F); },
        DelayedAckExchange(300, 12),
        MismatchChoice::BccError,
        [&](const ReplyFrame& reply) {
            if (showNegativeReply(link.dialogs, reply))
                return;
            if (reply.textAt(2) == 'Y')
                CardAtIcPosition = true;
            else
                showStatusOutcome(link.dialogs, reply, 2, "Move Card", kMoveTexts);
        },
        TraceEnd::OpenAfterDecode,
    });
    return CardAtIcPosition;
}

void DetectCardType(LinkContext& link, const std::function<void(const CardTypeRow&)>& showPages)
{
    bool leaveTraceOpen = false;
    runReaderCommand(link, {
        [] { return frameBytes(0x31, 0x31); },
        PolledAckExchange(12),
        MismatchChoice::Nothing,
        [&](const ReplyFrame& reply) {
            if (showNegativeReply(link.dialogs, reply) || reply.bodySize() < kShortestNamingBody)
                return;
            const CardTypeRow* row = findCardType(reply.textAt(2), reply.textAt(3));
            leaveTraceOpen = true;
            if (row) {
                showPages(*row);
                link.dialogs.showBox(ResultBox("Auto Test", row->text));
            }
        },
        TraceEnd::None,
    });
    if (!leaveTraceOpen)
        closeTrace(link.trace);
}

}  // namespace mrd
