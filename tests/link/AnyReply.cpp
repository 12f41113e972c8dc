/*
 * Checks and random inputs for the any-reply tests: each run builds a Bench on a fake clock and
 * port, runs one command row, and commandRunFaults then checks its boxes, its waits, its negative
 * replies and its trace against the events the TimedPort recorded. The trace checks parse the text
 * into send and receive lines, match each receive line to the reads in order, and match send lines
 * to writes, either as one byte stream or one write per line with a search over which writes the
 * dispenser may leave unshown. Card commands snapshot IcReadBuffer and the grid before the command
 * and compare them afterwards. Every input is drawn from the bench's Rng, so a row's name and the
 * seed fix a run's replies and inputs.
 */
#include "link/AnyReply.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <span>
#include <sstream>

namespace mrd::anyreply {

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback)
{
    // An unset or empty variable gives the fallback; text strtoull cannot read as a decimal number
    // gives 0, and "12x" gives 12.
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// Events keep their recorded order, and reads that returned no bytes were never logged, so each
// entry here holds at least one byte read.
std::vector<Bytes> TimedPort::transfers(bool written) const
{
    std::vector<Bytes> list;
    for (const Event& event : events_)
        if (event.write == written)
            list.push_back(event.bytes);
    return list;
}

// rng is declared before reader, so it is seeded first and the reader's seed is the first number
// it draws.
Bench::Bench(std::uint64_t seed) : rng(seed), reader(rng.next())
{
    fakePort.openNow();
    trace.setRecording(true);  // the run's whole trace stays for the checks
    // Midnight and the half seconds the deadlines round at are where waits go wrong.
    const double startOfDay = rng.percent(20) ? 86399.0 - static_cast<double>(rng.below(40)) / 4
                                              : static_cast<double>(rng.below(86400 * 4)) / 4;
    // For example, on the near-midnight branch with below(40) returning 3, the day starts at
    // 86398.25 s; the other branch lands on any quarter second of the day.
    clock.setTimeOfDay(startOfDay);
    session.PortOpenFlag = true;
    // start is taken only after the clock is set, so elapsed() counts from here.
    start = clock.monotonic();
}

bool isFailureBox(const Box& box)
{
    return box == CommErrorBox() || box == DataErrorBox() || box == CommErrorBoxLowerCase()
           || box == DataErrorBoxLowerCase();
}

// The device's error boxes are built once, from every code ReplyErrorBox gives a box for; codes
// without a box add nothing.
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

bool isResultBox(const Box& box)
{
    return box.icon == BoxIcon::Information && !isReplyErrorBox(box);
}

std::string hexText(const Bytes& bytes)
{
    std::string text;
    // A space is added only between bytes, so no bytes give an empty text.
    for (std::uint8_t byte : bytes)
        text += (text.empty() ? "" : " ") + TraceLine::hexByte(byte);
    return text;
}

namespace {

// One line of the trace with its continuations: the bytes it shows. The whole-reply line opens
// with a fixed "02" that stands for its first byte whatever that was; it is left out here.
struct TracedLine {
    bool sent = false;
    bool wholeReply = false;
    Bytes bytes;
};

// Lines end at CRLF, and the last line may lack one; empty lines are skipped. A line opening "SD:
// " or "RD: " starts a new TracedLine, and a line opening with a space continues the last one.
// Tokens must be one or two upper-case hex digits, so "0a" fails. For example, "RD: 02  41 50"
// gives a whole reply with bytes 41 50.
std::optional<std::vector<TracedLine>> parseTrace(const std::string& text, std::string& error)
{
    std::vector<TracedLine> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        // When no CRLF was found, at goes past the text's end and the loop stops.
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

// Each line shown as received was read: its bytes where a read starts (a whole-reply line from
// that read's second byte), in the order of the reads.
std::optional<std::string> receivedFaults(const std::vector<TracedLine>& lines,
                                          const std::vector<Bytes>& reads)
{
    // The reads are laid end to end, and readStarts remembers the offset where each one begins.
    Bytes received;
    std::vector<std::size_t> readStarts;
    for (const Bytes& read : reads) {
        readStarts.push_back(received.size());
        received.insert(received.end(), read.begin(), read.end());
    }
    std::size_t read = 0;  // the first read no line has used yet
    // A line must start exactly where some unused read starts, one byte later for a whole-reply
    // line whose read holds more than one byte. It may run on into the reads that follow, and
    // reads in between may go unshown.
    for (const TracedLine& line : lines) {
        if (line.sent || line.bytes.empty())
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
    return std::nullopt;
}

}  // namespace

std::optional<std::string> traceFaults(const std::string& trace, const std::vector<Bytes>& writes,
                                       const std::vector<Bytes>& reads, bool enqTracedOnce)
{
    std::string error;
    const auto lines = parseTrace(trace, error);
    if (!lines)
        return error;
    if (auto fault = receivedFaults(*lines, reads))
        return fault;

    Bytes written;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        // With enqTracedOnce, an ENQ write that directly follows another ENQ write is dropped
        // before comparing, so ENQ, ENQ, frame compares as ENQ then frame.
        if (enqTracedOnce && i > 0 && writes[i] == Bytes{ENQ} && writes[i - 1] == Bytes{ENQ})
            continue;
        written.insert(written.end(), writes[i].begin(), writes[i].end());
    }
    Bytes sentTraced;
    for (const TracedLine& line : *lines)
        if (line.sent)
            sentTraced.insert(sentTraced.end(), line.bytes.begin(), line.bytes.end());
    // Only the joined bytes are compared, so how the send lines split them does not matter here.
    if (sentTraced != written)
        return "the send lines differ from the bytes written";
    return std::nullopt;
}

std::optional<std::string> dispenserTraceFaults(const std::string& trace,
                                                const std::vector<Bytes>& writes,
                                                const std::vector<Bytes>& reads,
                                                const DispenserTraceForm& form)
{
    std::string error;
    auto lines = parseTrace(trace, error);
    if (!lines)
        return error;
    // Reply lines of one byte are left as they are; longer ones must start with 02, which is
    // dropped, and they then match from their read's second byte.
    if (form.fixedFirstByte) {
        for (TracedLine& line : *lines) {
            if (line.sent || line.bytes.size() < 2)
                continue;
            if (line.bytes.front() != 0x02)
                return std::string("a reply line without its fixed 02");
            line.wholeReply = true;
            line.bytes.erase(line.bytes.begin());
        }
    }
    if (auto fault = receivedFaults(*lines, reads))
        return fault;

    // Each send line is one write, in order; a write between them may go unshown only as the
    // form allows. The same frame may go once shown and once not (a status query of the poll and
    // of a button), so every way of pairing lines and writes is tried: reach[i][j] holds whether
    // the first i writes can show as the first j lines, the last of them shown (bit 1) or not
    // (bit 2).
    std::vector<const Bytes*> sent;
    for (const TracedLine& line : *lines)
        if (line.sent)
            sent.push_back(&line.bytes);
    const std::size_t lineCount = sent.size();
    std::vector<std::vector<std::uint8_t>> reach(writes.size() + 1,
                                                 std::vector<std::uint8_t>(lineCount + 1, 0));
    reach[0][0] = 1;
    // From every state reached, write i either matches the next send line (bit 1) or, if
    // form.untraced allows it, goes unshown (bit 2). Without an untraced function, no write may go
    // unshown.
    for (std::size_t i = 0; i < writes.size(); ++i) {
        bool reached = false;
        for (std::size_t j = 0; j <= lineCount; ++j) {
            for (std::uint8_t last : {std::uint8_t{1}, std::uint8_t{2}}) {
                if (!(reach[i][j] & last))
                    continue;
                reached = true;
                if (j < lineCount && *sent[j] == writes[i])
                    reach[i + 1][j + 1] |= 1;
                // Bit 2 is only set in row 1 or later, so i is at least 1 here, and writes[i - 1]
                // is the unshown write just before.
                const Bytes lastUnshown = last == 2 ? writes[i - 1] : Bytes{};
                if (form.untraced && form.untraced(writes[i], lastUnshown))
                    reach[i + 1][j] |= 2;
            }
        }
        // Row 0 is always reached, so i is at least 1 here, and the write that could neither be
        // shown nor left out is writes[i - 1].
        if (!reached)
            return "a write the trace does not show: " + hexText(writes[i - 1]);
    }
    if (reach[writes.size()][lineCount] == 0) {
        // The most send lines any full pairing reached points at the first send line no write
        // matched.
        for (std::size_t j = lineCount + 1; j-- > 0;)
            if (reach[writes.size()][j] != 0)
                return j < lineCount
                           ? "a send line shows bytes never written: " + hexText(*sent[j])
                           : std::string("the send lines differ from the bytes written");
        // No state survived the last write, so that write is the one reported.
        return "a write the trace does not show: " + hexText(writes.back());
    }
    return std::nullopt;
}

std::optional<std::string> traceFaults(Bench& bench)
{
    // Passes the bench's trace text, writes, reads and enqTracedOnce.
    return traceFaults(bench.trace.text(), bench.writes(), bench.reads(), bench.enqTracedOnce);
}

namespace {

bool isRefusal(const Box& box, const std::vector<Box>& refusals)
{
    return std::find(refusals.begin(), refusals.end(), box) != refusals.end();
}

}  // namespace

std::optional<std::string> boxFaults(const std::vector<Box>& boxes,
                                     const std::vector<Box>& refusals)
{
    // Comm and data failure boxes and BCC error boxes are counted together as failures; result
    // boxes count only when they are not among the refusals.
    std::size_t failures = 0;
    std::size_t bcc = 0;
    std::size_t results = 0;
    for (const Box& box : boxes) {
        failures += isFailureBox(box);
        bcc += box == BccErrorBox();
        results += isResultBox(box) && !isRefusal(box, refusals);
    }
    if (failures + bcc > 1)
        return "more than one failure box";
    // boxes.back() is only read when one failure was counted, so the list is not empty there; an
    // empty list passes every check.
    if (failures + bcc == 1 && !(isFailureBox(boxes.back()) || boxes.back() == BccErrorBox()))
        return "a box after the failure box";
    if (failures + bcc == 1 && results > 0)
        return "a result box and a failure box for one command";
    return std::nullopt;
}

std::optional<std::string> negativeReplyFaults(const Bench& bench, const std::vector<Box>& refusals)
{
    // Applies only when the reader's onlyPromptNegativeReplies() holds; it then checks every box
    // of the run, not each command on its own.
    if (!bench.reader.onlyPromptNegativeReplies())
        return std::nullopt;
    for (const Box& box : bench.dialogs.boxes())
        if (isResultBox(box) && !isRefusal(box, refusals))
            return "a result box for a reply that refused the command: \"" + box.text + "\"";
    return std::nullopt;
}

std::string describe(const std::string& trace, const std::vector<Box>& boxes,
                     const std::vector<Bytes>& reads)
{
    std::string text = "\ntrace:\n" + trace + "\nboxes:";
    for (const Box& box : boxes)
        text += "\n  [" + box.title + "] " + box.text;
    text += "\nreads:";
    for (const Bytes& read : reads)
        text += "\n  " + hexText(read);
    return text;
}

std::string describe(Bench& bench)
{
    return describe(bench.trace.text(), bench.dialogs.boxes(), bench.reads());
}

std::string byteBoxText(Rng& rng)
{
    // One time in ten the box holds an odd text; otherwise a hex byte, of which one in five loses
    // its first character, so "3C" would become "C".
    static constexpr const char* kOdd[]{"", "G", "1 ", "-1", "100", "f"};
    if (rng.percent(10))
        return kOdd[rng.below(std::size(kOdd))];
    return TraceLine::hexByte(rng.byte()).substr(rng.percent(20) ? 1 : 0);
}

std::function<std::string()> byteBox(Rng& rng)
{
    // The text is drawn when byteBox is called, so the rng moves then, and every call of the
    // function returns the same text.
    return [text = byteBoxText(rng)] { return text; };
}

void fillGrid(Bench& bench)
{
    // Every cell is emptied, then the first below(129) cells are filled with hex bytes and the
    // rest stay empty.
    bench.grid.cells = {};
    for (std::size_t i = 0, filled = bench.rng.below(129); i < filled; ++i)
        bench.grid.cells[i] = TraceLine::hexByte(bench.rng.byte());
}

Bytes announcement(Rng& rng)
{
    Bytes bytes;
    // Kinds 0 to 9 give nothing and 10 to 49 a lone ENQ. Kinds 50 to 64 give ENQ and a few bytes,
    // 65 to 79 ENQ and 1 to 40 bytes, and 80 up a random first byte and 1 to 40 bytes; each added
    // byte is 0x04 one time in five.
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

namespace {

// Each exchange of a command may wait as long as the slowest style: the ACK 5 s, the header 12 s
// and the body 12 s, each half a second over at most, and a pause of half a second.
constexpr std::chrono::milliseconds kLongestExchange{31000};

// The boxes of each command of the run, checked on their own.
std::optional<std::string> commandBoxFaults(const Bench& bench, const std::vector<Box>& refusals)
{
    const std::vector<Box>& boxes = bench.dialogs.boxes();
    // The box list is cut at each start recorded by beginCommand, so [0, s1), [s1, end) are
    // checked one at a time; an empty slice passes.
    std::vector<std::size_t> starts{0};
    starts.insert(starts.end(), bench.commandStarts.begin(), bench.commandStarts.end());
    starts.push_back(boxes.size());
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        const auto first = boxes.begin() + static_cast<std::ptrdiff_t>(starts[i]);
        const auto last = boxes.begin() + static_cast<std::ptrdiff_t>(starts[i + 1]);
        if (auto fault = boxFaults(std::vector<Box>(first, last), refusals))
            return fault;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> commandRunFaults(Bench& bench, const CommandRow& row)
{
    row.run(bench);
    // The row's own fault is reported before the general checks.
    if (bench.fault)
        return bench.fault;
    if (auto fault = commandBoxFaults(bench, row.refusals))
        return fault;
    std::size_t frames = 0;
    // A frame is any write other than a lone ENQ. With 3 frames the run may take 93000 ms; with
    // none, any time passing at all is a fault.
    for (const Bytes& write : bench.writes())
        frames += write != Bytes{ENQ};
    if (bench.elapsed() > kLongestExchange * static_cast<long>(frames))
        return "waited " + std::to_string(bench.elapsed().count() / 1000000) + " ms for "
               + std::to_string(frames) + " frames";
    // The port is looked at in steps of a few milliseconds at the finest.
    constexpr std::chrono::milliseconds kLookSteps{10};
    if (row.longest && bench.elapsed() > *row.longest + kLookSteps)
        return "waited " + std::to_string(bench.elapsed().count() / 1000000) + " ms, longer than "
               + std::to_string(row.longest->count()) + " ms";
    if (row.refusalShowsOnlyItsErrorBox)
        if (auto fault = negativeReplyFaults(bench, row.refusals))
            return fault;
    if (!row.traced) {
        if (!bench.trace.text().empty())
            return std::string("a trace from a step that traces nowhere");
        return std::nullopt;
    }
    return traceFaults(bench);
}

Bytes replyAfterEnq(const Bench& bench, std::size_t command)
{
    const std::vector<TimedPort::Event>& events = bench.port.events();
    // at() throws when no beginCommand recorded the requested command.
    std::size_t from = command == 0 ? 0 : bench.commandEvents.at(command - 1);
    // When no ENQ was written, from reaches the end and the reply stays empty.
    while (from < events.size() && !(events[from].write && events[from].bytes == Bytes{ENQ}))
        ++from;
    Bytes reply;
    for (std::size_t i = from + 1; i < events.size(); ++i) {
        const TimedPort::Event& event = events[i];
        // Repeated ENQ writes do not end the reply; any other write does.
        if (event.write && event.bytes != Bytes{ENQ})
            break;
        if (!event.write)
            reply.insert(reply.end(), event.bytes.begin(), event.bytes.end());
    }
    return reply;
}

std::optional<std::uint8_t> letterOf(const Bytes& reply, std::size_t at, bool textOnly)
{
    // Text byte `at` sits three bytes into the frame. With an 8-byte reply and textOnly, at 2
    // gives byte 5 and passes, while at 3 gives byte 6, which reaches the last two bytes and gives
    // nullopt.
    const std::size_t frameByte = 3 + at;
    if (reply.size() < 4 || frameByte >= reply.size() - (textOnly ? 2 : 0))
        return std::nullopt;
    const ReplyFrame frame(reply);
    if (!frame.checkByteOk() || frame.text(0) == std::uint8_t{'N'})
        return std::nullopt;
    return frame.byte(frameByte);
}

CardData cardDataOf(const Bench& bench)
{
    return {bench.IcReadBuffer, bench.grid.cells};
}

namespace {

std::optional<std::string> gridShows(const Bench& bench, std::span<const std::uint8_t> data)
{
    // Only as many cells as both the data and the grid have are compared, so data beyond the grid
    // is not checked here.
    for (std::size_t i = 0; i < std::min(data.size(), IcGridCells::kCellCount); ++i)
        if (bench.grid.cells[i] != TraceLine::hexByte(data[i]))
            return "cell " + std::to_string(i) + " does not show the byte read";
    return std::nullopt;
}

bool gridEmpty(const Bench& bench)
{
    return std::all_of(bench.grid.cells.begin(), bench.grid.cells.end(),
                       [](const std::string& cell) { return cell.empty(); });
}

}  // namespace

std::optional<std::string> cardDataFaults(const Bench& bench, const ContactCardCommand& row,
                                          const CardData& before)
{
    const CardData after = cardDataOf(bench);
    const std::vector<Box>& boxes = bench.dialogs.boxes();
    // A read counts as going into the grid only when the row names no other target and no success
    // text of its own.
    const bool readsIntoGrid = row.read && !row.readInto && !row.successText;
    const bool succeeded =
        !row.successText && std::find(boxes.begin(), boxes.end(),
                                      ResultBox(row.title, row.success)) != boxes.end();
    // A reply without a letter gives nullopt, which also differs from 'Y' and so fails.
    if (succeeded && letterOf(replyAfterEnq(bench), row.statusAt, true) != 'Y')
        return std::string(readsIntoGrid
                               ? "a read's success shown for a reply that does not say 'Y'"
                               : "a success shown for a reply that does not say 'Y'");
    // A row that reads into another target is left to its own checks once the 'Y' rule holds.
    if (row.readInto)
        return std::nullopt;
    if (readsIntoGrid) {
        // A read with more data than the grid holds may end in the data error box; the grid must
        // still show the part that fits.
        const bool overflow = !boxes.empty() && boxes.back() == DataErrorBox()
                              && after.IcReadBuffer.size() > IcGridCells::kCellCount;
        if (succeeded || overflow) {
            if (after.IcReadBuffer.empty())
                return std::string("a read shown without data");
            return gridShows(bench, after.IcReadBuffer);
        }
    }
    if (after.IcReadBuffer != before.IcReadBuffer)
        return std::string(readsIntoGrid
                               ? "the data of the last read changed without the read's success"
                               : "the data of the last read changed by a command that reads none");
    // A command that clears the grid may change the cells, but only if it leaves every cell empty.
    if (after.cells != before.cells && !(row.clearsGrid && gridEmpty(bench)))
        return std::string(readsIntoGrid
                               ? "the grid changed without the read's success"
                               : "the grid changed by a command that reads nothing into it");
    return std::nullopt;
}

void runCardCommand(Bench& bench, const ContactCardCommand& row)
{
    // Data of an earlier read, so that a change of them shows.
    if (bench.IcReadBuffer.empty())
        bench.IcReadBuffer = {0xA5, 0x5A, 0xC3};
    // The snapshot is taken after the seed data is in place, so a read that overwrites them shows
    // as a change.
    const CardData before = cardDataOf(bench);
    runContactCardCommand(bench.cards, row);
    // A fault the command's run already recorded is kept, not replaced.
    if (!bench.fault)
        bench.fault = cardDataFaults(bench, row, before);
}

std::uint64_t seriesOf(std::string_view name)
{
    // FNV-1a: the same series for the same name with every compiler and library.
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : name) {
        // Each char is hashed as an unsigned byte, so the series does not depend on whether char
        // is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

std::string rowName(const ::testing::TestParamInfo<CommandRow>& info)
{
    // Row names serve as gtest parameter names, so they must hold only letters, digits and '_'.
    return info.param.name;
}

std::string identifierOf(std::string_view text)
{
    std::string name;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
            name += c;
    return name;
}

TEST_P(AnyReplyCommand, EndsInOneOutcome)
{
    // The row is copied so that rig can replace run: the rig is built once per test case, and the
    // run it returns serves every run of the row.
    CommandRow row = GetParam();
    if (row.rig)
        row.run = row.rig();
    // runRow builds a fresh Bench for each run from the seed, the row's series and the run number,
    // and stops at the row's first fault.
    runRow<Bench>(row.name, seriesOf(row.name),
                  [&](Bench& bench) { return commandRunFaults(bench, row); });
}

}  // namespace mrd::anyreply
