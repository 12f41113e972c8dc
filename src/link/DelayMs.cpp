#include "link/DelayMs.h"

namespace mrd {

void DelayMs(Clock& clock, std::int32_t ms)
{
    const std::uint32_t start = clock.tickMs();
    for (;;) {
        // Unsigned subtraction counts across the tick count's wrap.
        const std::uint32_t elapsed = clock.tickMs() - start;
        if (ms <= 0 || elapsed >= static_cast<std::uint32_t>(ms))
            return;
        clock.sleepFor(std::chrono::milliseconds(static_cast<std::uint32_t>(ms) - elapsed));
    }
}

}  // namespace mrd
