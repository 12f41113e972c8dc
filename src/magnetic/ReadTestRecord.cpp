#include "magnetic/ReadTestRecord.h"

namespace mrd {

std::string ReadTestRecord::repeatLine(std::int64_t count)
{
    return "Same  " + std::to_string(count) + " times\r\n" + std::string(kEmptyLine);
}

void PollRepeat::replyReceived(std::uint8_t letter, bool loggedAtOnce, std::string_view tickLines,
                               TraceSink& log)
{
    if (loggedAtOnce)
        LastPollStatus = letter;
    ++PollRepeatCount;
    if (letter == LastPollStatus) {
        PollRepeating = true;
    } else {
        if (LastPollStatus != 'J')
            log.append(ReadTestRecord::repeatLine(PollRepeatCount));
        PollRepeating = false;
        PollRepeatCount = 0;
        log.append(tickLines);
        log.append(ReadTestRecord::kEmptyLine);
    }
    LastPollStatus = letter;
}

void PollRepeat::writePendingNoCardRun(TraceSink& log) const
{
    if (LastPollStatus == 'N' && PollRepeatCount != 0)
        log.append(ReadTestRecord::repeatLine(PollRepeatCount));
}

void PollTickTrace::append(std::string_view text)
{
    lines_ += text;
    if (atOnce_)
        log_.append(text);
}

}  // namespace mrd
