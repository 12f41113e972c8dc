#include "platform/QtWindowTimers.h"

#include <QTimer>

namespace mrd {

namespace {

class QtWindowTimer final : public WindowTimer {
public:
    QtWindowTimer(std::string name, int intervalMs, std::function<void()> tick)
        : name_(std::move(name)), interval_(intervalMs)
    {
        timer_.setObjectName(QString::fromStdString(name_));
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
    }

    void setInterval(int ms) override
    {
        interval_ = ms;
        apply();
    }
    int interval() const override { return interval_; }

    void setEnabled(bool on) override
    {
        if (on == enabled_)
            return;
        enabled_ = on;
        apply();
    }
    bool enabled() const override { return enabled_; }
    const std::string& name() const override { return name_; }

private:
    // An interval of 0 would make QTimer tick at every pass of the event loop; a window timer
    // with no interval does not tick at all.
    void apply()
    {
        if (enabled_ && interval_ > 0)
            timer_.start(interval_);
        else
            timer_.stop();
    }

    QTimer timer_;
    std::string name_;
    int interval_;
    bool enabled_ = false;
};

}  // namespace

std::unique_ptr<WindowTimer> QtWindowTimers::make(std::string name, int intervalMs,
                                                  std::function<void()> tick)
{
    return std::make_unique<QtWindowTimer>(std::move(name), intervalMs, std::move(tick));
}

}  // namespace mrd
