#pragma once

#include "link/WindowTimer.h"
#include "support/FakeClock.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mrd::test {

// Window timers on fake time. Nothing fires by itself, and never inside a wait: a test runs the
// ticks that fall due, in time order, as it moves fake time on.
//
//     timers.runFor(3s);                          // every tick due in the next 3 s
//     timers.runUntil([&] { return done; }, 60s); // ticks until the condition or the limit
//
// A tick fires at its due time, or at once when a handler's waits have already carried the clock
// past it; its next period then starts from the moment it fired, as a window timer's does.
class FakeWindowTimers final : public WindowTimers {
public:
    explicit FakeWindowTimers(FakeClock& clock) : clock_(clock) {}
    ~FakeWindowTimers() override;

    std::unique_ptr<WindowTimer> make(std::string name, int intervalMs,
                                      std::function<void()> tick) override;

    // Fires the next tick due, moving fake time to it first; false (and time unmoved) when no
    // timer is on.
    bool fireNext();
    // Fires every tick due within `duration` from now, then moves time to its end.
    void runFor(std::chrono::nanoseconds duration);
    // Fires ticks until `done` holds (looked at before each tick) or no tick falls due within
    // `limit`; whether `done` held.
    bool runUntil(const std::function<bool()>& done, std::chrono::nanoseconds limit);

    // The names of the ticks fired so far, in order.
    const std::vector<std::string>& fired() const { return fired_; }
    // The timer of that name, for a test that looks at its state; nullptr when none.
    const WindowTimer* find(const std::string& name) const;

private:
    class Timer;
    friend class Timer;
    Timer* nextDue() const;

    FakeClock& clock_;
    std::vector<Timer*> timers_;  // alive, in the order made
    std::vector<std::string> fired_;
};

}  // namespace mrd::test
