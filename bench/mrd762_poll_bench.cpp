// mrd-762-poll-bench: what the MRD-762 page's background poll costs while nothing happens: the
// dispenser window on real timers and the real serial port, set up through its dialog against the
// simulated MRD-762 on a pseudo-terminal, which reports an idle unit to every silent status query.
// Prints the CPU time of the window's thread over 30 s as a share of wall time, with its goal.
// Run it with QT_QPA_PLATFORM=offscreen.

#include "dispenser/ComPortSet.h"
#include "dispenser/Fakamain.h"
#include "dispenser/Mrd762Page.h"
#include "platform/QtDialogs.h"
#include "platform/QtSerialPort.h"
#include "platform/QtWindowTimers.h"
#include "platform/SystemClock.h"
#include "support/PtyDevice.h"
#include "support/RecordingDialogs.h"
#include "support/SimMrd762.h"

#include <QApplication>
#include <QPushButton>

#include "Bench.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kRunMs = 30000;

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    mrd::test::SimMrd762 unit;
    unit.setStatus({'0', '0', '0', '0'});
    mrd::test::PtyDevice pty(unit);
    // The setup dialog opens "COM1", its default.
    setenv("MRD_COM1", pty.slavePath().c_str(), 1);

    mrd::QtSerialPort port762;
    mrd::QtSerialPort port781;
    mrd::SystemClock clock;
    mrd::QtWindowTimers timers;
    mrd::test::RecordingDialogs dialogs;
    mrd::Fakamain window({port762, port781, clock, dialogs, {}, timers});
    mrd::Mrd762Page& page = *window.mrd762;

    dialogs.onModal("ComPortSet762", [](mrd::ModalDialog& modal) {
        auto* dialog = qobject_cast<mrd::ComPortSet*>(
            static_cast<mrd::QtModalDialog&>(modal).dialog());
        dialog->Command1->click();
        return dialog->result();
    });
    page.ComSet762_Click();
    if (!port762.isOpen() || !page.Timer762->enabled() || !dialogs.boxes().empty()) {
        std::fprintf(stderr, "the dispenser was not set up on %s\n", pty.slavePath().c_str());
        return 1;
    }
    const std::size_t before = pty.locked([&] { return unit.commands().size(); });

    const double share = mrd::bench::threadCpuShareOfEventLoop(kRunMs);

    const std::size_t polls = pty.locked([&] { return unit.commands().size(); }) - before;
    if (!page.Timer762->enabled() || polls == 0 || !dialogs.boxes().empty()) {
        std::fprintf(stderr, "the poll did not run as it should\n");
        return 1;
    }
    std::printf("cpu share of the window's thread during 30 s of the MRD-762 background poll "
                "(%zu silent status queries of an idle dispenser): %.2f %% (goal < 2 %%)\n",
                polls, share);
    return 0;
}
