// mrd-value-bench: what one Initialize of the value-block window costs against the simulated
// reader on fake time, when the reader's trace holds 1,000 lines and when it holds 100,000, with
// "Record Data" ticked. The window shows the whole trace on its "MONITOR" tab after every line it
// writes; that must not cost more as the trace grows. Each run opens a fresh window, so its first
// line, which brings the whole trace into view, is timed too. Prints one figure a line, then their
// ratio with its goal.

#include "TraceBench.h"
#include "link/TraceLine.h"
#include "rf/RFVELUEOP.h"
#include "shell/ReaderMain.h"
#include "shell/TracePanel.h"
#include "support/FakeClock.h"
#include "support/FakeSerialPort.h"
#include "support/FakeWindowTimers.h"
#include "support/RecordingDialogs.h"
#include "support/SimReader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using mrd::Bytes;

// Initialize of sector 2, block 01, with the value 100.
const Bytes kInitializeText{0x35, 0x34, 0x02, 0x01, 0x64, 0x00, 0x00, 0x00, 0x9B, 0xFF,
                            0xFF, 0xFF, 0x64, 0x00, 0x00, 0x00, 0x09, 0xF6, 0x09, 0xF6};
constexpr int kRepetitions = 51;

// The lines one Initialize leaves in the trace, for filling it.
std::string initializeExchange()
{
    using namespace mrd::TraceLine;
    const Bytes frame = mrd::test::SimReader::frameFor(kInitializeText);
    const Bytes reply = mrd::test::SimReader::frameFor({'P', '0', '0', '0', 'Y'});
    return send(frame) + ack(Bytes{0x06}) + enq() + wholeReply(reply, {6, true})
           + endOfOperation();
}

// Median time, in microseconds, from the click on "Execute" of a freshly opened window to the
// end of the repaint it causes. Each run's lines are taken away again, untimed.
double medianInitializeMicros(mrd::ReaderMain& reader, mrd::test::RecordingDialogs& dialogs)
{
    QTextDocument* trace = reader.monitor->SDTDText->document();
    std::vector<double> times;
    times.reserve(kRepetitions);
    for (int i = 0; i < kRepetitions; ++i) {
        mrd::RFVELUEOP window(reader.context(), &reader);
        window.Combo2->setEditText("01");
        window.Text2->setText("100");
        window.show();
        QApplication::processEvents();
        const int end = trace->characterCount() - 1;

        const auto start = std::chrono::steady_clock::now();
        window.Command3->click();
        QApplication::processEvents();
        const auto took = std::chrono::steady_clock::now() - start;
        times.push_back(std::chrono::duration<double, std::micro>(took).count());

        if (dialogs.boxes().size() != 1
            || dialogs.boxes().front().text != "Write Block Data Succful")
            return -1.0;
        dialogs.clear();
        mrd::bench::removeFrom(*trace, end);
    }
    return mrd::bench::median(times);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    mrd::test::FakeClock clock;
    mrd::test::FakeWindowTimers timers(clock);
    mrd::test::SimReader device;
    mrd::test::FakeSerialPort port(clock, &device);
    mrd::test::RecordingDialogs dialogs;
    device.on(kInitializeText).reply("P000Y");

    mrd::ReaderMain reader({port, clock, dialogs, {}, {}, timers});
    port.openNow();
    reader.session.PortOpenFlag = true;
    reader.session.RfSector = 2;
    reader.monitor->CheckRecord->setChecked(true);
    // The operator has looked at the trace before, so it is laid out in its panel.
    reader.SSTab1->setCurrentWidget(reader.monitor);
    reader.show();
    QApplication::processEvents();

    const std::string exchange = initializeExchange();
    double figures[2] = {};
    const int lines[2] = {1000, 100000};
    for (int i = 0; i < 2; ++i) {
        mrd::bench::fillTo(*reader.monitor, lines[i], exchange, 5);
        figures[i] = medianInitializeMicros(reader, dialogs);
        if (figures[i] < 0) {
            std::printf("Initialize did not succeed\n");
            return 1;
        }
        std::printf("Initialize with a trace of %d lines: %.1f us (median of %d)\n",
                    mrd::bench::lineCount(*reader.monitor), figures[i], kRepetitions);
        std::fflush(stdout);
    }
    std::printf("ratio long/short: %.2f (goal < 2)\n", figures[1] / figures[0]);
    return 0;
}
