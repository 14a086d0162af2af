// How long the window's thread stays away from its event loop. A precise one-millisecond timer
// on that thread beats while the loop turns; the longest gap between two beats, less the beat,
// is the scenario's worst stall, with the step the case was taking then and the processor time the
// thread had in it (on a loaded machine the rest of a stall is time spent waiting for a core, not
// work the application did) and the pages of memory it had to wait for the disk to read back (a
// page the system took away while it was short of memory). A beat rather than the
// dispatcher's awake and aboutToBlock: the cases turn the loop with processEvents, which never
// blocks, so those would not pair up. A case names each step before it takes it (a key, a click,
// a tick) and prints the scenario's figure at its end.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "tools/bench/thread_clock.h"

namespace plimsy::bench {

class LoopStallWatch {
public:
    struct Worst {
        double ms = 0;
        double workedMs = 0;  // the thread's processor time in it
        double queuedMs = 0;  // the time it was ready to run and waited for a core
        long pagesRead = 0;   // the pages the thread waited for the disk to read back in it
        std::string step;
    };

    // Watches the calling thread's event loop (a QCoreApplication made on it).
    LoopStallWatch() {
        beat_.setTimerType(Qt::PreciseTimer);
        beat_.setInterval(1);
        QObject::connect(&beat_, &QTimer::timeout, [this] { beat(); });
        beat_.start();
        since_.start();
        cpuAtBeat_ = threadCpuMs();
        queuedAtBeat_ = threadQueuedMs();
        pagesAtBeat_ = threadPagesRead();
    }
    ~LoopStallWatch() {
        if (schedstat_ >= 0) ::close(schedstat_);
    }
    LoopStallWatch(const LoopStallWatch&) = delete;
    LoopStallWatch& operator=(const LoopStallWatch&) = delete;

    // What the case does from here on counts towards this scenario (a case may come back to one).
    // "" is the wait after a scenario: what lands meanwhile (a load or a refresh the scenario set
    // off) still counts towards it, named as landed after its last step, until the next scenario
    // or ownWork(). The time since the last beat still counts towards the scenario before.
    void scenario(std::string name) {
        beat();
        if (name.empty()) {
            if (!scenario_.empty() && !step_.ends_with(landed)) step_ += landed;
            return;
        }
        scenario_ = std::move(name);
        step_ = "settling";
    }
    // The case's own work from here on (its measures, not the application's) counts towards no
    // scenario, until the next one.
    void ownWork() {
        beat();
        scenario_.clear();
    }
    // Names what the case does next.
    void step(std::string name) { step_ = std::move(name); }

    Worst worst(const std::string& scenario) const {
        const auto found = worst_.find(scenario);
        return found == worst_.end() ? Worst{} : found->second;
    }

    // "  <scenario>: longest stall of the window's thread 12.3 ms, working 11.0 ms (<step>)",
    // with the pages read back from disk meanwhile when there were any, flagged over `aimMs`.
    void print(const std::string& scenario, double aimMs = 50) const {
        const Worst found = worst(scenario);
        const std::string pages = found.pagesRead > 0 ? ", waiting for " + std::to_string(found.pagesRead) +
                                                            " pages read back from disk"
                                                      : "";
        std::printf("  %s: longest stall of the window's thread %.1f ms, working %.1f ms%s (%s)%s\n",
                    scenario.c_str(), found.ms, found.workedMs, pages.c_str(),
                    found.step.empty() ? "none" : found.step.c_str(),
                    found.ms > aimMs ? ", over the aim" : "");
    }

private:
    static constexpr const char* landed = ", landed as the case waited";

    // The time the thread has been ready to run and waited for a core (the kernel's scheduler
    // statistics, read through the file kept open for the watched thread: a beat opens nothing;
    // 0 where the kernel keeps none).
    double threadQueuedMs() const {
        if (schedstat_ < 0) return 0;
        char text[128];
        const ssize_t read = ::pread(schedstat_, text, sizeof text - 1, 0);
        if (read <= 0) return 0;
        text[read] = '\0';
        unsigned long long running = 0, waiting = 0;
        return std::sscanf(text, "%llu %llu", &running, &waiting) == 2 ? static_cast<double>(waiting) / 1e6
                                                                       : 0;
    }

    static long threadPagesRead() {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return usage.ru_majflt;
    }

    void beat() {
        const double gapMs = static_cast<double>(since_.nsecsElapsed()) / 1e6 - 1.0;
        since_.restart();
        const double cpu = threadCpuMs();
        const double workedMs = cpu - cpuAtBeat_;
        cpuAtBeat_ = cpu;
        const double queued = threadQueuedMs();
        const double queuedMs = queued - queuedAtBeat_;
        queuedAtBeat_ = queued;
        const long pages = threadPagesRead();
        const long pagesRead = pages - pagesAtBeat_;
        pagesAtBeat_ = pages;
        if (scenario_.empty()) return;
        if (printOver_ > 0 && gapMs > printOver_) {
            // Ended at this monotonic time, to be found in a trace (perf record -k CLOCK_MONOTONIC).
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::fprintf(stderr,
                         "stall in %s: %.1f ms, working %.1f ms, waiting for a core %.1f ms (%s), ended at "
                         "%ld.%06ld s\n",
                         scenario_.c_str(), gapMs, workedMs, queuedMs, step_.c_str(),
                         static_cast<long>(now.tv_sec), static_cast<long>(now.tv_nsec / 1000));
        }
        Worst& worst = worst_[scenario_];
        if (gapMs > worst.ms) worst = {gapMs, workedMs, queuedMs, pagesRead, step_};
    }

    // With PLIMSY_BENCH_STALLS set to a number of milliseconds, every stall longer is printed as it
    // ends, with the processor time the thread had in it: a stall mostly without work was a wait,
    // for a core or for a lock another thread held.
    const double printOver_ =
        std::getenv("PLIMSY_BENCH_STALLS") ? std::atof(std::getenv("PLIMSY_BENCH_STALLS")) : 0;
    QTimer beat_;
    QElapsedTimer since_;
    double cpuAtBeat_ = 0;
    double queuedAtBeat_ = 0;
    // The watched thread's scheduler statistics, opened as the watch is made on it.
    int schedstat_ = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    long pagesAtBeat_ = 0;
    std::string scenario_;
    std::string step_ = "settling";
    std::map<std::string, Worst> worst_;
};

}  // namespace plimsy::bench
