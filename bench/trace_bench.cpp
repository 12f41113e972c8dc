// mrd-trace-bench: what one status exchange costs the trace panel when the trace is short and
// when it is long. The exchange's cost must not grow with the trace: an operator who records all
// day should not see the window slow down. Prints one figure a line, then their ratio with its goal.

#include "link/Dialogs.h"
#include "link/TraceLine.h"
#include "shell/TracePanel.h"
#include "TraceBench.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::vector<std::uint8_t> kStatusFrame{0x02, 0x00, 0x02, 0x31, 0x30, 0x03, 0x02};
const std::vector<std::uint8_t> kAck{0x06};
const std::vector<std::uint8_t> kReplyHeader{0x02, 0x00, 0x03};
const std::vector<std::uint8_t> kReplyBody{0x50, 0x30, 0x59, 0x03, 0x1D};
constexpr int kRepetitions = 301;

// The panel never asks anything here.
class NoDialogs final : public mrd::Dialogs {
public:
    void showBox(const mrd::Box&) override {}
    bool askOkCancel(const mrd::Box&) override { return false; }
    std::optional<std::string> askSaveFileName(const mrd::SaveFileRequest&) override
    {
        return std::nullopt;
    }
    int runModal(mrd::ModalDialog&) override { return 0; }
};

// The pieces in the order a status exchange writes them, the tail's closing line end last.
std::vector<std::string> statusExchange()
{
    using namespace mrd::TraceLine;
    return {send(kStatusFrame), ack(kAck), enq(), splitReplyStart(kReplyHeader),
            splitReplyBody(kReplyBody), endOfOperation()};
}

using mrd::bench::lineCount;

// Grows the trace to `lines` lines of status exchanges.
void fillTo(mrd::TracePanel& panel, int lines)
{
    std::string exchange;
    for (const std::string& piece : statusExchange())
        exchange += piece;
    mrd::bench::fillTo(panel, lines, exchange, 6);
}

// Median time of one exchange's trace writes, the caret move and the repaint they cause, in
// microseconds. Each run's lines are taken away again, untimed, so every run sees the same trace.
double medianExchangeMicros(mrd::TracePanel& panel)
{
    const std::vector<std::string> pieces = statusExchange();
    std::vector<double> times;
    times.reserve(kRepetitions);
    for (int i = 0; i < kRepetitions; ++i) {
        const int end = panel.SDTDText->document()->characterCount() - 1;
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& piece : pieces)
            panel.append(piece);
        panel.moveCaretToEnd();
        QApplication::processEvents();
        const auto took = std::chrono::steady_clock::now() - start;
        times.push_back(std::chrono::duration<double, std::micro>(took).count());

        mrd::bench::removeFrom(*panel.SDTDText->document(), end);
    }
    return mrd::bench::median(times);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    NoDialogs dialogs;
    mrd::TracePanel panel(dialogs, std::string());
    panel.show();

    fillTo(panel, 1000);
    const double shortTrace = medianExchangeMicros(panel);
    std::printf("status exchange into a trace of %d lines: %.1f us (median of %d)\n",
                lineCount(panel), shortTrace, kRepetitions);
    std::fflush(stdout);

    fillTo(panel, 100000);
    const double longTrace = medianExchangeMicros(panel);
    std::printf("status exchange into a trace of %d lines: %.1f us (median of %d)\n",
                lineCount(panel), longTrace, kRepetitions);

    std::printf("ratio long/short: %.2f (goal < 2)\n", longTrace / shortTrace);
    return 0;
}
