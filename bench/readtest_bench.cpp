// mrd-readtest-bench: what the continuous read test costs while it waits for a card, and what
// writing one card to its record costs when the record is short and when it is long. Prints one
// figure a line with its goal.
//
// The wait: the reader window's MRD-954 test on the real window timers and the real serial port,
// against the simulated reader on a pseudo-terminal answering every status poll "no card", for
// 10 s; the figure is the CPU time of the program's own thread over wall time. The same for an
// MRD-617 test, whose poll looks for the reader's own ENQ every 10 ms (1 ms was tried first, and is
// measured again for comparison), and every 100 ms once the reader has slowed it down.

#include "magnetic/AutoTestLog.h"
#include "magnetic/MagneticPage.h"
#include "magnetic/ReadTest.h"
#include "platform/QtSerialPort.h"
#include "platform/QtWindowTimers.h"
#include "platform/SystemClock.h"
#include "shell/ReaderMain.h"
#include "support/PtyDevice.h"
#include "support/RecordingDialogs.h"
#include "support/SimReader.h"

#include <QApplication>

#include "Bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

constexpr int kPortNumber = 1;
constexpr int kWaitForCardMs = 10000;
constexpr int kCards = 101;

std::filesystem::path makeFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "mrd-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

// The record of one MRD-954 card as the steps write it, piece by piece: the poll that found
// it, the request, the reply line, the eject.
const std::vector<std::string> kOneCard{
    "SD: 02 00 02 31 30 03 02 \r\n", "RD: 06 \r\n", "SD: 05\r\n",
    "RD: 02 00 04 50 30 59 59 03 65 \r\n",
    "SD: 02 00 04 45 30 30 37 03 77 \r\n", "RD: 06 \r\n", "SD: 05\r\n",
    "RD: 02 00 0E 45 30 30 30 30 59 31 32 33 1F 4E E1 1F 4F 03 C3 \r\n\r\n",
    "SD: 02 00 02 32 30 03 01 \r\n", "RD: 06 \r\n", "SD: 05\r\n",
    "RD: 02 00 03 50 30 59 03 3B \r\n", "\r\n",
};

// Median time to write one card to a record that already holds `lines` lines, in microseconds;
// negative when the record cannot be written.
double medianCardMicros(const std::filesystem::path& folder, int lines)
{
    mrd::AutoTestLog log(folder);
    if (log.open())
        return -1.0;
    const std::string filler = "SD: 02 00 02 31 30 03 02 \r\n";
    std::string chunk;
    for (int i = 0; i < 1000; ++i)
        chunk += filler;
    for (int written = 0; written < lines; written += 1000)
        log.append(std::string_view(chunk).substr(0, filler.size() * std::min(1000, lines - written)));

    std::vector<double> times;
    for (int card = 0; card < kCards; ++card) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& piece : kOneCard)
            log.append(piece);
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    log.close();
    if (log.failure())
        return -1.0;
    std::nth_element(times.begin(), times.begin() + kCards / 2, times.end());
    return times[kCards / 2];
}

// Starts the read test of `model` on the window as a port setup that found that reader leaves it.
bool startTest(mrd::ReaderMain& window, const char* model)
{
    window.setTypeLabel(model);
    window.session.DetectedModel = model;
    window.session.PortOpenFlag = true;
    mrd::ReadTest& test = window.magnetic->readTest();
    test.RCommand_Click();
    if (!test.ReadTestRunning)
        std::fprintf(stderr, "the %s read test did not start\n", model);
    return test.ReadTestRunning;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The reader window is built but never shown; QSerialPort needs the thread's event loop.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const std::filesystem::path folder = makeFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }

    mrd::test::SimReader reader;
    reader.on({0x31, 0x30}).reply("P0NY");
    mrd::test::PtyDevice pty(reader);
    mrd::QtSerialPort port;
    if (!mrd::bench::openOnPseudoTerminal(port, pty, kPortNumber))
        return 1;
    mrd::SystemClock clock;
    mrd::test::RecordingDialogs dialogs;
    mrd::QtWindowTimers timers;
    {
        mrd::ReaderMain window({port, clock, dialogs, folder.string(), {}, timers});
        if (!startTest(window, "MRD-954"))
            return 1;
        const double share = mrd::bench::threadCpuShareOfEventLoop(kWaitForCardMs);
        window.RsCommand_Click();
        const auto polls = pty.locked([&] { return reader.commands().size(); });
        std::printf("cpu share of the program's thread while an MRD-954 test waits 10 s for a card: "
                    "%.2f %% (goal < 2 %%, %zu status polls)\n",
                    share, polls);
        std::fflush(stdout);
    }
    // The MRD-617's reading method is cancelled (the dialogs are not answered): the poll alone.
    for (const int pollMs : {1, mrd::kUploadPollMs, 100}) {
        mrd::ReaderMain window({port, clock, dialogs, folder.string(), {}, timers});
        window.magnetic->Timer617a->setInterval(pollMs);
        if (!startTest(window, "MRD-617"))
            return 1;
        const double share = mrd::bench::threadCpuShareOfEventLoop(kWaitForCardMs);
        window.RsCommand_Click();
        std::printf("cpu share of the program's thread while an MRD-617 test waits 10 s for a card, "
                    "the poll every %d ms: %.2f %% (goal < 2 %%)\n",
                    pollMs, share);
        std::fflush(stdout);
    }

    const double shortRecord = medianCardMicros(folder, 1000);
    const double longRecord = medianCardMicros(folder, 100000);
    std::filesystem::remove_all(folder);
    if (shortRecord < 0 || longRecord < 0) {
        std::fprintf(stderr, "the record could not be written\n");
        return 1;
    }
    std::printf("one card to a record of 1,000 lines: %.1f us\n", shortRecord);
    std::printf("one card to a record of 100,000 lines: %.1f us\n", longRecord);
    std::printf("ratio: %.2f (goal < 2)\n", longRecord / shortRecord);
    return 0;
}
