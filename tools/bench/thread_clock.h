// The calling thread's own clocks: its time on a core, and how often it left one. Beside a
// figure's wall time they tell the work in it from the waiting: a part that took longer than its
// time on a core waited, for a lock or a wake it had asked for (it gave its core up) or for a core
// another thread held (it was put off).
#pragma once

#include <sys/resource.h>

#include <ctime>

namespace plimsy::bench {

// Milliseconds on a core so far.
inline double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct ThreadSwitches {
    long gaveUp = 0;  // left its core to wait: a lock, a wake it had asked for, a timer
    long putOff = 0;  // was put off its core for another thread
};

inline ThreadSwitches threadSwitches() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {usage.ru_nvcsw, usage.ru_nivcsw};
}

}  // namespace plimsy::bench
