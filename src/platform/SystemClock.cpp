#include "platform/SystemClock.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <thread>

namespace mrd {

namespace {
constexpr double kSecondsPerDay = 86400.0;
}  // namespace

double SystemClock::secondsSinceMidnight()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto whole = floor<seconds>(now);
    const std::time_t t = system_clock::to_time_t(whole);
    std::tm local{};
    localtime_r(&t, &local);
    const double fraction = duration<double>(now - whole).count();
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
    // A leap second (tm_sec 60) would otherwise step past the end of the day.
    return std::min(seconds, std::nextafter(kSecondsPerDay, 0.0));
}

std::uint32_t SystemClock::tickMs()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Wraps like the system tick count it stands in for.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

std::chrono::nanoseconds SystemClock::monotonic()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void SystemClock::sleepFor(std::chrono::nanoseconds duration)
{
    if (duration > std::chrono::nanoseconds::zero())
        std::this_thread::sleep_for(duration);
}

}  // namespace mrd
