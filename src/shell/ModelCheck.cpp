/*
 * Checks that the unit answers as the model the label names. It sends a reset frame through
 * runReaderCommand, and the reply handler gathers text bytes 2 to 14. It then looks for the
 * model's number in them, applies that model's states, and records the detected model or warns the
 * operator.
 */
#include "shell/ModelCheck.h"

#include "link/MessageBoxes.h"
#include "shell/ModelControlStates.h"

namespace mrd {

namespace {

// The model number stands somewhere in text bytes 2 to 14 of the reset reply.
constexpr std::size_t kModelTextFirst = 2;
constexpr std::size_t kModelTextLast = 14;

const Box kWrongModelBox{BoxIcon::Exclamation, "Auto-test the model",
                         "The model you choose is not fit for the unit you are using now\r\n"
                         "\r\n"
                         "Please re-choose a proper model"};

}  // namespace

void CheckUnitModel(LinkContext& link, std::string_view typeLabel, std::string& DetectedModel,
                    const std::function<void(std::size_t model, bool found)>& applyStates)
{
    ReaderCommand command{
        [] { return frameBytes(0x30, 0x30); },
        DelayedAckExchange(100, 3),
        MismatchChoice::BccError,
        [&](const ReplyFrame& reply) {
            // A reply this short shows the negative-reply box and applies no states.
            if (reply.bodySize() < 6) {
                showNegativeReply(link.dialogs, reply);
                return;
            }
            std::string modelText;
            // Thirteen characters, bytes 2 to 14 inclusive.
            for (std::size_t i = kModelTextFirst; i <= kModelTextLast; ++i)
                modelText += static_cast<char>(reply.textAt(i));

            const auto model = modelIndex(typeLabel);
            // A label naming no model applies nothing and shows nothing.
            if (!model)
                return;
            const ModelCheckEntry& entry = modelCheckEntries()[*model];
            // A plain substring search: for "MRD-743/745", index 2, any "743" in the text counts
            // and records "MRD-745".
            const bool found = modelText.find(entry.number) != std::string::npos;
            applyStates(*model, found);
            if (found)
                DetectedModel = entry.detected;
            else
                link.dialogs.showBox(kWrongModelBox);
        },
        TraceEnd::None,
    };
    runReaderCommand(link, command);
}

}  // namespace mrd
