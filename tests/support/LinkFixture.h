#pragma once

#include "link/CommandFrame.h"
#include "link/FrameExchange.h"
#include "support/FakeClock.h"
#include "support/FakeSerialPort.h"
#include "support/RecordingDialogs.h"
#include "support/SimReader.h"
#include "support/StringTrace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace mrd::test {

// The status query, the command most tests exchange, and the trace lines every exchange of it
// begins with.
inline const Bytes kStatus{0x31, 0x30};
inline const std::string kSend = "SD: 02 00 02 31 30 03 02 \r\n";
inline const std::string kAck = "RD: 06 \r\n";
inline const std::string kEnq = "SD: 05\r\n";

// The frames the program wrote to `port`, in order, without its ENQs.
inline std::vector<Bytes> framesSent(const FakeSerialPort& port)
{
    std::vector<Bytes> frames;
    for (const Bytes& write : port.writes()) {
        if (write != Bytes{ENQ})
            frames.push_back(write);
    }
    return frames;
}

// A reader window's link with a simulated reader on an open fake port, on fake time.
class LinkFixture : public ::testing::Test {
protected:
    LinkFixture() { port.openNow(); }

    // Fake time since the fixture started.
    std::chrono::milliseconds elapsed()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.monotonic() - start_);
    }

    FakeClock clock;
    SimReader reader;
    FakeSerialPort port{clock, &reader};
    StringTrace trace;
    RecordingDialogs dialogs;
    LinkContext link{port, clock, trace, dialogs};

private:
    std::chrono::nanoseconds start_ = clock.monotonic();
};

}  // namespace mrd::test
