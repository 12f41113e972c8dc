#include "link/AnyReply.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace mrd::anyreply {

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

std::vector<Bytes> TimedPort::transfers(bool written) const
{
    std::vector<Bytes> list;
    for (const Event& event : events_)
        if (event.write == written)
            list.push_back(event.bytes);
    return list;
}

Bench::Bench(std::uint64_t seed) : rng(seed), reader(rng.next())
{
    fakePort.openNow();
    trace.setRecording(true);  // the run's whole trace stays for the checks
    // Midnight and the half seconds the deadlines round at are where waits go wrong.
    const double startOfDay = rng.percent(20) ? 86399.0 - static_cast<double>(rng.below(40)) / 4
                                              : static_cast<double>(rng.below(86400 * 4)) / 4;
    clock.setTimeOfDay(startOfDay);
    session.PortOpenFlag = true;
    start = clock.monotonic();
}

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

bool isResultBox(const Box& box)
{
    return box.icon == BoxIcon::Information && !isReplyErrorBox(box);
}

std::string hexText(const Bytes& bytes)
{
    std::string text;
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

// Each line shown as received was read: its bytes where a read starts (a whole-reply line from
// that read's second byte), in the order of the reads.
std::optional<std::string> receivedFaults(const std::vector<TracedLine>& lines,
                                          const std::vector<Bytes>& reads)
{
    Bytes received;
    std::vector<std::size_t> readStarts;
    for (const Bytes& read : reads) {
        readStarts.push_back(received.size());
        received.insert(received.end(), read.begin(), read.end());
    }
    std::size_t read = 0;  // the first read no line has used yet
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
                                       const std::vector<Bytes>& reads)
{
    std::string error;
    const auto lines = parseTrace(trace, error);
    if (!lines)
        return error;
    if (auto fault = receivedFaults(*lines, reads))
        return fault;

    Bytes written;
    for (const Bytes& write : writes)
        written.insert(written.end(), write.begin(), write.end());
    Bytes sentTraced;
    for (const TracedLine& line : *lines)
        if (line.sent)
            sentTraced.insert(sentTraced.end(), line.bytes.begin(), line.bytes.end());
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
    for (std::size_t i = 0; i < writes.size(); ++i) {
        bool reached = false;
        for (std::size_t j = 0; j <= lineCount; ++j) {
            for (std::uint8_t last : {std::uint8_t{1}, std::uint8_t{2}}) {
                if (!(reach[i][j] & last))
                    continue;
                reached = true;
                if (j < lineCount && *sent[j] == writes[i])
                    reach[i + 1][j + 1] |= 1;
                const Bytes lastUnshown = last == 2 ? writes[i - 1] : Bytes{};
                if (form.untraced && form.untraced(writes[i], lastUnshown))
                    reach[i + 1][j] |= 2;
            }
        }
        if (!reached)
            return "a write the trace does not show: " + hexText(writes[i - 1]);
    }
    if (reach[writes.size()][lineCount] == 0) {
        for (std::size_t j = lineCount + 1; j-- > 0;)
            if (reach[writes.size()][j] != 0)
                return j < lineCount
                           ? "a send line shows bytes never written: " + hexText(*sent[j])
                           : std::string("the send lines differ from the bytes written");
        return "a write the trace does not show: " + hexText(writes.back());
    }
    return std::nullopt;
}

std::optional<std::string> traceFaults(Bench& bench)
{
    return traceFaults(bench.trace.text(), bench.writes(), bench.reads());
}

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

std::optional<std::string> negativeReplyFaults(const Bench& bench)
{
    if (!bench.reader.onlyPromptNegativeReplies())
        return std::nullopt;
    for (const Box& box : bench.dialogs.boxes())
        if (isResultBox(box))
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
    for (const Bytes& read : reads) {
        text += "\n ";
        for (std::uint8_t byte : read)
            text += " " + TraceLine::hexByte(byte);
    }
    return text;
}

std::string describe(Bench& bench)
{
    return describe(bench.trace.text(), bench.dialogs.boxes(), bench.reads());
}

std::string byteBoxText(Rng& rng)
{
    static constexpr const char* kOdd[]{"", "G", "1 ", "-1", "100", "f"};
    if (rng.percent(10))
        return kOdd[rng.below(std::size(kOdd))];
    return TraceLine::hexByte(rng.byte()).substr(rng.percent(20) ? 1 : 0);
}

std::function<std::string()> byteBox(Rng& rng)
{
    return [text = byteBoxText(rng)] { return text; };
}

void fillGrid(Bench& bench)
{
    bench.grid.cells = {};
    for (std::size_t i = 0, filled = bench.rng.below(129); i < filled; ++i)
        bench.grid.cells[i] = TraceLine::hexByte(bench.rng.byte());
}

namespace {

// Each exchange of a command may wait as long as the slowest style: the ACK 5 s, the header 12 s
// and the body 12 s, each half a second over at most, and a pause of half a second.
constexpr std::chrono::milliseconds kLongestExchange{31000};

}  // namespace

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

std::uint64_t seriesOf(std::string_view name)
{
    // FNV-1a: the same series for the same name with every compiler and library.
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

std::string rowName(const ::testing::TestParamInfo<CommandRow>& info)
{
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
    const CommandRow& row = GetParam();
    runRow<Bench>(row.name, seriesOf(row.name),
                  [&](Bench& bench) { return commandRunFaults(bench, row); });
}

}  // namespace mrd::anyreply
