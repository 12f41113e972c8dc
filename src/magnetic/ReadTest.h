#pragma once

#include "link/FrameExchange.h"
#include "magnetic/AutoTestLog.h"
#include "magnetic/ReadTestRecord.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mrd {

class MagneticPage;
class ReaderMain;
class WindowTimer;

// The continuous read test of the frame "AutoTest ": its start, its card cycle on the MRD-852
// and the MRD-954 (status poll, track request, receive, eject), and on the MRD-617 the reader's
// own uploads (upload poll, receive), each timer's tick one public step. Every exchange of the test goes to its record, AutoTest.txt, never to the trace panel.
// The stop is ReaderMain::RsCommand_Click, which ends the record through closeLog().
class ReadTest {
public:
    ReadTest(ReaderMain& main, MagneticPage& page, const std::filesystem::path& programFolder);

    bool ReadTestRunning = false;
    std::int64_t ReadTestCount = 0;  // reads asked for, taken from the count box at the start
    PollRepeat poll;                 // the status poll's shortening of its record

    // "Read" of the frame: the checks, the record opened, the controls set, the model's first step.
    void RCommand_Click();
    // The MRD-852's first step: the card stop position, then the status poll.
    void ReadTestStart852();
    // The status poll: waits for a card.
    void Timer954a_Timer();
    // The track request: the send half of the read.
    void Timer954a1_Timer();
    // The receive step: the reply recorded, decoded, shown and counted, then the eject.
    void Timer954a2_Timer();
    // The eject after each read; the next poll, or the end of the test.
    void ReadTestEject954();
    void ReadTestEject852();

    // The MRD-617's first step: its reading method, traced in the record.
    void SetReadMethodForTest();
    // The upload poll: ends the test once the count is reached, else answers the reader's ENQ.
    void Timer617a_Timer();
    // The upload's receive step: the reply recorded, decoded, shown and counted, then the poll.
    void Timer617b_Timer();

    // The stop's part in the record: the line of a run of no-card polls held back, then the
    // record closed. Writes nothing when no test has the record open.
    void closeLog();
    // A record that could not be written or closed stops the test and shows its one box, once.
    void reportLogFailure();

    AutoTestLog& log() { return log_; }

private:
    // A command of the cycle whose reply is read whole: its end, and the reply when its check
    // byte matched and it holds a status letter.
    struct Recorded {
        CommandEnd end;
        std::optional<ReplyFrame> reply;
    };
    // Runs it on the record: the reply as received and an empty line after it, no line end
    // of its own after a failure.
    Recorded runRecorded(std::function<Bytes()> frame, ExchangeStyle style);
    void startUploadTest();
    // A receive step's reply, 12 s for its header and 3 s for its body; its line goes to the
    // record in `format` when it came whole.
    SplitReplyReceipt receiveRecorded(TraceLine::SplitBodyFormat format);
    struct EjectModel;
    void eject(const EjectModel& model);
    void refuse(const std::string& text);
    void pollFailed();
    void countRead(bool error);
    // The count box as a number; a text that is not one leaves the count taken at the start.
    std::int64_t readsAsked() const;
    std::uint64_t readsDone() const;
    LinkContext logLink(TraceSink& trace);

    ReaderMain& main_;
    MagneticPage& page_;
    AutoTestLog log_;
    bool failureShown_ = false;
};

// The count box's text as a whole number of reads: blanks, a sign, decimal digits and a fraction,
// rounded down ("2.7" gives 2, "-0.5" gives -1). nullopt for any other text.
std::optional<std::int64_t> readTestCountOf(std::string_view text);

}  // namespace mrd
