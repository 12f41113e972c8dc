// mrd-bench: how fast a polled status exchange runs through the real serial port, and how little
// CPU a wait for an answer that never comes costs. Prints one figure a line with its goal.

#include "link/FrameExchange.h"
#include "link/TraceSink.h"
#include "platform/QtSerialPort.h"
#include "platform/SystemClock.h"
#include "support/PtyDevice.h"
#include "support/RecordingDialogs.h"
#include "support/SimReader.h"

#include <QCoreApplication>

#include "Bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

using namespace std::chrono_literals;
using mrd::Bytes;

const Bytes kStatusText{0x31, 0x30};
const Bytes kStatusFrame{0x02, 0x00, 0x02, 0x31, 0x30, 0x03, 0x02};
constexpr int kRoundTrips = 200;
constexpr int kPortNumber = 1;

using mrd::bench::milliseconds;

// Median of `runs` status exchanges, or a negative value when one of them fails.
double medianRoundTripMs(mrd::LinkContext& link, int runs)
{
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        link.port.discardInput();
        const auto start = std::chrono::steady_clock::now();
        const auto result = mrd::FrameExchange(link, kStatusFrame, mrd::PolledAckExchange(3));
        const auto took = std::chrono::steady_clock::now() - start;
        if (result.end != mrd::ExchangeEnd::Reply || !result.checkOk)
            return -1.0;
        times.push_back(milliseconds(took));
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

// CPU time over wall time of one whole ACK wait that times out, in percent; negative if the
// exchange did not end as the communication failure it should.
double cpuShareOfSilentAckWait(mrd::LinkContext& link)
{
    link.port.discardInput();
    const auto wallStart = std::chrono::steady_clock::now();
    const auto cpuStart = mrd::bench::cpuTime(CLOCK_PROCESS_CPUTIME_ID);
    const auto result = mrd::FrameExchange(link, kStatusFrame, mrd::PolledAckExchange(3));
    const auto cpu = mrd::bench::cpuTime(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    const auto wall = std::chrono::steady_clock::now() - wallStart;
    if (result.end != mrd::ExchangeEnd::CommFailure)
        return -1.0;
    return 100.0 * milliseconds(cpu) / milliseconds(wall);
}

}  // namespace

int main(int argc, char* argv[])
{
    // QSerialPort's notifiers need the thread's event dispatcher; no event loop runs.
    QCoreApplication app(argc, argv);

    mrd::test::SimReader reader;
    // No artificial delays: the figure is the cost of the path, not of the simulated reader.
    reader.on(kStatusText).reply("P0Y").ackAfter(0ms).replyAfter(0ms);
    mrd::test::PtyDevice pty(reader);
    mrd::QtSerialPort port;
    if (!mrd::bench::openOnPseudoTerminal(port, pty, kPortNumber))
        return 1;
    mrd::SystemClock clock;
    mrd::NullTrace trace;
    mrd::test::RecordingDialogs dialogs;
    mrd::LinkContext link{port, clock, trace, dialogs};

    const double median = medianRoundTripMs(link, kRoundTrips);
    if (median < 0) {
        std::fprintf(stderr, "a status exchange failed\n");
        return 1;
    }
    std::printf("polled status round trip median: %.2f ms (goal < 2 ms, %d runs)\n", median,
                kRoundTrips);
    std::fflush(stdout);

    pty.locked([&] { reader.on(kStatusText).silent(); });
    const double share = cpuShareOfSilentAckWait(link);
    if (share < 0) {
        std::fprintf(stderr, "the silent reader was answered\n");
        return 1;
    }
    std::printf("cpu share during 5 s ACK wait: %.2f %% (goal < 2 %%)\n", share);
    return 0;
}
