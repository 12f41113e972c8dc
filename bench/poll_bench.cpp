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

#include "Bench.h"

#include <cstdio>

namespace {

using mrd::Bytes;

const Bytes kEjectText{0x32, 0x30};
const Bytes kStatusText{0x31, 0x30};
constexpr int kPortNumber = 1;
constexpr int kRunMs = 10000;

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    mrd::test::SimReader reader;
    reader.on(kEjectText).reply("P0Y");
    reader.on(kStatusText).reply("P0N");
    mrd::test::PtyDevice pty(reader);
    mrd::QtSerialPort port;
    if (!mrd::bench::openOnPseudoTerminal(port, pty, kPortNumber))
        return 1;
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

    const double share = mrd::bench::threadCpuShareOfEventLoop(kRunMs);

    const auto queries = pty.locked([&] { return reader.commands().size(); }) - 1;
    if (!window.transport->Timer2->enabled() || queries == 0 || !dialogs.boxes().empty()) {
        std::fprintf(stderr, "the poll did not run as it should\n");
        return 1;
    }
    std::printf("cpu share of the window's thread during 10 s of post-eject poll (%zu status "
                "queries answered \"no card\"): %.2f %% (goal < 2 %%)\n",
                queries, share);
    return 0;
}
