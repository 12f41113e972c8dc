#pragma once

// The rig of any_reply_tests: a bench per run on fake time, the checks every run must pass, and
// the series a row runs. Each row of commands is one test case (AnyReplyCommand), so a failure
// names its row, and the row's name seeds its replies, so adding a row changes no other row's.
//
//     MRD_ANY_REPLY_RUNS=100000 build/tests/any_reply_tests      # more runs (default 200 each)
//     MRD_ANY_REPLY_SEED=7 build/tests/any_reply_tests           # other replies

#include "contact/ContactCardCommand.h"
#include "contact/FakeGrid.h"
#include "contact/Sle4428Commands.h"
#include "link/FrameExchange.h"
#include "link/MessageBoxes.h"
#include "link/TraceLine.h"
#include "shell/ReaderSession.h"
#include "support/FakeClock.h"
#include "support/FakeSerialPort.h"
#include "support/RandomReader.h"
#include "support/RecordingDialogs.h"
#include "support/StringTrace.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace mrd::anyreply {

using test::Rng;

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback);

inline const std::uint64_t kSeed = fromEnvironment("MRD_ANY_REPLY_SEED", 8);
// Runs per style and per row: seconds in CI under the sanitizers; more on request.
inline const std::uint64_t kRuns = fromEnvironment("MRD_ANY_REPLY_RUNS", 200);

// The fake port with the time of every write and of every read that took bytes.
class TimedPort final : public SerialPort {
public:
    struct Event {
        std::chrono::nanoseconds at;
        bool write;
        Bytes bytes;
    };

    TimedPort(test::FakeSerialPort& port, test::FakeClock& clock) : port_(port), clock_(clock) {}

    OpenResult open(int number, std::string_view settings) override
    {
        return port_.open(number, settings);
    }
    std::string errorText() const override { return port_.errorText(); }
    void close() override { port_.close(); }
    bool isOpen() const override { return port_.isOpen(); }
    std::optional<std::size_t> bytesWaiting() override { return port_.bytesWaiting(); }
    std::optional<Bytes> read(std::size_t count) override { return logged(port_.read(count)); }
    std::optional<Bytes> readAll() override { return logged(port_.readAll()); }
    bool write(std::span<const std::uint8_t> bytes) override
    {
        events_.push_back({clock_.monotonic(), true, Bytes(bytes.begin(), bytes.end())});
        return port_.write(bytes);
    }
    bool discardInput() override { return port_.discardInput(); }
    bool waitForData(std::chrono::milliseconds timeout) override
    {
        return port_.waitForData(timeout);
    }

    const std::vector<Event>& events() const { return events_; }
    // Forgets every event so far, for a bench that starts a run afresh.
    void forget() { events_.clear(); }
    // The bytes of every write (`written`) or of every read that took some, one entry each.
    std::vector<Bytes> transfers(bool written) const;

private:
    std::optional<Bytes> logged(std::optional<Bytes> bytes)
    {
        if (bytes && !bytes->empty())
            events_.push_back({clock_.monotonic(), false, *bytes});
        return bytes;
    }

    test::FakeSerialPort& port_;
    test::FakeClock& clock_;
    std::vector<Event> events_;
};

// Everything one run needs: a fresh line to a fresh random reader, at a random time of day.
struct Bench {
    explicit Bench(std::uint64_t seed);

    std::chrono::nanoseconds elapsed() { return clock.monotonic() - start; }
    std::vector<Bytes> writes() const { return port.transfers(true); }
    std::vector<Bytes> reads() const { return port.transfers(false); }

    Rng rng;
    test::FakeClock clock;
    test::RandomReader reader;
    test::FakeSerialPort fakePort{clock, &reader};
    TimedPort port{fakePort, clock};
    test::StringTrace trace;
    test::RecordingDialogs dialogs;
    LinkContext link{port, clock, trace, dialogs};
    ReaderSession session;
    test::FakeGrid grid;
    Bytes IcReadBuffer;
    ContactCardContext cards{link, session, grid, IcReadBuffer};
    Sle4428Psc Sle4428VerifiedPsc{};
    std::chrono::nanoseconds start = clock.monotonic();

    // A row that runs two commands one after the other (a status query, then the move it
    // allows) marks where the second begins: each command's boxes are checked on their own.
    void beginCommand()
    {
        commandStarts.push_back(dialogs.boxes().size());
        commandEvents.push_back(port.events().size());
    }
    std::vector<std::size_t> commandStarts;  // in the boxes
    std::vector<std::size_t> commandEvents;  // in the port's events
    // The exchange sends its ENQ more than once in a row and traces it once.
    bool enqTracedOnce = false;
    // What the row's own checks found in its run, besides what every command is checked for.
    std::optional<std::string> fault;
};

// ---- What every run must show -------------------------------------------------------------

bool isFailureBox(const Box& box);
bool isReplyErrorBox(const Box& box);
// A box that tells the operator what the reader did: the information icon, not the device's error.
bool isResultBox(const Box& box);

// The trace shows what was written, and of what was read only bytes that arrived, each line a run
// of bytes as one or more reads took them, in the order they were read. With `enqTracedOnce`, one
// ENQ line stands for the ENQs written one after the other.
std::optional<std::string> traceFaults(const std::string& trace, const std::vector<Bytes>& writes,
                                       const std::vector<Bytes>& reads,
                                       bool enqTracedOnce = false);
std::optional<std::string> traceFaults(Bench& bench);

// What sets a dispenser's trace apart from a reader's.
struct DispenserTraceForm {
    // Every reply line of two bytes or more shows "02" in place of its first byte, then the
    // bytes from the second on as read (the MRD-762's status and door replies).
    bool fixedFirstByte = false;
    // Whether `write`, which no send line shows, may go unshown; `lastUnshown` is the write just
    // before it when that went unshown too, else empty.
    std::function<bool(const Bytes& write, const Bytes& lastUnshown)> untraced;
};
// As traceFaults, but each send line must be one write, in the order written, and a write the
// trace leaves out must be one `form` allows.
std::optional<std::string> dispenserTraceFaults(const std::string& trace,
                                                const std::vector<Bytes>& writes,
                                                const std::vector<Bytes>& reads,
                                                const DispenserTraceForm& form);
// The bytes as the trace shows them, "02 41 50".
std::string hexText(const Bytes& bytes);
// The boxes of one command: one outcome, shown last, and never a result after a failure.
// `refusals` are information boxes of the command's own that tell why it goes no further: no
// result of the reader's.
std::optional<std::string> boxFaults(const std::vector<Box>& boxes,
                                     const std::vector<Box>& refusals = {});
// The reader refused each frame: nothing but its refusal (or a failure box, or one of
// `refusals`) may show.
std::optional<std::string> negativeReplyFaults(const Bench& bench,
                                               const std::vector<Box>& refusals = {});
// What a run showed: its trace, its boxes and every read.
std::string describe(const std::string& trace, const std::vector<Box>& boxes,
                     const std::vector<Bytes>& reads);
std::string describe(Bench& bench);

// The series of the row named `name`: its runs' replies depend on its name alone.
std::uint64_t seriesOf(std::string_view name);

// Runs `runFaults` on `bench` for run `run`: whether it found a fault, which is then reported
// with what the run showed.
template <class B, class RunFaults>
bool reportedFault(std::string_view name, std::uint64_t run, B& bench, RunFaults& runFaults)
{
    auto fault = runFaults(bench);
    if (fault)
        ADD_FAILURE() << name << ", run " << run << " of seed " << kSeed << ": " << *fault
                      << describe(bench);
    return fault.has_value();
}

// Runs `runFaults` `kRuns` times, each run on a bench of its own (`B`, made from a seed of the
// row's series and the run's number). The row's first fault is reported with what its run showed,
// and ends the row.
template <class B, class RunFaults>
void runRow(std::string_view name, std::uint64_t series, RunFaults runFaults)
{
    for (std::uint64_t run = 0; run < kRuns; ++run) {
        B bench(Rng::seedFor(kSeed, series, run));
        if (reportedFault(name, run, bench, runFaults))
            return;
    }
}

// As runRow, on one bench for the whole row that each run starts afresh from its seed
// (`bench.startRun(seed)`): for benches that cost more to build than a run.
template <class B, class RunFaults>
void runRowOn(B& bench, std::string_view name, std::uint64_t series, RunFaults runFaults)
{
    for (std::uint64_t run = 0; run < kRuns; ++run) {
        bench.startRun(Rng::seedFor(kSeed, series, run));
        if (reportedFault(name, run, bench, runFaults))
            return;
    }
}

// ---- The rows of commands -----------------------------------------------------------------

struct CommandRow {
    // The test's name: the command with its page, card or unit, letters, digits and '_' only.
    std::string name;
    // Runs the command as its button does once the button's own checks have passed; inputs the
    // operator gives are drawn from `bench.rng`.
    std::function<void(Bench&)> run = {};
    // False for a command that reads a status letter from some replies whatever their marker:
    // a refusal may then show that letter's text (never a success, the rows' own tests show).
    bool refusalShowsOnlyItsErrorBox = true;
    // Information boxes with which the command itself declines to go on after the reader's
    // answer ("Please first remove the cards"): they report no result.
    std::vector<Box> refusals = {};
    // False for a step that traces nowhere: its trace must stay empty.
    bool traced = true;
    // The longest the command may take, its waits added up (a whole-second deadline half a
    // second over at most), where that is shorter than what any exchange may take.
    std::optional<std::chrono::milliseconds> longest = std::nullopt;
    // For a command that runs on something too slow to build for every run (the reader window):
    // builds it when the row starts and returns the run on it, which keeps it until the row ends.
    // `run` is then not used.
    std::function<std::function<void(Bench&)>()> rig = {};
};

inline void PrintTo(const CommandRow& row, std::ostream* out)
{
    *out << row.name;
}

std::string rowName(const ::testing::TestParamInfo<CommandRow>& info);

// `text` with every character that may not stand in a test's name left out ("MRD-743/745" gives
// "MRD743745").
std::string identifierOf(std::string_view text);

// ---- What the reader answered --------------------------------------------------------------

// The bytes read after the first ENQ of the run's command `command` (0 for the first, 1 for the
// one begun by beginCommand()) and before its next frame: the reply as the exchange took it;
// empty when the command sent no ENQ.
Bytes replyAfterEnq(const Bench& bench, std::size_t command = 0);

// The reply's status letter at text byte `at` when the reply says something: its check byte, the
// last byte read, matches the XOR of the bytes before it, and its marker is not 'N'. With
// `textOnly` the letter must be a text byte, before the ETX and the check byte. nullopt otherwise.
std::optional<std::uint8_t> letterOf(const Bytes& reply, std::size_t at, bool textOnly = false);

// What a contact card command may leave behind: the data of the last read and the grid.
struct CardData {
    Bytes IcReadBuffer;
    std::array<std::string, IcGridCells::kCellCount> cells;

    bool operator==(const CardData&) const = default;
};
CardData cardDataOf(const Bench& bench);

// What `row` left of its reply: its 'Y' box only for a reply that says 'Y'; a read fills
// IcReadBuffer and the grid only with that box (or, with more data than the grid holds, before the
// data error box that ends it); any other outcome leaves IcReadBuffer as it was and the grid as it
// was or emptied by the command; a command that does not read into them leaves both alone. A row
// that takes its data elsewhere is left to its own checks.
std::optional<std::string> cardDataFaults(const Bench& bench, const ContactCardCommand& row,
                                          const CardData& before);

// Runs one contact card command on data left by an earlier read, and checks what it left.
void runCardCommand(Bench& bench, const ContactCardCommand& row);

// One row for each button of a contact card page, `buttons` naming the values of `Button` from
// the first on, in order; `row` makes the button's command row with the page's inputs drawn from
// the bench. The rows are named after the page and the button.
template <class Button, class MakeRow>
void addCardPage(std::vector<CommandRow>& rows, const std::string& page,
                 std::initializer_list<const char*> buttons, MakeRow row)
{
    int button = 0;
    for (const char* name : buttons) {
        rows.push_back({page + "_" + name, [button, row](Bench& b) {
                            runCardCommand(b, row(static_cast<Button>(button), b));
                        }});
        ++button;
    }
}

// Every command of the reader, run against the random reader. Rows are instantiated by the
// file that builds them.
class AnyReplyCommand : public ::testing::TestWithParam<CommandRow> {};

// What every command run must show: one outcome, boxes in order, waits within their exchanges'
// deadlines, no success for a refusal, an honest trace.
std::optional<std::string> commandRunFaults(Bench& bench, const CommandRow& row);

// ---- Inputs as an operator leaves them ----------------------------------------------------

// A hex byte box: mostly one or two hex digits, sometimes not.
std::string byteBoxText(Rng& rng);
// A box's text as a command reads it when it runs: drawn now, kept for the run.
std::function<std::string()> byteBox(Rng& rng);
// The grid as far as the operator filled it.
void fillGrid(Bench& bench);
// What a reader may send of its own between two polls: mostly its ENQ, sometimes more or other.
Bytes announcement(Rng& rng);

template <std::size_t N>
std::array<std::string, N> byteBoxTexts(Rng& rng)
{
    std::array<std::string, N> texts;
    for (std::string& text : texts)
        text = byteBoxText(rng);
    return texts;
}

}  // namespace mrd::anyreply
