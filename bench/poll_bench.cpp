// mrd-poll-bench: what the post-eject status poll costs while the operator has not put a card
// back: the reader window on real timers and the real serial port, against the simulated reader
// on a pseudo-terminal answering every status query "no card". Prints the CPU time of the window's
// thread over 10 s as a share of wall time, with its goal. Run it with QT_QPA_PLATFORM=offscreen.

#include "platform/QtSerialPort.h"
#include "platform/QtWindowTimers.h"
#include "platform/SystemClock.h"
#include "reader/CardTransport.h"
#include "shell/ReaderMain.h"
#include "support/PtyDevice.h"
#include "support/RecordingDialogs.h"
#include "support/SimReader.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using mrd::Bytes;

const Bytes kEjectText{0x32, 0x30};
const Bytes kStatusText{0x31, 0x30};
constexpr int kPortNumber = 1;
constexpr int kRunMs = 10000;

std::chrono::nanoseconds threadCpuTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    mrd::test::SimReader reader;
    reader.on(kEjectText).reply("P0Y");
    reader.on(kStatusText).reply("P0N");
    mrd::test::PtyDevice pty(reader);
    setenv(("MRD_COM" + std::to_string(kPortNumber)).c_str(), pty.slavePath().c_str(), 1);

    mrd::QtSerialPort port;
    if (port.open(kPortNumber, "9600n81") != mrd::OpenResult::Ok) {
        std::fprintf(stderr, "cannot open %s: %s\n", pty.slavePath().c_str(),
                     port.errorText().c_str());
        return 1;
    }
    mrd::SystemClock clock;
    mrd::test::RecordingDialogs dialogs;
    mrd::QtWindowTimers timers;
    mrd::ReaderMain window(
        {port, clock, dialogs, QDir::tempPath().toStdString(), [] {}, timers});
    window.setTypeLabel("MRD-954");
    window.session.PortOpenFlag = true;

    window.transport->EjectCard();
    if (!window.transport->Timer2->enabled() || !dialogs.boxes().empty()) {
        std::fprintf(stderr, "the eject was not accepted\n");
        return 1;
    }

    const auto wallStart = std::chrono::steady_clock::now();
    const auto cpuStart = threadCpuTime();
    QTimer::singleShot(kRunMs, &app, &QApplication::quit);
    app.exec();
    const auto cpu = threadCpuTime() - cpuStart;
    const auto wall = std::chrono::steady_clock::now() - wallStart;

    const auto queries = pty.locked([&] { return reader.commands().size(); }) - 1;
    if (!window.transport->Timer2->enabled() || queries == 0 || !dialogs.boxes().empty()) {
        std::fprintf(stderr, "the poll did not run as it should\n");
        return 1;
    }
    const double share = 100.0 * std::chrono::duration<double>(cpu).count()
                         / std::chrono::duration<double>(wall).count();
    std::printf("cpu share of the window's thread during 10 s of post-eject poll (%zu status "
                "queries answered \"no card\"): %.2f %% (goal < 2 %%)\n",
                queries, share);
    return 0;
}
