// Work run beside the caller's on a thread of its own, joined on every way out.
#pragma once

#include <exception>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

namespace plimsy {

// Runs one piece of work on a thread of its own while the caller goes on; should no thread
// start, the work runs at once on the caller's. `finish` waits for it and throws what it threw;
// the end waits for it on every other way out, so what it uses must outlive this.
class SideThread {
public:
    SideThread() = default;
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;
    ~SideThread() {
        if (thread_.joinable()) thread_.join();
    }

    void start(const std::function<void()>& work) {
        const auto run = [this, work] {
            try {
                work();
            } catch (...) {
                failed_ = std::current_exception();
            }
        };
        try {
            thread_ = std::thread(run);
        } catch (const std::system_error&) {
            run();
        }
    }
    void finish() {
        if (thread_.joinable()) thread_.join();
        if (failed_) std::rethrow_exception(std::exchange(failed_, nullptr));
    }

private:
    std::thread thread_;
    std::exception_ptr failed_;
};

}  // namespace plimsy
