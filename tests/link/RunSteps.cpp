#include "link/RunSteps.h"

#include <algorithm>

namespace mrd::anyreply {

std::unique_ptr<WindowTimer> RunSteps::make(std::string name, int intervalMs,
                                            std::function<void()> tick)
{
    return timers_.make(name, intervalMs,
                        [this, name, tick = std::move(tick)] { run(name, tick); });
}

std::size_t RunSteps::run(std::string name, const std::function<void()>& handler, bool zeroes,
                          std::function<std::optional<std::string>(const Step&)> check)
{
    // A tick the operator lets run while he reads a box: its time is the program's again.
    if (!operatorHas_.empty() && operatorHas_.back())
        operatorSpans_.emplace_back(operatorSince_, clock_.monotonic());
    operatorHas_.push_back(false);

    const std::size_t index = steps_.size();
    Step step;
    step.name = std::move(name);
    step.depth = static_cast<int>(running_.size());
    step.firstEvent = port_.events().size();
    step.start = clock_.monotonic();
    step.zeroes = zeroes;
    step.check = std::move(check);
    if (counters_)
        step.before = counters_();
    if (pollOn_)
        step.pollBefore = pollOn_();
    steps_.push_back(std::move(step));
    running_.push_back(index);

    handler();

    running_.pop_back();
    Step& done = steps_[index];
    done.endEvent = port_.events().size();
    done.end = clock_.monotonic();
    if (counters_)
        done.after = counters_();
    if (pollOn_)
        done.pollAfter = pollOn_();
    if (outcome_)
        done.fault = outcome_(done);
    if (!done.fault && done.check)
        done.fault = done.check(done);

    operatorHas_.pop_back();
    if (!operatorHas_.empty() && operatorHas_.back())
        operatorSince_ = clock_.monotonic();
    return index;
}

void RunSteps::asOperator(const std::function<void()>& script)
{
    operatorHas_.push_back(true);
    operatorSince_ = clock_.monotonic();
    script();
    if (operatorHas_.back())
        operatorSpans_.emplace_back(operatorSince_, clock_.monotonic());
    operatorHas_.pop_back();
}

std::chrono::nanoseconds RunSteps::operatorTime(std::chrono::nanoseconds from,
                                                std::chrono::nanoseconds to) const
{
    std::chrono::nanoseconds total{0};
    for (const auto& [begin, end] : operatorSpans_) {
        const auto overlap = std::min(end, to) - std::max(begin, from);
        if (overlap.count() > 0)
            total += overlap;
    }
    return total;
}

std::optional<std::size_t> RunSteps::current() const
{
    if (running_.empty())
        return std::nullopt;
    return running_.back();
}

std::vector<std::optional<std::size_t>> RunSteps::owners(std::size_t events) const
{
    // A step that started later and holds an event is nested in the one before: it wins.
    std::vector<std::optional<std::size_t>> owner(events);
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const Step& step = steps_[i];
        const bool running = std::find(running_.begin(), running_.end(), i) != running_.end();
        const std::size_t end = running ? events : std::min(step.endEvent, events);
        for (std::size_t event = step.firstEvent; event < end; ++event)
            owner[event] = i;
    }
    return owner;
}

void RunSteps::clear()
{
    steps_.clear();
    running_.clear();
    operatorHas_.clear();
    operatorSpans_.clear();
}

}  // namespace mrd::anyreply
