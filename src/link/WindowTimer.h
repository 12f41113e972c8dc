#pragma once

#include <functional>
#include <memory>
#include <string>

namespace mrd {

// A window timer: while it is on, its tick runs once every interval on the window's thread,
// between handlers and never inside one, so a tick never interrupts an exchange's wait. Multi-step
// work (the read tests, the post-eject poll, the dispensers' polls) is a chain of such ticks.
class WindowTimer {
public:
    virtual ~WindowTimer() = default;

    // A new interval; a timer that is on starts a fresh period with it. 0 stops the ticks while
    // the timer stays on.
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    // Switching an off timer on starts a fresh period; switching on a timer that is already on
    // changes nothing; switching it off drops the tick that was due.
    virtual void setEnabled(bool on) = 0;
    virtual bool enabled() const = 0;
    virtual const std::string& name() const = 0;
};

// Makes a window's timers; each starts off.
class WindowTimers {
public:
    virtual ~WindowTimers() = default;
    virtual std::unique_ptr<WindowTimer> make(std::string name, int intervalMs,
                                              std::function<void()> tick) = 0;
};

}  // namespace mrd
