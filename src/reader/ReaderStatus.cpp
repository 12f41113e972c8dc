#include "reader/ReaderStatus.h"

#include "link/MessageBoxes.h"

#include <array>
#include <string>

namespace mrd {

namespace {

constexpr std::string_view kStatusTitle = "Status of  Reader";

const StatusProcedure kStatus925{
    false,
    "Reader Status",
    {{2, {{'Y', "One Card In The Reader"}, {'N', "No Card In The Reader"}}}},
    false,
    0,
};

const StatusProcedure kStatus617{
    false,
    kStatusTitle,
    {
        {2,
         {{'Y', "Card in the Reader"},
          {'Z', "Card do not Reach the Switch"},
          {'N', "No Card in the Reader"}}},
        {3,
         {{'0', "Operation Success, Can Read"},
          {'1', "Operation Error, Can Read"},
          {'2', "No Operation, Can not Read"}}},
    },
    true,
    0,
};

const StatusProcedure kStatus954{
    false,
    kStatusTitle,
    {
        {2,
         {{'Y', "Card is in the Reader"},
          {'O', "Card is at front side "},
          {'N', "No Card is in the Reader"}}},
        {3, {{'Y', "Permit the card in"}, {'N', "Prohibit the card in"}}},
    },
    true,
    0,
};

// The MRD-852 has no position 'G'.
const StatusProcedure kStatus852{
    true,
    kStatusTitle,
    {
        {2,
         {{'F', "There is long card in the reader"},
          {'H', "There is card at the front side"},
          {'I', "There is card at the front card-hold position"},
          {'J', "There is card in the reader"},
          {'K', "There is card at IC card operation position"},
          {'L', "There is card at the rear card-hold position"},
          {'M', "There is card at the rear side"},
          {'N', "No Card In The Reader"}}},
        {3,
         {{'I', "Permit magnetic cards in only from front"},
          {'J', "Permit all cards in from front"},
          {'K', "Permit card-in by mag signal"},
          {'N', "Prohibit the cards in from front"}}},
        {4, {{'J', "Permit all cards in from rear"}, {'N', "Prohibit the cards in from rear"}}},
    },
    true,
    5,
};

// Indexed like SeriesList: MRD-925, MRD-617, MRD-743/745, MRD-852, MRD-954.
const std::array<const StatusProcedure*, 5> kStatusProcedures{
    &kStatus925, &kStatus617, &kStatus925, &kStatus852, &kStatus954};

std::string_view textFor(const StatusLine& line, std::uint8_t value)
{
    for (const LetterText& entry : line.texts) {
        if (entry.letter == value)
            return entry.text;
    }
    return {};
}

void showStatus(Dialogs& dialogs, const StatusProcedure& procedure, const ReplyFrame& reply)
{
    if (reply.bodySize() <= procedure.statusOnlyBody)
        return;
    std::string text;
    bool anyText = false;
    for (const StatusLine& line : procedure.lines) {
        const std::string_view lineText = textFor(line, reply.textAt(line.at));
        anyText = anyText || !lineText.empty();
        if (&line != &procedure.lines.front())
            text += "\r\n";
        text += lineText;
    }
    if (anyText || procedure.boxWithoutText)
        dialogs.showBox(ResultBox(procedure.title, text));
}

}  // namespace

const StatusProcedure& statusProcedureFor(std::size_t model)
{
    return *kStatusProcedures.at(model);
}

void QueryStatus(LinkContext& link, const StatusProcedure& procedure)
{
    runReaderCommand(link, {
        [] { return frameBytes(0x31, 0x30); },
        procedure.polledAck ? PolledAckExchange(12) : DelayedAckExchange(100, 3),
        MismatchChoice::Nothing,
        [&link, &procedure](const ReplyFrame& reply) {
            if (!showNegativeReply(link.dialogs, reply))
                showStatus(link.dialogs, procedure, reply);
        },
    });
}

}  // namespace mrd
