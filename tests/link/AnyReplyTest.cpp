// Every exchange style and every reader command, run again and again against a reader that
// answers anything at all (tests/support/RandomReader.h). Whatever comes back, each run must end
// in one outcome of its command, show no success for a refusal, trace only bytes that arrived, in
// the order they arrived, and keep to its deadlines. Seeded and repeatable: a failure names its seed and run,
// and stops its series there, so the runs up to it replay it.
//
//     MRD_ANY_REPLY_RUNS=100000 build/tests/any_reply_tests      # more runs (default 200 each)
//     MRD_ANY_REPLY_SEED=7 build/tests/any_reply_tests           # other replies
//
// A page's new command is one more row in commandRows(); a contact card page's buttons are one
// addCardPage() call.
#include "contact/ContactCardCommand.h"
#include "contact/ContactPower.h"
#include "contact/Cxx24Commands.h"
#include "contact/FakeGrid.h"
#include "contact/Sle4428Commands.h"
#include "contact/Sle4442Commands.h"
#include "cpusam/CardWindowCommands.h"
#include "link/CommandFrame.h"
#include "link/FrameExchange.h"
#include "link/MessageBoxes.h"
#include "link/TraceLine.h"
#include "magnetic/ClearReaderData.h"
#include "magnetic/TrackRequest.h"
#include "reader/CardTypeDetection.h"
#include "reader/ReaderReset.h"
#include "reader/ReaderSerialNumber.h"
#include "reader/ReaderStatus.h"
#include "reader/SensorStatus.h"
#include "rf/RfCardCommands.h"
#include "shell/ModelCheck.h"
#include "shell/ModelControlStates.h"
#include "shell/ReaderBaudRate.h"
#include "shell/ReaderSession.h"
#include "shell/UnitDetection.h"
#include "support/FakeClock.h"
#include "support/FakeSerialPort.h"
#include "support/RandomReader.h"
#include "support/RecordingDialogs.h"
#include "support/StringTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace mrd {
namespace {

using test::Rng;

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

const std::uint64_t kSeed = fromEnvironment("MRD_ANY_REPLY_SEED", 8);
// Runs per style and per command: seconds in CI under the sanitizers; more on request.
const std::uint64_t kRuns = fromEnvironment("MRD_ANY_REPLY_RUNS", 200);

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
    explicit Bench(std::uint64_t seed) : rng(seed), reader(rng.next())
    {
        fakePort.openNow();
        trace.setRecording(true);  // the run's whole trace stays for the checks
        // Midnight and the half seconds the deadlines round at are where waits go wrong.
        const double start = rng.percent(20) ? 86399.0 - static_cast<double>(rng.below(40)) / 4
                                             : static_cast<double>(rng.below(86400 * 4)) / 4;
        clock.setTimeOfDay(start);
        session.PortOpenFlag = true;
    }

    std::chrono::nanoseconds elapsed() { return clock.monotonic() - start; }
    std::vector<Bytes> writes() const { return bytes(true); }
    std::vector<Bytes> reads() const { return bytes(false); }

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

private:
    std::vector<Bytes> bytes(bool written) const
    {
        std::vector<Bytes> list;
        for (const TimedPort::Event& event : port.events())
            if (event.write == written)
                list.push_back(event.bytes);
        return list;
    }
};

// ---- What every run must show -------------------------------------------------------------

bool isFailureBox(const Box& box)
{
    return box == CommErrorBox() || box == DataErrorBox() || box == CommErrorBoxLowerCase()
           || box == DataErrorBoxLowerCase();
}

bool isReplyErrorBox(const Box& box)
{
    static const std::vector<Box> kDeviceErrors = [] {
        std::vector<Box> boxes;
        for (int code = 0; code < 256; ++code)
            if (auto errorBox = ReplyErrorBox(static_cast<std::uint8_t>(code)))
                boxes.push_back(*errorBox);
        return boxes;
    }();
    return std::find(kDeviceErrors.begin(), kDeviceErrors.end(), box) != kDeviceErrors.end();
}

// A box that tells the operator what the reader did: the information icon, not the device's error.
bool isResultBox(const Box& box)
{
    return box.icon == BoxIcon::Information && !isReplyErrorBox(box);
}

// One line of the trace with its continuations: the bytes it shows. The whole-reply line opens
// with a fixed "02" that stands for its first byte whatever that was; it is left out here.
struct TracedLine {
    bool sent = false;
    bool wholeReply = false;
    Bytes bytes;
};

std::optional<std::vector<TracedLine>> parseTrace(const std::string& text, std::string& error)
{
    std::vector<TracedLine> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 2;
        if (line.empty())
            continue;
        if (line.rfind("SD: ", 0) == 0 || line.rfind("RD: ", 0) == 0) {
            lines.push_back({line[0] == 'S', line.rfind("RD: 02  ", 0) == 0, {}});
            line = line.substr(lines.back().wholeReply ? 8 : 4);
        } else if (line[0] != ' ' || lines.empty()) {
            error = "a trace line of no kind: \"" + line + "\"";
            return std::nullopt;
        }
        std::istringstream tokens(line);
        std::string token;
        while (tokens >> token) {
            if (token.size() > 2
                || token.find_first_not_of("0123456789ABCDEF") != std::string::npos) {
                error = "not a byte in the trace: \"" + token + "\"";
                return std::nullopt;
            }
            lines.back().bytes.push_back(static_cast<std::uint8_t>(std::stoi(token, nullptr, 16)));
        }
    }
    return lines;
}

// The trace shows what was written, and of what was read only bytes that arrived, each line a run
// of bytes as one or more reads took them, in the order they were read.
std::optional<std::string> traceFaults(Bench& bench)
{
    std::string error;
    const auto lines = parseTrace(bench.trace.text(), error);
    if (!lines)
        return error;

    Bytes written;
    for (const Bytes& write : bench.writes())
        written.insert(written.end(), write.begin(), write.end());
    Bytes sentTraced;
    Bytes received;
    std::vector<std::size_t> readStarts;
    for (const Bytes& read : bench.reads()) {
        readStarts.push_back(received.size());
        received.insert(received.end(), read.begin(), read.end());
    }
    std::size_t read = 0;  // the first read no line has used yet
    for (const TracedLine& line : *lines) {
        if (line.sent) {
            sentTraced.insert(sentTraced.end(), line.bytes.begin(), line.bytes.end());
            continue;
        }
        if (line.bytes.empty())
            continue;
        bool found = false;
        for (; read < readStarts.size(); ++read) {
            const std::size_t size =
                (read + 1 < readStarts.size() ? readStarts[read + 1] : received.size())
                - readStarts[read];
            const std::size_t from = readStarts[read] + (line.wholeReply && size > 1 ? 1 : 0);
            const std::size_t end = from + line.bytes.size();
            if (end <= received.size()
                && std::equal(line.bytes.begin(), line.bytes.end(),
                              received.begin() + static_cast<std::ptrdiff_t>(from))) {
                found = true;
                while (read < readStarts.size() && readStarts[read] < end)
                    ++read;
                break;
            }
        }
        if (!found)
            return "a trace line shows bytes not read, or not in that order";
    }
    if (sentTraced != written)
        return "the send lines differ from the bytes written";
    return std::nullopt;
}

// The boxes of one command: one outcome, shown last, and never a result after a failure.
std::optional<std::string> boxFaults(const std::vector<Box>& boxes)
{
    std::size_t failures = 0;
    std::size_t bcc = 0;
    std::size_t results = 0;
    for (const Box& box : boxes) {
        failures += isFailureBox(box);
        bcc += box == BccErrorBox();
        results += isResultBox(box);
    }
    if (failures + bcc > 1)
        return "more than one failure box";
    if (failures + bcc == 1 && !(isFailureBox(boxes.back()) || boxes.back() == BccErrorBox()))
        return "a box after the failure box";
    if (failures + bcc == 1 && results > 0)
        return "a result box and a failure box for one command";
    return std::nullopt;
}

// The reader refused each frame: nothing but its refusal (or a failure box) may show.
std::optional<std::string> negativeReplyFaults(const Bench& bench)
{
    if (!bench.reader.onlyPromptNegativeReplies())
        return std::nullopt;
    for (const Box& box : bench.dialogs.boxes())
        if (isResultBox(box))
            return "a result box for a reply that refused the command: \"" + box.text + "\"";
    return std::nullopt;
}

std::string describe(Bench& bench)
{
    std::string text = "\ntrace:\n" + bench.trace.text() + "\nboxes:";
    for (const Box& box : bench.dialogs.boxes())
        text += "\n  [" + box.title + "] " + box.text;
    text += "\nreads:";
    for (const Bytes& read : bench.reads()) {
        text += "\n ";
        for (std::uint8_t byte : read)
            text += " " + TraceLine::hexByte(byte);
    }
    return text;
}

// Runs each row `kRuns` times, each run on a bench of its own seeded from the row's series and the
// run's number. A row's first fault is reported with what its run showed and ends the row.
template <class Row, class RunFaults>
void runSeries(const std::vector<Row>& rows, std::uint64_t firstSeries, RunFaults runFaults)
{
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::uint64_t run = 0; run < kRuns; ++run) {
            Bench bench(Rng::seedFor(kSeed, firstSeries + row, run));
            if (auto fault = runFaults(bench, rows[row])) {
                ADD_FAILURE() << rows[row].name << ", run " << run << " of seed " << kSeed
                              << ": " << *fault << describe(bench);
                break;
            }
        }
    }
}

// ---- The exchange styles ------------------------------------------------------------------

struct StyleRow {
    const char* name;
    ExchangeStyle style;
    // The waits of the timer step that takes the reply of a style that leaves it to one.
    std::optional<SplitReply> timerStep = std::nullopt;
};

ExchangeStyle withLocalDeadlines(ExchangeStyle style)
{
    style.deadlines = DeadlineRule::Local;
    return style;
}

std::vector<StyleRow> styleRows()
{
    return {
        {"polled ACK, 3 s body", PolledAckExchange(3)},
        {"polled ACK, 12 s body", PolledAckExchange(12)},
        {"delayed ACK 100 ms", DelayedAckExchange(100)},
        {"delayed ACK 300 ms", DelayedAckExchange(300)},
        {"delayed ACK 500 ms, 12 s body", DelayedAckExchange(500, 12)},
        {"delayed ACK, local deadlines", withLocalDeadlines(DelayedAckExchange(100))},
        {"polled ACK, local deadlines", withLocalDeadlines(PolledAckExchange(12))},
        {"fixed delay 250 ms", FixedDelayExchange(250)},
        {"fixed delay 200 ms", FixedDelayExchange(200, {7, false})},
        {"minimum count, settled", MinCountExchange(PolledAck{5}, {8, 3, true, std::nullopt})},
        {"minimum count, all present",
         MinCountExchange(DelayedAck{100}, {10, 12, false, std::nullopt})},
        {"minimum count, exactly 15",
         MinCountExchange(DelayedAck{300},
                          {9, 4, true, CountCondition{CountCondition::Exactly, 15}})},
        {"minimum count, at least 12",
         MinCountExchange(PolledAck{5},
                          {8, 12, false, CountCondition{CountCondition::AtLeast, 12}})},
        {"reply read by a timer step", TimerReadExchange(PolledAck{5}), SplitReply{2, 3}},
    };
}

// Each wait of `style` kept its length: none ran past its deadline, and none that found nothing
// ended before it. A wait of whole seconds ends between N - 0.5 and N + 0.5 s after it began
// (its deadline is rounded), a local one after N s, a pause after its milliseconds; the port is
// looked at in steps of a millisecond at the finest.
std::optional<std::string> timingFaults(Bench& bench, const StyleRow& row)
{
    const ExchangeStyle& style = row.style;
    using std::chrono::milliseconds;
    using std::chrono::nanoseconds;
    constexpr milliseconds kStep{2};
    const milliseconds rounding{style.deadlines == DeadlineRule::Local ? 0 : 500};
    const auto within = [&](nanoseconds took, milliseconds shortest, milliseconds longest,
                            const char* wait) -> std::optional<std::string> {
        if (took < shortest || took > longest + kStep)
            return std::string(wait) + " took " + std::to_string(took.count() / 1000) + " us";
        return std::nullopt;
    };
    const auto seconds = [](int n) { return milliseconds(n * 1000); };

    const std::vector<TimedPort::Event>& events = bench.port.events();
    const nanoseconds end = bench.clock.monotonic();
    const nanoseconds sent = events.front().at;
    std::optional<nanoseconds> enq;
    std::vector<nanoseconds> readsAfterEnq;
    bool answered = false;
    for (const TimedPort::Event& event : events) {
        if (event.write && event.bytes == Bytes{ENQ})
            enq = event.at;
        else if (!event.write && enq)
            readsAfterEnq.push_back(event.at);
        else if (!event.write)
            answered = true;
    }

    const nanoseconds ackTook = enq.value_or(end) - sent;
    if (const auto* polled = std::get_if<PolledAck>(&style.ack)) {
        const milliseconds n = seconds(polled->waitSeconds);
        if (auto fault = within(ackTook, answered ? milliseconds(0) : n - rounding, n + rounding,
                                "the ACK wait"))
            return fault;
    } else if (auto fault = within(ackTook, milliseconds(std::get<DelayedAck>(style.ack).delayMs),
                                   milliseconds(std::get<DelayedAck>(style.ack).delayMs),
                                   "the ACK pause")) {
        return fault;
    }
    if (!enq)
        return std::nullopt;

    const nanoseconds replyTook = end - *enq;
    const SplitReply* split = std::get_if<SplitReply>(&style.reply);
    if (!split && row.timerStep)
        split = &*row.timerStep;
    if (split) {
        const milliseconds header = seconds(split->headerWaitSeconds);
        const milliseconds body = seconds(split->bodyWaitSeconds);
        if (readsAfterEnq.empty())
            return within(replyTook, header - rounding, header + rounding, "the header wait");
        if (auto fault = within(readsAfterEnq[0] - *enq, milliseconds(0), header + rounding,
                                "the header wait"))
            return fault;
        return within(end - readsAfterEnq[0],
                      readsAfterEnq.size() > 1 ? milliseconds(0) : body - rounding,
                      body + rounding, "the body wait");
    }
    if (const auto* minCount = std::get_if<MinCountReply>(&style.reply)) {
        const milliseconds n = seconds(minCount->waitSeconds);
        return within(replyTook, readsAfterEnq.empty() ? n - rounding : milliseconds(0),
                      n + rounding + milliseconds(100), "the reply wait");
    }
    const milliseconds pause{std::get<FixedDelayReply>(style.reply).pauseMs};
    return within(replyTook, pause, pause, "the reply pause");
}

// The reply as the exchange took it: every read after the first answer.
Bytes replyRead(Bench& bench)
{
    Bytes reply;
    const std::vector<Bytes> reads = bench.reads();
    for (std::size_t i = 1; i < reads.size(); ++i)
        reply.insert(reply.end(), reads[i].begin(), reads[i].end());
    return reply;
}

std::optional<std::string> styleRunFaults(Bench& bench, const StyleRow& row)
{
    constexpr LetterText kTexts[]{{'Y', "Card inside"}, {'N', "No card"}};
    const auto choice = static_cast<MismatchChoice>(bench.rng.below(3));
    std::optional<ReplyFrame> decoded;
    ReaderCommand command{
        .frame = [] { return frameBytes(0x31, 0x30); },
        .style = row.style,
        .onMismatch = choice,
        .decode =
            [&](const ReplyFrame& reply) {
                decoded = reply;
                showStatusOutcome(bench.dialogs, reply, 2, "Status", kTexts);
            },
    };
    command.onNak = bench.rng.percent(50) ? NakChoice::CommError : NakChoice::Nothing;
    const CommandEnd end = runReaderCommand(bench.link, command);

    const std::vector<Box>& boxes = bench.dialogs.boxes();
    const Bytes reply = replyRead(bench);
    switch (end) {
    case CommandEnd::NotAcknowledged:
        if (command.onNak != NakChoice::Nothing || !boxes.empty())
            return std::string("a first answer other than ACK shown otherwise than chosen");
        if (bench.reads().empty() || bench.reads().front().front() == ACK)
            return std::string("not acknowledged after an ACK or none");
        break;
    case CommandEnd::EnqSent: {
        if (!row.timerStep || !boxes.empty())
            return std::string("a reply left open by a style that reads it");
        const SplitReplyReceipt receipt =
            receiveSplitReply(bench.link, *row.timerStep, row.style.deadlines);
        bench.trace.append(receipt.traceLine());
        if (receipt.header && receipt.body) {
            Bytes whole = *receipt.header;
            whole.insert(whole.end(), receipt.body->begin(), receipt.body->end());
            if (whole != replyRead(bench))
                return std::string("the timer step's reply is not the bytes read after the ACK");
        }
        break;
    }
    case CommandEnd::CommFailure:
        if (boxes != std::vector<Box>{CommErrorBox()})
            return std::string("a communication failure without its one box");
        break;
    case CommandEnd::DataFailure:
        if (boxes.empty() || boxes.back() != DataErrorBox())
            return std::string("a data failure without its box");
        break;
    case CommandEnd::Mismatch:
        if (reply.empty() || ReplyFrame(reply).checkByteOk())
            return std::string("a mismatch for a reply whose check byte is right");
        if (boxes != (choice == MismatchChoice::BccError ? std::vector<Box>{BccErrorBox()}
                                                         : std::vector<Box>{}))
            return std::string("a mismatch shown otherwise than chosen");
        break;
    case CommandEnd::Refused:
        return std::string("a refusal of a frame that needs no input");
    case CommandEnd::Decoded:
        if (!decoded || decoded->bytes() != reply)
            return std::string("the decoded reply is not the bytes read after the first answer");
        if (!decoded->checkByteOk())
            return std::string("a reply decoded with a wrong check byte");
        break;
    }
    if (auto fault = boxFaults(boxes))
        return fault;
    if (auto fault = timingFaults(bench, row))
        return fault;
    if (auto fault = negativeReplyFaults(bench))
        return fault;
    return traceFaults(bench);
}

TEST(AnyReply, EveryExchangeStyleEndsInOneOutcome)
{
    runSeries(styleRows(), 0, styleRunFaults);
}

// ---- The reader's own upload --------------------------------------------------------------

// What a reader may send of its own between two polls: mostly its ENQ, sometimes more or other.
Bytes announcement(Rng& rng)
{
    Bytes bytes;
    const std::size_t kind = rng.below(100);
    if (kind < 10)
        return bytes;
    if (kind < 50)
        return {ENQ};
    bytes.push_back(kind < 80 ? ENQ : rng.byte());
    for (std::size_t n = kind < 65 ? rng.below(3) : 1 + rng.below(40); n > 0; --n)
        bytes.push_back(rng.percent(20) ? std::uint8_t{0x04} : rng.byte());
    return bytes;
}

// The upload poll looks once, answers only a lone ENQ with one ACK, and the receive step that
// follows takes the reply as the reader sent it; no box ever.
std::optional<std::string> uploadRunFaults(Bench& bench, const StyleRow&)
{
    const Bytes announced = announcement(bench.rng);
    if (!announced.empty())
        bench.fakePort.inject(announced);
    const ExchangeResult result = FrameExchange(bench.link, {}, ReaderUploadExchange());
    if (bench.elapsed().count() != 0)
        return std::string("the poll waited");
    if (result.firstAnswer != announced)
        return std::string("the poll did not take exactly what was waiting");
    const bool answer = !announced.empty() && announced.size() < 4 && announced.front() == ENQ;
    if ((result.end == ExchangeEnd::EnqSent) != answer)
        return std::string("an ACK where none belongs, or none where one does");
    if (bench.writes() != (answer ? std::vector<Bytes>{{ACK}} : std::vector<Bytes>{}))
        return std::string("the poll wrote something else than one ACK");
    if (answer) {
        const SplitReplyReceipt receipt = receiveSplitReply(bench.link, {12, 3});
        bench.trace.append(receipt.traceLine({7, 3}));
        if (receipt.header && receipt.body) {
            Bytes whole = *receipt.header;
            whole.insert(whole.end(), receipt.body->begin(), receipt.body->end());
            if (whole != replyRead(bench))
                return std::string("the receive step's reply is not the bytes read after the ACK");
        }
        if (bench.elapsed() > std::chrono::milliseconds(12500 + 3500 + 2))
            return std::string("the receive step waited too long");
    }
    if (!bench.dialogs.boxes().empty())
        return std::string("a box from the upload poll");
    return traceFaults(bench);
}

TEST(AnyReply, TheReadersOwnUploadEndsInOneOutcome)
{
    runSeries(std::vector<StyleRow>{{"reader upload", ReaderUploadExchange()}}, 500,
              uploadRunFaults);
}

// ---- The commands -------------------------------------------------------------------------

struct CommandRow {
    std::string name;
    // Runs the command as its button does once the button's own checks have passed; inputs the
    // operator gives are drawn from `bench.rng`.
    std::function<void(Bench&)> run;
    // False for a command that reads a status letter from some replies whatever their marker:
    // a refusal may then show that letter's text (never a success, the rows' own tests show).
    bool refusalShowsOnlyItsErrorBox = true;
};

// A hex byte box as an operator may leave it: mostly one or two hex digits, sometimes not.
std::string byteBoxText(Rng& rng)
{
    static constexpr const char* kOdd[]{"", "G", "1 ", "-1", "100", "f"};
    if (rng.percent(10))
        return kOdd[rng.below(std::size(kOdd))];
    return TraceLine::hexByte(rng.byte()).substr(rng.percent(20) ? 1 : 0);
}

// A box's text as a command reads it when it runs: drawn now, kept for the run.
std::function<std::string()> byteBox(Rng& rng)
{
    return [text = byteBoxText(rng)] { return text; };
}

// The grid as far as the operator filled it.
void fillGrid(Bench& bench)
{
    bench.grid.cells = {};
    for (std::size_t i = 0, filled = bench.rng.below(129); i < filled; ++i)
        bench.grid.cells[i] = TraceLine::hexByte(bench.rng.byte());
}

Cxx24Inputs cxx24Inputs(Bench& bench)
{
    fillGrid(bench);
    const int chip = static_cast<int>(bench.rng.below(8)) - 1;
    return {[chip] { return chip; }, byteBox(bench.rng), byteBox(bench.rng), byteBox(bench.rng)};
}

Sle4428Inputs sle4428Inputs(Bench& bench)
{
    fillGrid(bench);
    return {byteBox(bench.rng), byteBox(bench.rng), byteBox(bench.rng), byteBox(bench.rng),
            byteBox(bench.rng)};
}

Sle4442Inputs sle4442Inputs(Bench& bench)
{
    fillGrid(bench);
    return {byteBox(bench.rng), byteBox(bench.rng), byteBox(bench.rng), byteBox(bench.rng),
            byteBox(bench.rng)};
}

// The RF page's sector and block as chosen, or not, and the answer to the question before a write
// to a key block.
RfCardContext rfContext(Bench& bench)
{
    const auto choice = [&](std::size_t count) {
        return bench.rng.percent(10) ? kNoRfChoice : static_cast<int>(bench.rng.below(count));
    };
    bench.session.RfSector = choice(16);
    bench.session.RfBlock = choice(4);
    bench.dialogs.answerQuestion(bench.rng.percent(80));
    return {bench.link, bench.session};
}

template <std::size_t N>
std::array<std::string, N> byteBoxTexts(Rng& rng)
{
    std::array<std::string, N> texts;
    for (std::string& text : texts)
        text = byteBoxText(rng);
    return texts;
}

// A command APDU as typed into the card windows: mostly hex pairs, sometimes not.
std::u32string apduText(Rng& rng)
{
    static constexpr char32_t kTyped[] = U"0123456789ABCDEFabcdef G\u00E4";
    std::u32string text;
    for (std::size_t n = rng.below(40); n > 0; --n)
        text += rng.percent(90) ? kTyped[rng.below(16)] : kTyped[rng.below(std::size(kTyped) - 1)];
    return text;
}

std::string samSlot(Rng& rng)
{
    return rng.percent(90) ? "SAM " + std::to_string(1 + rng.below(14)) : "sam 1";
}

// The reset, APDU exchange and power off of one card window, as its buttons run them.
void runCardWindow(Bench& bench, const CardWindowMember& member)
{
    const bool sam = &member == &kSamCardMember;
    const std::string slot = samSlot(bench.rng);
    int protocol = static_cast<int>(bench.rng.below(2));
    switch (bench.rng.below(3)) {
    case 0:
        ResetCard(bench.link, member,
                  [&] {
                      return sam ? SamResetFrame(1 + static_cast<int>(bench.rng.below(3)), slot)
                                 : CpuResetFrame(bench.rng.percent(50));
                  },
                  protocol, [](const std::string&) {});
        break;
    case 1: {
        const std::u32string apdu = apduText(bench.rng);
        SendApdu(bench.link, member,
                 [&] {
                     return ApduFrame(member, protocol, apdu,
                                      sam ? std::optional<std::string_view>(slot) : std::nullopt);
                 },
                 [](const std::string&) {});
        break;
    }
    default:
        PowerOffCard(bench.link, member);
    }
}

// One row for each button of a contact card page, the buttons being the values of `Button` up to
// `last`; `row` makes the button's command row with the page's inputs drawn from the bench.
template <class Button, class MakeRow>
void addCardPage(std::vector<CommandRow>& rows, const std::string& page, Button last, MakeRow row)
{
    for (int button = 0; button <= static_cast<int>(last); ++button)
        rows.push_back({page + " button " + std::to_string(button), [button, row](Bench& b) {
                            runContactCardCommand(b.cards, row(static_cast<Button>(button), b));
                        }});
}

std::vector<CommandRow> commandRows()
{
    std::vector<CommandRow> rows{
        {"reader baud rate",
         [](Bench& b) { setReaderBaudRate(b.link, 1 + static_cast<int>(b.rng.below(6))); }},
        {"unit detection", [](Bench& b) { IRUnitIfOk(b.link); }},
        {"manufacturer information", [](Bench& b) { QueryManufacturerInfo(b.link, true); }},
        {"card type", [](Bench& b) { DetectCardType(b.link, [](const CardTypeRow&) {}); }},
        {"card type after the move to the IC position",
         [](Bench& b) {
             if (MoveCardToIcPosition(b.link))
                 DetectCardType(b.link, [](const CardTypeRow&) {});
         }},
        {"sensor status",
         [](Bench& b) {
             SensorStateBytes states{};
             SensorStatus(b.link, states, [] {});
         }},
        {"read serial number",
         [](Bench& b) {
             std::string value;
             ReadSerialNumber(b.link, value, [] {});
         }},
        {"write serial number", [](Bench& b) { WriteSerialNumber(b.link, "MRD 852-0042"); }},
        {"power on", [](Bench& b) { switchContactPower(b.link, b.session, ContactSupply::On); }},
        {"power off", [](Bench& b) { switchContactPower(b.link, b.session, ContactSupply::Off); }},
        {"RF card test", [](Bench& b) {
             RfCardContext rf = rfContext(b);
             RfCardTest(rf);
         }},
        {"RF card serial number", [](Bench& b) {
             RfCardContext rf = rfContext(b);
             RfCardSerialNumber(rf, [](const std::string&) {});
         }},
        {"RF check password", [](Bench& b) {
             RfCardContext rf = rfContext(b);
             RfCheckPassword(rf, b.rng.percent(50) ? RfKey::A : RfKey::B,
                             byteBoxTexts<kRfKeyBytes>(b.rng));
         }},
        {"RF change password", [](Bench& b) {
             RfCardContext rf = rfContext(b);
             RfChangePassword(rf, byteBoxTexts<kRfKeyBytes>(b.rng));
         }},
        {"RF read block", [](Bench& b) {
             RfCardContext rf = rfContext(b);
             RfReadBlock(rf, [](const RfBlockData&) {});
         }},
        {"RF write block", [](Bench& b) {
             RfCardContext rf = rfContext(b);
             RfWriteBlock(rf, byteBoxTexts<kRfBlockBytes>(b.rng));
         }},
        {"magnetic tracks",
         [](Bench& b) {
             const auto request = b.rng.percent(50) ? TrackRequest::Read : TrackRequest::Reread;
             const bool binMode = b.rng.percent(50);
             const std::uint8_t tracks =
                 TrackCode(b.rng.percent(50), b.rng.percent(50), b.rng.percent(50));
             if (sendTrackRequest(b.link,
                                  [&] { return trackRequestFrame(request, binMode, tracks); }))
                 receiveTrackReply(b.link, request, binMode);
         },
         // A reread reply of seven bytes is read for its letter ('E', 'N', 'W': no success).
         false},
        {"clear the MRD-617's data", [](Bench& b) { ClearReaderData(b.link); }},
        {"CPU card window", [](Bench& b) { runCardWindow(b, kCpuCardMember); }},
        {"SAM window", [](Bench& b) { runCardWindow(b, kSamCardMember); }},
    };
    for (std::size_t model = 0; model < SeriesList.size(); ++model) {
        const std::string name(SeriesList[model]);
        rows.push_back({"reset " + name, [model](Bench& b) {
                            const ResetProcedure procedure = resetProcedureFor(model);
                            const auto options = static_cast<std::size_t>(procedure.options);
                            ResetReader(b.link, procedure,
                                        static_cast<int>(b.rng.below(options + 1)));
                        }});
        rows.push_back({"status " + name,
                        [model](Bench& b) { QueryStatus(b.link, statusProcedureFor(model)); }});
        rows.push_back({"model check " + name, [model](Bench& b) {
                            std::string detected;
                            CheckUnitModel(b.link, SeriesList[model], detected,
                                           [](std::size_t, bool) {});
                        }});
    }
    addCardPage(rows, "24Cxx", Cxx24Button::WriteWithParity, [](Cxx24Button button, Bench& b) {
        return Cxx24Command(button, cxx24Inputs(b));
    });
    addCardPage(rows, "SLE4428", Sle4428Button::WriteWithProtection,
                [](Sle4428Button button, Bench& b) {
                    b.Sle4428VerifiedPsc = {b.rng.byte(), b.rng.byte()};
                    return Sle4428Command(button, sle4428Inputs(b), b.Sle4428VerifiedPsc);
                });
    addCardPage(rows, "SLE4442", Sle4442Button::WriteProtectionMemory,
                [](Sle4442Button button, Bench& b) {
                    return Sle4442Command(button, sle4442Inputs(b));
                });
    return rows;
}

// Each exchange of a command may wait as long as the slowest style: the ACK 5 s, the header 12 s
// and the body 12 s, each half a second over at most, and a pause of half a second.
constexpr std::chrono::milliseconds kLongestExchange{31000};

std::optional<std::string> commandRunFaults(Bench& bench, const CommandRow& row)
{
    row.run(bench);
    if (auto fault = boxFaults(bench.dialogs.boxes()))
        return fault;
    std::size_t frames = 0;
    for (const Bytes& write : bench.writes())
        frames += write != Bytes{ENQ};
    if (bench.elapsed() > kLongestExchange * static_cast<long>(frames))
        return "waited " + std::to_string(bench.elapsed().count() / 1000000) + " ms for "
               + std::to_string(frames) + " frames";
    if (row.refusalShowsOnlyItsErrorBox)
        if (auto fault = negativeReplyFaults(bench))
            return fault;
    return traceFaults(bench);
}

TEST(AnyReply, EveryCommandEndsInOneOutcome)
{
    // The commands' series follow the styles' so that no two share their replies.
    runSeries(commandRows(), 1000, commandRunFaults);
}

}  // namespace
}  // namespace mrd
