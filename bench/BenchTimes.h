#pragma once

#include <chrono>
#include <ctime>

namespace mrd::bench {

// CPU time so far on `clock`: CLOCK_PROCESS_CPUTIME_ID for the whole program,
// CLOCK_THREAD_CPUTIME_ID for the calling thread alone.
inline std::chrono::nanoseconds cpuTime(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

inline double milliseconds(std::chrono::nanoseconds d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace mrd::bench
