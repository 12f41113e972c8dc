#pragma once

#include "link/AnyReply.h"
#include "link/WindowTimer.h"
#include "support/FakeClock.h"
#include "support/FakeWindowTimers.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mrd::anyreply {

// One handler as a click or a tick runs it, and what the checks of its run look at afterwards.
struct Step {
    std::string name;
    // 0 for the run's own clicks and ticks; 1 for a tick that came while a box or a dialog of
    // one of them was open.
    int depth = 0;
    // The port's events while it ran, its nested ticks' among them: [firstEvent, endEvent).
    std::size_t firstEvent = 0;
    std::size_t endEvent = 0;
    std::chrono::nanoseconds start{};
    std::chrono::nanoseconds end{};
    // The page's counters before and after.
    std::vector<std::int64_t> before;
    std::vector<std::int64_t> after;
    // The handler may set its counters to zero and count afresh (a test's start, a port closed).
    bool zeroes = false;
    // Whether the page's background poll was on before and after.
    bool pollBefore = false;
    bool pollAfter = false;
    // What only this handler must show, looked at as it ends; nullopt when it did.
    std::function<std::optional<std::string>(const Step&)> check;
    // The first fault found as it ended, by `check` or by what every step must show.
    std::optional<std::string> fault;
};

// The steps of a run, and the window's timers as the run fires them: each tick is a step of its
// own, also one that comes while a box or a dialog is open. Time the operator spends at a box or a
// dialog is told apart from the waits of the program, so each wait can be held to its length.
class RunSteps final : public WindowTimers {
public:
    RunSteps(test::FakeWindowTimers& timers, test::FakeClock& clock, const TimedPort& port)
        : timers_(timers), clock_(clock), port_(port)
    {
    }

    std::unique_ptr<WindowTimer> make(std::string name, int intervalMs,
                                      std::function<void()> tick) override;

    // What the page counts, looked at before and after each step.
    void setCounters(std::function<std::vector<std::int64_t>()> counters)
    {
        counters_ = std::move(counters);
    }

    // Whether the page's background poll is on.
    void setPoll(std::function<bool()> pollOn) { pollOn_ = std::move(pollOn); }
    // What every step must show as it ends; nullopt when it did.
    void setOutcome(std::function<std::optional<std::string>(const Step&)> outcome)
    {
        outcome_ = std::move(outcome);
    }

    // Runs `handler` as a step, with `check` for what it alone must show; its index in steps().
    std::size_t run(std::string name, const std::function<void()>& handler, bool zeroes = false,
                    std::function<std::optional<std::string>(const Step&)> check = {});
    // The next tick due, as a step; false when no timer is on.
    bool tick() { return timers_.fireNext(); }
    // The operator at a box or a dialog: whatever time passes in `script` outside the handlers
    // it lets run (ticks) is the operator's.
    void asOperator(const std::function<void()>& script);

    // The operator's share of [from, to).
    std::chrono::nanoseconds operatorTime(std::chrono::nanoseconds from,
                                          std::chrono::nanoseconds to) const;
    // The innermost step running now.
    std::optional<std::size_t> current() const;
    // The innermost step that holds each of the port's first `events` events.
    std::vector<std::optional<std::size_t>> owners(std::size_t events) const;

    std::vector<Step>& steps() { return steps_; }
    const std::vector<Step>& steps() const { return steps_; }
    // Forgets the run: its steps and its operator's time.
    void clear();

private:
    test::FakeWindowTimers& timers_;
    test::FakeClock& clock_;
    const TimedPort& port_;
    std::function<std::vector<std::int64_t>()> counters_;
    std::function<bool()> pollOn_;
    std::function<std::optional<std::string>(const Step&)> outcome_;
    std::vector<Step> steps_;
    std::vector<std::size_t> running_;  // the steps running now, innermost last
    // Whether the operator has the time now (at a box, not in a tick it let run), innermost last.
    std::vector<bool> operatorHas_;
    std::chrono::nanoseconds operatorSince_{};
    std::vector<std::pair<std::chrono::nanoseconds, std::chrono::nanoseconds>> operatorSpans_;
};

}  // namespace mrd::anyreply
