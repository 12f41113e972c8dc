// mrd-dispenser-bench: what each dispenser page's background poll costs while its unit stands
// idle, and once the unit has vanished. For the MRD-762 and then the MRD-781: the dispenser window
// on real timers and the real serial port, set up through the page's own dialog against the
// simulated unit on a pseudo-terminal, then left polling for 30 s; then the unit's side of the
// pseudo-terminal is closed, as when an adapter is pulled, and the poll goes on for 10 s. Prints,
// one line per unit and case, the CPU time of the window's thread over wall time, with its goal,
// and how often the unit's card path picture was painted meanwhile: the window is shown with the
// unit's page in front, and on a real display each paint is work for the X server, which the
// window's thread does not see.
// Run it with QT_QPA_PLATFORM=offscreen.

#include "dispenser/CardPathView.h"
#include "dispenser/ComPortSet.h"
#include "dispenser/Fakamain.h"
#include "dispenser/Mrd762Page.h"
#include "dispenser/Mrd781Page.h"
#include "platform/QtDialogs.h"
#include "platform/QtSerialPort.h"
#include "platform/QtWindowTimers.h"
#include "platform/SystemClock.h"
#include "support/PaintCounter.h"
#include "support/PtyDevice.h"
#include "support/RecordingDialogs.h"
#include "support/SimMrd762.h"
#include "support/SimMrd781.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

#include "Bench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr int kRunMs = 30000;
constexpr int kHungUpRunMs = 10000;
// A vanished unit may cost the poll no more than an idle one, give or take this much.
constexpr double kHungUpMarginPoints = 0.3;
constexpr double kHungUpMostPercent = 0.5;

// One unit's run. `setUp` opens the page's setup dialog and answers "OK" on its default "COM1";
// `polling` says whether the page's poll timer runs; `exchanges` counts what the unit has seen.
struct PollRun {
    const char* unit;
    const char* dialogName;
    std::function<void(mrd::Fakamain&)> setUp;
    std::function<bool(mrd::Fakamain&)> polling;
    std::function<std::size_t()> exchanges;
    const char* what;
    std::function<QWidget*(mrd::Fakamain&)> page;
    std::function<mrd::CardPathView*(mrd::Fakamain&)> picture;
};

// The paints of the picture while the poll ran, after the first, which may show what the unit
// said at setup.
void printPaints(const PollRun& run, const char* when, int paints)
{
    std::printf("card path picture of the %s painted %d times %s (goal: 0 after the first)\n",
                run.unit, paints, when);
    std::fflush(stdout);
}

bool measure(mrd::test::PtyDevice& pty, const PollRun& run)
{
    setenv("MRD_COM1", pty.slavePath().c_str(), 1);
    mrd::QtSerialPort port762;
    mrd::QtSerialPort port781;
    mrd::SystemClock clock;
    mrd::QtWindowTimers timers;
    mrd::test::RecordingDialogs dialogs;
    mrd::Fakamain window({port762, port781, clock, dialogs, {}, timers});
    dialogs.onModal(run.dialogName, [](mrd::ModalDialog& modal) {
        auto* dialog = qobject_cast<mrd::ComPortSet*>(
            static_cast<mrd::QtModalDialog&>(modal).dialog());
        dialog->Command1->click();
        return dialog->result();
    });
    run.setUp(window);
    if (!run.polling(window) || !dialogs.boxes().empty()) {
        std::fprintf(stderr, "the %s was not set up on %s\n", run.unit, pty.slavePath().c_str());
        return false;
    }
    window.SSTab1->setCurrentWidget(run.page(window));
    window.show();
    const std::size_t before = pty.locked(run.exchanges);

    mrd::test::PaintCounter paints(*run.picture(window));
    const double share = mrd::bench::threadCpuShareOfEventLoop(kRunMs);

    const std::size_t polls = pty.locked(run.exchanges) - before;
    if (!run.polling(window) || polls == 0 || !dialogs.boxes().empty()) {
        std::fprintf(stderr, "the %s's poll did not run as it should\n", run.unit);
        return false;
    }
    std::printf("cpu share of the window's thread during 30 s of the %s's background poll "
                "(%zu %s): %.2f %% (goal < 2 %%)\n",
                run.unit, polls, run.what, share);
    printPaints(run, "during those 30 s", std::max(0, paints.count() - 1));

    // The adapter pulled: the poll goes on, silently, against a line that has hung up.
    pty.hangUp();
    paints.reset();
    const double hungUp = mrd::bench::threadCpuShareOfEventLoop(kHungUpRunMs);
    if (!run.polling(window) || !dialogs.boxes().empty()) {
        std::fprintf(stderr, "the %s's poll did not go on silently after the hang-up\n",
                     run.unit);
        return false;
    }
    std::printf("cpu share of the window's thread during 10 s of the %s's background poll after "
                "its unit's side of the line was closed: %.2f %% (goal: within %.1f points of "
                "the idle unit's %.2f %%, and < %.1f %%)\n",
                run.unit, hungUp, kHungUpMarginPoints, share, kHungUpMostPercent);
    printPaints(run, "during those 10 s", std::max(0, paints.count() - 1));
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    mrd::test::SimMrd762 unit762;
    unit762.setStatus({'0', '0', '0', '0'});
    mrd::test::PtyDevice pty762(unit762);
    const bool ok762 = measure(pty762, {
        "MRD-762", "ComPortSet762",
        [](mrd::Fakamain& w) { w.mrd762->ComSet762_Click(); },
        [](mrd::Fakamain& w) { return w.mrd762->Timer762->enabled(); },
        [&] { return unit762.commands().size(); },
        "silent status queries of an idle dispenser",
        [](mrd::Fakamain& w) -> QWidget* { return w.mrd762; },
        [](mrd::Fakamain& w) { return w.mrd762->CardPath762; }});

    mrd::test::SimMrd781 unit781;
    mrd::test::PtyDevice pty781(unit781);
    const bool ok781 = measure(pty781, {
        "MRD-781", "ComPortSet781",
        [](mrd::Fakamain& w) { w.mrd781->ComSet781_Click(); },
        [](mrd::Fakamain& w) { return w.mrd781->Timer781->enabled(); },
        [&] { return unit781.answers().size(); },
        "status replies of an idle unit",
        [](mrd::Fakamain& w) -> QWidget* { return w.mrd781; },
        [](mrd::Fakamain& w) { return w.mrd781->CardPath781; }});

    return ok762 && ok781 ? 0 : 1;
}
