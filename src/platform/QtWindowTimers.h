#pragma once

#include "link/WindowTimer.h"

namespace mrd {

// Window timers on QTimer: ticks come from the event loop, so none runs while a handler blocks.
class QtWindowTimers final : public WindowTimers {
public:
    std::unique_ptr<WindowTimer> make(std::string name, int intervalMs,
                                      std::function<void()> tick) override;
};

}  // namespace mrd
