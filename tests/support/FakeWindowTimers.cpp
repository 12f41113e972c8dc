#include "support/FakeWindowTimers.h"

#include <algorithm>

namespace mrd::test {

class FakeWindowTimers::Timer final : public WindowTimer {
public:
    Timer(FakeWindowTimers& owner, std::string name, int intervalMs, std::function<void()> tick)
        : owner_(&owner), name_(std::move(name)), interval_(intervalMs), tick_(std::move(tick))
    {
    }
    ~Timer() override
    {
        if (owner_)
            std::erase(owner_->timers_, this);
    }

    void setInterval(int ms) override
    {
        interval_ = ms;
        restart();
    }
    int interval() const override { return interval_; }
    void setEnabled(bool on) override
    {
        if (on == enabled_)
            return;
        enabled_ = on;
        restart();
    }
    bool enabled() const override { return enabled_; }
    const std::string& name() const override { return name_; }

    bool ticking() const { return enabled_ && interval_ > 0; }
    std::chrono::nanoseconds due() const { return due_; }
    void fire()
    {
        restart();
        owner_->fired_.push_back(name_);
        tick_();
    }
    void orphan() { owner_ = nullptr; }

private:
    void restart()
    {
        if (owner_)
            due_ = owner_->clock_.monotonic() + std::chrono::milliseconds(interval_);
    }

    FakeWindowTimers* owner_;
    std::string name_;
    int interval_;
    std::function<void()> tick_;
    bool enabled_ = false;
    std::chrono::nanoseconds due_{0};
};

FakeWindowTimers::~FakeWindowTimers()
{
    for (Timer* timer : timers_)
        timer->orphan();
}

std::unique_ptr<WindowTimer> FakeWindowTimers::make(std::string name, int intervalMs,
                                                    std::function<void()> tick)
{
    auto timer = std::make_unique<Timer>(*this, std::move(name), intervalMs, std::move(tick));
    timers_.push_back(timer.get());
    return timer;
}

FakeWindowTimers::Timer* FakeWindowTimers::nextDue() const
{
    Timer* next = nullptr;
    for (Timer* timer : timers_)
        if (timer->ticking() && (!next || timer->due() < next->due()))
            next = timer;
    return next;
}

bool FakeWindowTimers::fireNext()
{
    Timer* next = nextDue();
    if (!next)
        return false;
    const auto now = clock_.monotonic();
    if (next->due() > now)
        clock_.advance(next->due() - now);
    next->fire();
    return true;
}

void FakeWindowTimers::runFor(std::chrono::nanoseconds duration)
{
    const auto end = clock_.monotonic() + duration;
    for (Timer* next = nextDue(); next && next->due() <= end; next = nextDue())
        fireNext();
    const auto now = clock_.monotonic();
    if (end > now)
        clock_.advance(end - now);
}

bool FakeWindowTimers::runUntil(const std::function<bool()>& done, std::chrono::nanoseconds limit)
{
    const auto end = clock_.monotonic() + limit;
    while (!done()) {
        Timer* next = nextDue();
        if (!next || next->due() > end)
            return false;
        fireNext();
    }
    return true;
}

const WindowTimer* FakeWindowTimers::find(const std::string& name) const
{
    for (const Timer* timer : timers_)
        if (timer->name() == name)
            return timer;
    return nullptr;
}

}  // namespace mrd::test
