#include "rf/ValueBlockCommands.h"

#include "link/MessageBoxes.h"
#include "rf/ValueText.h"
#include "shell/ReaderGates.h"
#include "shell/ReaderSession.h"

namespace mrd {

namespace {

constexpr std::size_t kStatusAt = 4;
constexpr std::size_t kBlockAt = 5;
constexpr int kReplyWaitMs = 250;

constexpr std::string_view kReadTitle = "Read Data";
// Some of Read's boxes have a blank before their title.
constexpr std::string_view kReadTitleIndented = " Read Data";
constexpr std::string_view kNoRfCard = "No RF Card in Reader";
constexpr std::string_view kNotAtIc = "The card is not at the IC card position";

constexpr LetterText kReadTexts[] = {
    {'0', kNoRfCard, kReadTitle},
    {'1', "Sector Error", kReadTitleIndented},
    {'2', "S/N Error", kReadTitle},
    {'3', "Password Error", kReadTitleIndented},
    {'4', "Read Data Failure", kReadTitle},
    {'E', "No Card in Reader", kReadTitle},
    {'W', kNotAtIc, kReadTitle},
};
constexpr LetterText kInitializeTexts[] = {
    {'Y', "Write Block Data Succful"},
    {'0', kNoRfCard},
    {'1', "Sector Error"},
    {'2', "S/N Error"},
    {'3', "Password Error"},
    {'4', "Block Error"},
    {'E', "No Card In the Reader"},
    {'W', kNotAtIc},
};
constexpr LetterText kAddValueTexts[] = {
    {'Y', "Add Value Successful"},
    {'0', kNoRfCard},
    {'1', "Sector Error"},
    {'2', "S/N Error"},
    {'3', "Password Error"},
    {'4', "Block Error"},
    {'5', "Value Overload"},
    {'E', "No Card in Reader"},
    {'W', kNotAtIc},
};
constexpr LetterText kDevalueTexts[] = {
    {'Y', "Devalue Successful"},
    {'0', kNoRfCard},
    {'1', "Sector Error"},
    {'2', "S/N Error"},
    {'3', "Password Error"},
    {'4', "Block Data Format Error"},
    {'5', "Devalue Overload"},
    {'E', "No Card in the Reader"},
    {'W', kNotAtIc},
};

// In ValueOperation order. The reply line of Read continues one blank further in.
constexpr ValueOperationRow kRows[] = {
    {0x33, 7, kReadTitle, kReadTexts},
    {0x34, 6, "Write Block Data", kInitializeTexts},
    {0x37, 6, "Add Value", kAddValueTexts},
    {0x38, 6, "Devalue", kDevalueTexts},
};

std::int32_t valueOf(std::string_view valueText)
{
    if (const auto value = DecimalValue(valueText))
        return *value;
    throw DataFailure("not a 32-bit value");
}

// The frame's text after the subcommand: sector, block, and what the operation writes.
Bytes parameters(const ReaderSession& session, ValueOperation operation, unsigned block,
                 std::string_view blockText, std::string_view valueText)
{
    if (block > 0xFF)
        throw DataFailure("block above FF");
    Bytes params{static_cast<std::uint8_t>(session.RfSector), static_cast<std::uint8_t>(block)};
    switch (operation) {
    case ValueOperation::Read:
        break;
    case ValueOperation::Initialize: {
        const ValueBlock written{valueOf(valueText),
                                 ValueBlockAddress(session.RfSector, blockText)};
        const RfBlockData bytes = written.bytes();
        params.insert(params.end(), bytes.begin(), bytes.end());
        break;
    }
    case ValueOperation::AddValue:
    case ValueOperation::Devalue: {
        const ValueBytes amount = valueBytes(valueOf(valueText));
        params.insert(params.end(), amount.begin(), amount.end());
        break;
    }
    }
    return params;
}

// Read's 'Y': the block's first eight bytes, which must hold a value and its complement.
void showReadBlock(Dialogs& dialogs, const ReplyFrame& reply,
                   const std::function<void(const ValueViews&)>& showRead)
{
    ValueBlockHead head{};
    for (std::size_t k = 0; k < head.size(); ++k)
        head[k] = reply.dataAt(kBlockAt + k);
    if (!ValueCheckPasses(head)) {
        dialogs.showBox(ResultBox(kReadTitleIndented, "Read Data Failure"));
        return;
    }
    if (showRead)
        showRead(valueViews({head[0], head[1], head[2], head[3]}));
    dialogs.showBox(ResultBox(kReadTitle, "Read Data Successful"));
}

}  // namespace

const ValueOperationRow& valueOperationRow(ValueOperation operation)
{
    return kRows[static_cast<std::size_t>(operation)];
}

void RunValueOperation(RfCardContext& rf, ValueOperation operation, std::string_view blockText,
                       std::string_view valueText,
                       const std::function<void(const ValueViews&)>& showRead)
{
    Dialogs& dialogs = rf.link.dialogs;
    if (!portSetUp(rf.session, dialogs))
        return;
    const std::optional<unsigned> block = BlockNumber(blockText);
    if (!block) {
        dialogs.showBox(DataErrorBox());
        return;
    }
    // Block 0 of sector 0 holds the card's serial number and maker data, the key block its keys:
    // neither can hold a value.
    if ((*block == 0 && rf.session.RfSector == 0) || *block == unsigned{kRfKeyBlock}) {
        dialogs.showBox(CautionBox(kWriteProhibited));
        return;
    }

    const ValueOperationRow& row = valueOperationRow(operation);
    runReaderCommand(rf.link, {
        [&] {
            return frameBytes(kRfCommand, row.subcommand,
                              parameters(rf.session, operation, *block, blockText, valueText));
        },
        FixedDelayExchange(kReplyWaitMs, {row.replyIndent, true}),
        MismatchChoice::Nothing,
        [&](const ReplyFrame& reply) {
            if (operation == ValueOperation::Read && !reply.isNegative()
                && reply.textAt(kStatusAt) == 'Y') {
                showReadBlock(dialogs, reply, showRead);
                return;
            }
            showStatusOutcome(dialogs, reply, kStatusAt, row.title, row.texts);
        },
        TraceEnd::LineEndOnly,
    });
}

}  // namespace mrd
