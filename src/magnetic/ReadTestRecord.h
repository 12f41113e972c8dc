#pragma once

#include "link/TraceLine.h"
#include "link/TraceSink.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mrd {

// The records of AutoTest.txt besides the exchange lines. Each record is a line with its CR LF.
namespace ReadTestRecord {

inline constexpr std::string_view kEmptyLine = "\r\n";
// Two empty lines: the mark a failed step leaves.
inline constexpr std::string_view kGap = "\r\n\r\n";

// "Same ", the count with a blank before it, " times", and an empty line after it: how many
// status polls brought the same letter ("Same  37 times").
std::string repeatLine(std::int64_t count);

// The MRD-852/954 track reply's line: the header bytes do not count towards the first 25, and a
// break indents by 4.
inline constexpr TraceLine::SplitBodyFormat kTrackReplyBody{4, 0};
// The MRD-617 upload's line: 25 bytes to a line, the header bytes counted, a break indents by 7.
inline constexpr TraceLine::SplitBodyFormat kUploadReplyBody{7, 3};

}  // namespace ReadTestRecord

// The status poll's shortening of its record: while the reader keeps answering with one letter,
// only the first poll of the run is written; the poll that brings another letter writes how many
// polls the run had (not after a run of 'J', a card in the reader) and then its own lines.
class PollRepeat {
public:
    std::int64_t PollRepeatCount = 0;  // polls with a complete reply since the last reset
    bool PollRepeating = false;        // the last such poll repeated the letter before it
    std::uint8_t LastPollStatus = 0;   // that poll's letter; 0 after a reset

    // This poll's lines go to the record as they come.
    bool logsAtOnce() const { return PollRepeatCount == 0 && !PollRepeating; }
    // After a complete reply with status `letter`: `tickLines` are all of this poll's lines, which
    // went to `log` already when the poll logged at once. Writes what a change of letter calls for.
    void replyReceived(std::uint8_t letter, bool loggedAtOnce, std::string_view tickLines,
                       TraceSink& log);
    // The stop's record: the repeat line of a run of 'N' (no card) held back so far.
    void writePendingNoCardRun(TraceSink& log) const;
};

// The trace of one status poll: every line is kept for the poll's record, and written to the log
// at once when the poll logs at once.
class PollTickTrace final : public TraceSink {
public:
    PollTickTrace(TraceSink& log, bool atOnce) : log_(log), atOnce_(atOnce) {}

    void append(std::string_view text) override;
    void clear() override {}
    void moveCaretToEnd() override {}
    bool isRecording() const override { return true; }

    bool atOnce() const { return atOnce_; }
    const std::string& lines() const { return lines_; }

private:
    TraceSink& log_;
    bool atOnce_;
    std::string lines_;
};

}  // namespace mrd
