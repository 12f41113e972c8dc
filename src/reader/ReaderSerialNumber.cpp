#include "reader/ReaderSerialNumber.h"

#include "link/MessageBoxes.h"
#include "reader/Windows1252.h"

namespace mrd {

namespace {

constexpr std::uint8_t kSerialCommand = 0x30;
constexpr std::uint8_t kReadSn = 0x3A;
constexpr std::uint8_t kWriteSn = 0x3B;

// Text byte 3 counts the characters that follow from text byte 4 on.
constexpr std::size_t kCountAt = 3;
constexpr std::size_t kFirstCharacterAt = 4;

constexpr std::string_view kReadTitle = "Read SN of Card Reader";
constexpr std::string_view kWriteTitle = "Write SN of Card Reader";

// The serial number of a positive answer, read before anything is replaced.
std::string serialNumberOf(const ReplyFrame& reply)
{
    const std::size_t count = reply.textAt(kCountAt);
    Bytes characters;
    for (std::size_t j = 0; j < count; ++j)
        characters.push_back(reply.textAt(kFirstCharacterAt + j));
    return withoutBlanksAround(windows1252ToUtf8(characters));
}

}  // namespace

std::string withoutBlanksAround(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void ReadSerialNumber(LinkContext& link, std::string& ReadSnValue,
                      const std::function<void()>& showSerialNumber)
{
    runReaderCommand(link, {
        [] { return frameBytes(kSerialCommand, kReadSn); },
        DelayedAckExchange(100, 3),
        MismatchChoice::BccError,
        [&](const ReplyFrame& reply) {
            if (showNegativeReply(link.dialogs, reply))
                return;
            const std::uint8_t letter = reply.textAt(2);
            if (letter == 'Y') {
                ReadSnValue = serialNumberOf(reply);
                showSerialNumber();
            } else if (letter == 'N') {
                link.dialogs.showBox(ResultBox(kReadTitle, "Read SN of Card Reader Error"));
            }
        },
    });
}

Bytes writeSnFrame(std::string_view WriteSnValue)
{
    const auto characters = utf8ToWindows1252(WriteSnValue);
    if (!characters)
        throw DataFailure("serial number has a character without a code-page byte");
    if (characters->size() > kSerialNumberLength)
        throw DataFailure("serial number too long");
    Bytes params{static_cast<std::uint8_t>(characters->size())};
    params.insert(params.end(), characters->begin(), characters->end());
    return frameBytes(kSerialCommand, kWriteSn, params);
}

void WriteSerialNumber(LinkContext& link, std::string_view WriteSnValue)
{
    static constexpr LetterText texts[] = {
        {'Y', "Write SN of Card Reader Success"},
        {'N', "Write SN of Card Reader Error"},
    };
    runReaderCommand(link, {
        [WriteSnValue] { return writeSnFrame(WriteSnValue); },
        DelayedAckExchange(500, 3),
        MismatchChoice::BccError,
        [&link](const ReplyFrame& reply) {
            showStatusOutcome(link.dialogs, reply, 2, kWriteTitle, texts);
        },
    });
}

}  // namespace mrd
