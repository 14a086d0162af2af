// A span of a case that a profiler records alone: with PLIMSY_BENCH_PERF_CONTROL naming the control
// fifo of `perf record --delay=-1 --control=fifo:FIFO`, the span enables the recording as it begins
// and disables it as it ends; without it, nothing.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace plimsy::bench {

class ProfiledSpan {
public:
    ProfiledSpan() { tell("enable"); }
    ~ProfiledSpan() { tell("disable"); }
    ProfiledSpan(const ProfiledSpan&) = delete;
    ProfiledSpan& operator=(const ProfiledSpan&) = delete;

private:
    static void tell(const char* command) {
        const char* fifo = std::getenv("PLIMSY_BENCH_PERF_CONTROL");
        if (!fifo || !*fifo) return;
        if (std::FILE* control = std::fopen(fifo, "w")) {
            std::fprintf(control, "%s\n", command);
            std::fclose(control);
        }
    }
};

}  // namespace plimsy::bench
