#pragma once

// The rig of the dispenser rows of any_reply_tests: a page of the dispenser window on a random
// unit (support/RandomDispenser.h), its clicks and ticks run as steps on fake time, and the checks
// every run must pass, step by step and exchange by exchange.

#include "dispenser/Mrd762Page.h"
#include "dispenser/Mrd781Page.h"
#include "link/AnyReply.h"
#include "link/DispenserExchanges.h"
#include "link/RunSteps.h"
#include "support/FakeClock.h"
#include "support/FakeSerialPort.h"
#include "support/FakeWindowTimers.h"
#include "support/RandomDispenser.h"
#include "support/RecordingDialogs.h"
#include "support/StringTrace.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;

namespace mrd::anyreply {

using StepCheck = std::function<std::optional<std::string>(const Step&)>;

// A box as the run saw it: the step that showed it, and how far the port's events had come.
struct SeenBox {
    Box box;
    std::optional<std::size_t> step;
    std::size_t event = 0;
};

// What the dispenser rows run on. Building a page costs more than a whole run, so a row keeps
// one page and each run starts it afresh, on a fresh random unit at a random time of day.
class DispenserBench {
public:
    using Model = test::RandomDispenser::Model;

    explicit DispenserBench(Model model);
    virtual ~DispenserBench() = default;
    DispenserBench(const DispenserBench&) = delete;
    DispenserBench& operator=(const DispenserBench&) = delete;

    // A run from `seed`: a fresh unit, a time of day, nothing recorded; the page as a port setup
    // that found the unit leaves it.
    void startRun(std::uint64_t seed);

    // `handler` as a click on `button` runs it; nothing while the button is disabled.
    void click(QAbstractButton* button, const std::function<void()>& handler,
               StepCheck check = {}, bool zeroes = false);
    // A handler that no click reaches (a hidden button), run as its caller runs it.
    void call(std::string name, const std::function<void()>& handler, StepCheck check = {},
              bool zeroes = false);
    // Up to `count` ticks, in time order.
    void ticks(int count);
    // The operator at a box or a dialog: sometimes he takes his time, and the window's timers
    // run behind it.
    void dwell();
    // The page's setup dialog as the operator works it: the five settings, mostly valid, then
    // OK, and Cancel when it stays open.
    void scriptSetupDialog();

    // The exchanges of the run, or of one step; `stray` takes the writes that belong to none.
    std::vector<DispenserExchange> exchanges(std::vector<Bytes>* stray = nullptr);
    std::vector<DispenserExchange> exchangesIn(const Step& step);
    // The time the program spent in [from, to): the operator's time at boxes left out.
    std::chrono::nanoseconds programTime(std::chrono::nanoseconds from,
                                         std::chrono::nanoseconds to) const;
    // How long a wait of `seconds` whole seconds on the time-of-day clock lasts when it starts at
    // `at`: its deadline is rounded to a whole second, so 0.5 s less to 0.5 s more.
    std::chrono::nanoseconds wholeSecondWait(std::chrono::nanoseconds at, int seconds) const;
    // The name of the step that sent an exchange's frame.
    std::function<std::string(const DispenserExchange&)> senders() const;
    // The boxes shown by `step` itself (not by the ticks nested in it).
    std::size_t boxesOf(std::size_t step) const;

    // What the run shows that it must not.
    std::optional<std::string> faults();

    Rng rng{0};
    test::FakeClock clock;
    test::FakeWindowTimers fakeTimers{clock};
    test::FakeSerialPort fakePort{clock};
    TimedPort port{fakePort, clock};
    RunSteps steps{fakeTimers, clock, port};
    test::StringTrace trace;
    test::RecordingDialogs dialogs;
    std::vector<SeenBox> boxes;
    const Model model;

protected:
    DispenserPageServices services() { return {port, clock, dialogs, trace, steps}; }

    // The page as a port setup that found its unit leaves it, the port open.
    virtual void resetPage() = 0;
    // Whether the page's background poll is on.
    virtual bool pollOn() const = 0;
    // The unit's own checks of the run's exchanges and steps.
    virtual std::optional<std::string> unitFaults(
        const std::vector<DispenserExchange>& exchanges) = 0;
    virtual DispenserTraceForm traceForm() const = 0;

private:
    std::optional<std::string> stepFaults(const std::vector<DispenserExchange>& exchanges);

    std::unique_ptr<test::RandomDispenser> unit_;
    int boxDepth_ = 0;
    // The time of day at the monotonic clock's 0 in this run, in seconds, as the clock has it.
    double dayOffset_ = 0;
    // The send lines of frames for a port that was not open: [from, to) in the trace.
    std::vector<std::pair<std::size_t, std::size_t>> unwrittenSends_;
};

// The MRD-762's page on its random unit.
class Bench762 final : public DispenserBench {
public:
    Bench762();

    // As the page was loaded: the port closed, every command locked.
    void closePage();
    // The door dialog as the operator works it: he ticks the doors as he likes and closes it with
    // OK or Cancel, sometimes after a while.
    void scriptDoorDialog();

    std::unique_ptr<Mrd762Page> page;

private:
    void resetPage() override;
    bool pollOn() const override;
    std::optional<std::string> unitFaults(
        const std::vector<DispenserExchange>& exchanges) override;
    DispenserTraceForm traceForm() const override;
    std::vector<std::int64_t> counters() const;
};

// The MRD-781's page on its random unit.
class Bench781 final : public DispenserBench {
public:
    Bench781();

    void closePage();
    // The unit address as the operator leaves it: mostly "15", sometimes another of the list,
    // rarely a text that is no address.
    void chooseAddress();

    std::unique_ptr<Mrd781Page> page;

private:
    void resetPage() override;
    bool pollOn() const override;
    std::optional<std::string> unitFaults(
        const std::vector<DispenserExchange>& exchanges) override;
    DispenserTraceForm traceForm() const override;
    std::vector<std::int64_t> counters() const;
    // The DCs `step` (the `index`th) could not send: the port was not open.
    std::int64_t unsentDispenses781(const Step& step, std::size_t index) const;
};

// What the programs' own checks make of an exchange, judged from the bytes it read.
// MRD-762: the ACK taken (the host sent its ENQ); a reply of `length` bytes with `first` and
// `second` at bytes 1 and 2 (its STX, ETX and check byte are not examined).
bool acknowledged762(const DispenserExchange& ex);
bool acceptedReply762(const DispenserExchange& ex, std::size_t length, char first, char second);
// MRD-781: exactly ACK and the unit's address; a ten-byte status reply with ACK first and the
// unit's address at bytes 4 and 5 (the acknowledgement's address, the STX, ETX and check byte are
// not examined).
bool acknowledged781(const DispenserExchange& ex);
bool acceptedStatus781(const DispenserExchange& ex);

// What a run showed: its steps, every event on the port, its trace and its boxes.
std::string describe(DispenserBench& bench);

// The setup dialog's five texts as the operator leaves them: mostly valid, the defaults most of
// all, sometimes one he mistyped.
std::array<std::string, 5> setupTexts(Rng& rng);

}  // namespace mrd::anyreply
