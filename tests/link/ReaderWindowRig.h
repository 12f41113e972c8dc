#pragma once

#include "link/AnyReply.h"
#include "shell/ReaderMain.h"
#include "support/FakeClock.h"
#include "support/FakeWindowTimers.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>

namespace mrd::anyreply {

// The reader window for the rows whose steps belong to it (the read test's), built once for all
// of a row's runs, since building it takes longer than a run. Its port, clock and dialogs are
// those of the bench a run attaches, so that every run has a fresh line, time and boxes, and the
// checks see what the window did. The window's timers never fire: the rows run their steps.
class ReaderWindowRig {
public:
    // The window with `model` chosen and confirmed, in a program folder of its own.
    explicit ReaderWindowRig(const std::string& model);
    ~ReaderWindowRig();
    ReaderWindowRig(const ReaderWindowRig&) = delete;
    ReaderWindowRig& operator=(const ReaderWindowRig&) = delete;

    // From now on the window talks through `bench`'s port on its clock, and shows its boxes
    // there; its port counts as set up.
    void attach(Bench& bench);
    // Back to a line, clock and dialogs of the rig's own, before the run's bench goes.
    void detach();

    ReaderMain& window() { return *window_; }
    // AutoTest.txt as far as it has been written.
    std::string record() const;

private:
    class Port;
    class Time;
    class Boxes;

    std::unique_ptr<Port> port_;
    std::unique_ptr<Time> clock_;
    std::unique_ptr<Boxes> dialogs_;
    // What the window runs on while no run has attached its bench.
    test::FakeClock idleClock_;
    test::FakeSerialPort idlePort_{idleClock_};
    test::RecordingDialogs idleDialogs_;
    test::FakeClock timerClock_;
    test::FakeWindowTimers timers_{timerClock_};
    test::TempFolder folder_;
    std::string model_;
    std::unique_ptr<ReaderMain> window_;
};

}  // namespace mrd::anyreply
