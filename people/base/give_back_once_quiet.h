// Handing freed memory back to the system once the program has been quiet for a while, rather
// than after each piece of work.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace plimsy {

// The C library's trim holds each arena's lock while it walks that arena. Made after every sync
// session, every read of the people and every batch of faces, it ran while the window worked: a
// phone syncing every second kept the window's thread waiting in the allocator for up to 19 ms
// at a time. Each ask here puts the giving back off until `quiet` has passed with no other ask,
// and it is then made once, on a thread of its own.
class GiveBackOnceQuiet {
public:
    GiveBackOnceQuiet(std::chrono::milliseconds quiet, std::function<void()> giveBack);
    // Ends at once: an ask still waiting is dropped (the process's memory goes with it).
    ~GiveBackOnceQuiet();
    GiveBackOnceQuiet(const GiveBackOnceQuiet&) = delete;
    GiveBackOnceQuiet& operator=(const GiveBackOnceQuiet&) = delete;

    void ask();

private:
    void run(std::stop_token stop);

    const std::chrono::milliseconds quiet_;
    const std::function<void()> giveBack_;
    std::mutex lock_;
    std::condition_variable_any asked_;
    std::optional<std::chrono::steady_clock::time_point> due_;  // guarded by lock_
    std::jthread thread_;  // last: started once the rest is made, ended first
};

// The program's own: start it once from the main thread at the start of the program, so that
// its thread runs at the window's share (a thread takes its maker's). Until it is started, an
// ask gives back at once on the asking thread.
void startGivingBackOnceQuiet();
void giveBackFreedMemoryOnceQuiet();

}  // namespace plimsy
