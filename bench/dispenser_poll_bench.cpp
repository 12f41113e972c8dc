// mrd-dispenser-bench: what the MRD-781's background poll costs while its dispenser stands idle:
// the dispenser window on real timers and the real serial port, set up through its dialog against
// the simulated MRD-781 on a pseudo-terminal, then left polling for 30 s. Prints the CPU time of
// the program's thread over wall time, with its goal, on one line. Run it with
// QT_QPA_PLATFORM=offscreen.

#include "dispenser/ComPortSet.h"
#include "dispenser/Fakamain.h"
#include "dispenser/Mrd781Page.h"
#include "platform/QtDialogs.h"
#include "platform/QtSerialPort.h"
#include "platform/QtWindowTimers.h"
#include "platform/SystemClock.h"
#include "support/PtyDevice.h"
#include "support/RecordingDialogs.h"
#include "support/SimMrd781.h"

#include <QApplication>
#include <QComboBox>

#include "Bench.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr int kPortNumber = 1;
constexpr int kRunMs = 30000;

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    mrd::test::SimMrd781 unit;
    mrd::test::PtyDevice pty(unit);
    const std::string port = "COM" + std::to_string(kPortNumber);
    setenv(("MRD_" + port).c_str(), pty.slavePath().c_str(), 1);

    mrd::QtSerialPort port762;
    mrd::QtSerialPort port781;
    mrd::SystemClock clock;
    mrd::test::RecordingDialogs dialogs;
    mrd::QtWindowTimers timers;
    mrd::Fakamain window({port762, port781, clock, dialogs, [] {}, timers});
    dialogs.onModal("ComPortSet781", [&](mrd::ModalDialog& modal) {
        auto* dialog = qobject_cast<mrd::ComPortSet*>(
            static_cast<mrd::QtModalDialog&>(modal).dialog());
        dialog->PortCombo->setCurrentText(QString::fromStdString(port));
        dialog->Command1_Click();
        return dialog->result();
    });
    window.mrd781->ComSet781_Click();
    if (!port781.isOpen() || !window.mrd781->Timer781->enabled() || !dialogs.boxes().empty()) {
        std::fprintf(stderr, "the MRD-781 was not set up on %s\n", pty.slavePath().c_str());
        return 1;
    }

    const double share = mrd::bench::threadCpuShareOfEventLoop(kRunMs);

    const auto polls = pty.locked([&] { return unit.answers().size(); }) - 1;
    if (!window.mrd781->Timer781->enabled() || polls == 0 || !dialogs.boxes().empty()) {
        std::fprintf(stderr, "the poll did not run as it should\n");
        return 1;
    }
    std::printf("cpu share of the program's thread during 30 s of the MRD-781's background poll "
                "(%zu status replies of an idle unit): %.2f %% (goal < 2 %%)\n",
                polls, share);
    return 0;
}
