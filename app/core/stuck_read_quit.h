// A quit that a read of a source database holds for good. The reads are told to stop as the quit
// begins and end at their next step; one whose system call never returns (a source folder on a
// disk or network share that stopped answering) would keep the process alive without a window,
// and every later launch would wait for it. Such a process ends anyway once the quit has waited a
// while: what the read made is throwaway copies, which the next start's sweep removes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace plimsy {

class StuckReadQuit {
public:
    // From now on, every `grace` that passes while `readStuck` says so calls `end` (which ends
    // the process), until the guard goes.
    StuckReadQuit(std::chrono::milliseconds grace, std::function<bool()> readStuck,
                  std::function<void()> end);
    // The quit went on: nothing more is ended.
    ~StuckReadQuit();
    StuckReadQuit(const StuckReadQuit&) = delete;
    StuckReadQuit& operator=(const StuckReadQuit&) = delete;

private:
    std::mutex lock_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread watch_;
};

}  // namespace plimsy
