#pragma once

#include "platform/QtSerialPort.h"
#include "support/PtyDevice.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace mrd::bench {

// CPU time so far on `clock`: CLOCK_PROCESS_CPUTIME_ID for the whole program,
// CLOCK_THREAD_CPUTIME_ID for the calling thread alone.
inline std::chrono::nanoseconds cpuTime(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

inline double milliseconds(std::chrono::nanoseconds d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Runs the event loop for `ms` of wall time: the CPU time of the calling thread meanwhile, as a
// percentage of that wall time. A loop of its own: quitting the application's would close the
// windows shown, as the operator closing them does.
inline double threadCpuShareOfEventLoop(int ms)
{
    const auto wallStart = std::chrono::steady_clock::now();
    const auto cpuStart = cpuTime(CLOCK_THREAD_CPUTIME_ID);
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    const auto cpu = cpuTime(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
    const auto wall = std::chrono::steady_clock::now() - wallStart;
    return 100.0 * std::chrono::duration<double>(cpu).count()
           / std::chrono::duration<double>(wall).count();
}

// Points "COM<portNumber>" at the simulated device's pseudo-terminal and opens the real serial
// port on it; false, with the reason on stderr, when it cannot.
inline bool openOnPseudoTerminal(QtSerialPort& port, const test::PtyDevice& pty, int portNumber)
{
    setenv(("MRD_COM" + std::to_string(portNumber)).c_str(), pty.slavePath().c_str(), 1);
    if (port.open(portNumber, "9600n81") == OpenResult::Ok)
        return true;
    std::fprintf(stderr, "cannot open %s: %s\n", pty.slavePath().c_str(), port.errorText().c_str());
    return false;
}

}  // namespace mrd::bench
