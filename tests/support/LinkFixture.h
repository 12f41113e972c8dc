#pragma once

#include "link/FrameExchange.h"
#include "support/FakeClock.h"
#include "support/FakeSerialPort.h"
#include "support/RecordingDialogs.h"
#include "support/SimReader.h"
#include "support/StringTrace.h"

#include <gtest/gtest.h>

#include <chrono>

namespace mrd::test {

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
