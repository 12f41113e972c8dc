#include "contact/ContactCardCommand.h"

#include "contact/IcGridCells.h"
#include "link/MessageBoxes.h"
#include "link/ReplyFrame.h"
#include "link/TraceLine.h"
#include "shell/ReaderGates.h"

#include <array>
#include <string>

namespace mrd {

namespace {

// The reply text proper: the body without its last two bytes, the ETX and the check byte.
std::size_t replyTextSize(const ReplyFrame& reply)
{
    return reply.bodySize() > 2 ? reply.bodySize() - 2 : 0;
}

// The data a positive read carries, from the reply text alone.
Bytes readData(const CardReadData& read, const ReplyFrame& reply)
{
    const std::size_t textSize = replyTextSize(reply);
    const std::size_t present = textSize > read.from ? textSize - read.from : 0;
    const std::size_t count = read.count.value_or(present);
    if (count > present)
        throw DataFailure("the reply text holds fewer data than the read takes");
    Bytes data;
    data.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        data.push_back(reply.textAt(read.from + i));
    return data;
}

// Takes the data of a 'Y' where the row puts them; returns the text of the 'Y' box.
std::string takeReadData(ContactCardContext& context, const ContactCardCommand& row,
                         const ReplyFrame& reply)
{
    Bytes data = readData(*row.read, reply);
    if (row.successText)
        return row.successText(data);
    // A success that brings nothing to show is no read the operator can use.
    if (data.empty())
        throw DataFailure("a positive read without data");
    if (row.readInto) {
        row.readInto(data);
    } else {
        context.IcReadBuffer = std::move(data);
        FillIcGrid(context.grid, context.IcReadBuffer);
    }
    return std::string(row.success);
}

void decode(ContactCardContext& context, const ContactCardCommand& row, const ReplyFrame& reply)
{
    if (showNegativeReply(context.link.dialogs, reply))
        return;
    // The letter is a text byte: a short text never lends its ETX or check byte for it.
    if (row.statusAt >= replyTextSize(reply))
        throw DataFailure("the reply text ends before its status letter");
    const bool success = reply.textAt(row.statusAt) == 'Y';
    std::string successText(row.success);
    if (success && row.read)
        successText = takeReadData(context, row, reply);

    std::array<LetterText, 5> texts{{
        {'Y', successText},
        {'N', row.failure},
        {'E', kNoCardInReader},
        {'W', kCardNotAtIcPosition},
        {'F', row.deposit},
    }};
    const std::size_t known = row.deposit.empty() ? 4 : 5;
    showStatusOutcome(context.link.dialogs, reply, row.statusAt, row.title,
                      std::span(texts).first(known));

    if (success && row.afterSuccess)
        row.afterSuccess();
}

ContactCardEnd endOf(CommandEnd end)
{
    switch (end) {
    case CommandEnd::Decoded:
        return ContactCardEnd::Decoded;
    case CommandEnd::Mismatch:
        return ContactCardEnd::Mismatch;
    case CommandEnd::NotAcknowledged:
    case CommandEnd::CommFailure:
        return ContactCardEnd::CommFailure;
    case CommandEnd::Refused:
        return ContactCardEnd::Refused;
    case CommandEnd::EnqSent:  // no memory-card command leaves its reply to a timer
    case CommandEnd::DataFailure:
        break;
    }
    return ContactCardEnd::DataFailure;
}

}  // namespace

Bytes contactCardFrame(const ContactCardCommand& row, const IcGridCells& grid)
{
    std::optional<std::size_t> dataCount;
    if (row.dataCountParam)
        dataCount = row.params.at(*row.dataCountParam)();
    const std::uint8_t sub = row.sub();
    Bytes params;
    params.reserve(row.params.size() + dataCount.value_or(0));
    for (const CardByte& param : row.params)
        params.push_back(param());
    if (dataCount) {
        const Bytes data = GridWriteData(grid, *dataCount);
        params.insert(params.end(), data.begin(), data.end());
    }
    if (row.data) {
        const Bytes data = row.data();
        params.insert(params.end(), data.begin(), data.end());
    }
    return frameBytes(row.command, sub, params);
}

ContactCardEnd runContactCardCommand(ContactCardContext& context, const ContactCardCommand& row)
{
    LinkContext& link = context.link;
    if (!portSetUp(context.session, link.dialogs))
        return ContactCardEnd::Refused;
    if (!link.trace.isRecording())
        link.trace.clear();
    if (row.clearsGrid)
        context.grid.clearCells();

    // The inputs are read before the exchange starts, so that a refusal can end the command
    // before anything is flushed, sent or traced; input that does not convert ends in the tail.
    std::optional<Bytes> frame;
    try {
        if (row.beforeFrame)
            row.beforeFrame();
        frame = contactCardFrame(row, context.grid);
    } catch (const CardRefusal& refusal) {
        link.dialogs.showBox(CautionBox(refusal.what()));
        return ContactCardEnd::Refused;
    } catch (const DataFailure&) {
    }

    ExchangeStyle style = row.style.value_or(PolledAckExchange(row.bodyWaitSeconds));
    style.breakSendLine = row.dataCountParam.has_value() || static_cast<bool>(row.data);
    style.sendLineFirst = row.sendLineFirst;
    const ReaderCommand command{
        [&frame]() -> Bytes {
            if (!frame)
                throw DataFailure("input does not convert");
            return *frame;
        },
        style,
        row.onMismatch,
        [&](const ReplyFrame& reply) { decode(context, row, reply); },
        TraceEnd::None,
    };
    const CommandEnd end = runReaderCommand(link, command);
    if (end != CommandEnd::Decoded || row.traceEndAfterDecode) {
        link.trace.append(TraceLine::endOfOperation());
        link.trace.moveCaretToEnd();
    }
    return endOf(end);
}

}  // namespace mrd
