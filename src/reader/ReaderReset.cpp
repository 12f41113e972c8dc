#include "reader/ReaderReset.h"

#include "link/MessageBoxes.h"
#include "reader/Windows1252.h"

#include <array>

namespace mrd {

namespace {

constexpr std::uint8_t kResetCommand = 0x30;
constexpr std::uint8_t kResetStay = 0x30;

// Indexed like SeriesList: MRD-925, MRD-617, MRD-743/745, MRD-852, MRD-954.
constexpr std::array<ResetProcedure, 5> kResetProcedures{{
    {0, false},
    {0, false},
    {2, false},
    {3, true},
    {2, false},
}};

// The identification text stands in text bytes 2 to 14; a shorter body is a mere status answer.
constexpr std::size_t kInfoFirst = 2;
constexpr std::size_t kInfoLast = 14;
constexpr std::size_t kStatusOnlyBody = 5;

void showManufacturerInfo(Dialogs& dialogs, const ReplyFrame& reply)
{
    Bytes text;
    for (std::size_t i = kInfoFirst; i <= kInfoLast; ++i)
        text.push_back(reply.textAt(i));
    dialogs.showBox(ResultBox("Manufacturer Information", windows1252ToUtf8(text)));
}

}  // namespace

ExchangeStyle ResetProcedure::style() const
{
    return polledAck ? PolledAckExchange(3) : DelayedAckExchange(100, 3);
}

std::optional<std::uint8_t> ResetProcedure::subcommand(int ResetOption) const
{
    if (options == 0)
        return kResetStay;
    if (ResetOption < 1 || ResetOption > options)
        return std::nullopt;
    return static_cast<std::uint8_t>(kResetStay + ResetOption - 1);
}

ResetProcedure resetProcedureFor(std::size_t model)
{
    return kResetProcedures.at(model);
}

void ResetReader(LinkContext& link, const ResetProcedure& procedure, int ResetOption)
{
    const auto subcommand = procedure.subcommand(ResetOption);
    if (!subcommand) {
        if (!link.trace.isRecording())
            link.trace.clear();
        link.port.discardInput();
        return;
    }
    runReaderCommand(link, {
        [sub = *subcommand] { return frameBytes(kResetCommand, sub); },
        procedure.style(),
        MismatchChoice::BccError,
        [&link](const ReplyFrame& reply) {
            if (showNegativeReply(link.dialogs, reply) || reply.bodySize() <= kStatusOnlyBody)
                return;
            showManufacturerInfo(link.dialogs, reply);
        },
    });
}

void QueryManufacturerInfo(LinkContext& link, bool PortOpenFlag)
{
    if (!PortOpenFlag) {
        link.dialogs.showBox(CautionBox(kPortSetupFirst));
        return;
    }
    runReaderCommand(link, {
        [] { return frameBytes(0x2F, 0x30); },
        DelayedAckExchange(100, 3),
        MismatchChoice::BccError,
        [&link](const ReplyFrame& reply) {
            if (!showNegativeReply(link.dialogs, reply))
                showManufacturerInfo(link.dialogs, reply);
        },
    });
}

}  // namespace mrd
