// Work run beside the caller's on a thread of its own, joined on every way out, whose failure
// is kept for whoever waits for it.
#pragma once

#include <exception>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

namespace plimsy {

// Runs one piece of work on a thread of its own while the caller goes on. `finish` waits for it
// and throws what it threw; the end waits for it on every other way out, so what it uses must
// outlive this.
class SideThread {
public:
    SideThread() = default;
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;
    ~SideThread() {
        if (thread_.joinable()) thread_.join();
    }

    // Should no thread start, the work runs at once on the caller's.
    void start(const std::function<void()>& work) {
        try {
            startElsewhere(work);
        } catch (const std::system_error&) {
            run(work);
        }
    }
    // For work that must not run on the caller's thread (it waits for what the caller does
    // next): throws std::system_error when no thread starts.
    void startElsewhere(const std::function<void()>& work) {
        thread_ = std::thread([this, work] { run(work); });
    }
    void finish() {
        if (thread_.joinable()) thread_.join();
        if (failed_) std::rethrow_exception(std::exchange(failed_, nullptr));
    }

private:
    void run(const std::function<void()>& work) {
        try {
            work();
        } catch (...) {
            failed_ = std::current_exception();  // thrown again by `finish`, on the waiting thread
        }
    }

    std::thread thread_;
    std::exception_ptr failed_;  // written by the work's thread, read after joining it
};

}  // namespace plimsy
