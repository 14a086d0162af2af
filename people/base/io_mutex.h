// A mutex held while its holder reads or writes files (the sync host's one lock). The window's
// thread must never wait on one: when the window's thread finds it taken, the wait is reported
// to the window thread's watcher with the stack of the holder, as a blocking call would be.
// Otherwise a plain std::mutex; with no watcher set (the application) it costs one comparison
// more per lock.
#pragma once

#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "people/base/thread_safety.h"
#include "people/base/window_thread.h"

namespace plimsy {

class CAPABILITY("mutex") IoMutex {
public:
    // `what` names the lock in a report ("the sync host's lock").
    explicit IoMutex(const char* what) : what_(what) {}
    IoMutex(const IoMutex&) = delete;
    IoMutex& operator=(const IoMutex&) = delete;

    void lock() ACQUIRE();
    bool try_lock() TRY_ACQUIRE(true);
    void unlock() RELEASE();

    // How many threads wait for it now; for the guard's own test.
    int waiting() const { return waiting_.load(std::memory_order_acquire); }

private:
    void noteHolder();

    const char* what_;
    std::mutex mutex_;
    std::atomic<int> waiting_{0};
    // Where the holder took the lock, kept only while a watcher is set.
    std::mutex holderLock_;
    std::vector<void*> holderFrames_;
};

// Holds an IoMutex for its scope.
class SCOPED_CAPABILITY IoMutexLock {
public:
    explicit IoMutexLock(IoMutex& mutex) ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
    ~IoMutexLock() RELEASE() { mutex_.unlock(); }
    IoMutexLock(const IoMutexLock&) = delete;
    IoMutexLock& operator=(const IoMutexLock&) = delete;

private:
    IoMutex& mutex_;
};

namespace io_mutex_detail {

inline constexpr int deepestFrames = 48;

inline std::string describe(const std::vector<void*>& frames) {
    if (frames.empty()) return "    (not known)\n";
    std::string stack;
    if (char** names = ::backtrace_symbols(frames.data(), static_cast<int>(frames.size()))) {
        for (std::size_t i = 0; i < frames.size(); ++i) stack += std::string("    ") + names[i] + "\n";
        std::free(names);
    }
    return stack;
}

}  // namespace io_mutex_detail

inline void IoMutex::lock() {
    if (!window_thread::isWatched()) return mutex_.lock();
    if (!mutex_.try_lock()) {
        waiting_.fetch_add(1, std::memory_order_acq_rel);
        if (window_thread::isMarked()) {
            std::string holder;
            {
                std::lock_guard guard(holderLock_);
                holder = io_mutex_detail::describe(holderFrames_);
            }
            window_thread::waitedBehind(what_, holder.c_str());
        }
        mutex_.lock();
        waiting_.fetch_sub(1, std::memory_order_acq_rel);
    }
    noteHolder();
}

inline bool IoMutex::try_lock() {
    if (!mutex_.try_lock()) return false;
    if (window_thread::isWatched()) noteHolder();
    return true;
}

inline void IoMutex::noteHolder() {
    void* frames[io_mutex_detail::deepestFrames];
    const int count = ::backtrace(frames, io_mutex_detail::deepestFrames);
    std::lock_guard guard(holderLock_);
    holderFrames_.assign(frames + 2, frames + (count > 2 ? count : 2));
}

inline void IoMutex::unlock() {
    if (window_thread::isWatched()) {
        std::lock_guard guard(holderLock_);
        holderFrames_.clear();
    }
    mutex_.unlock();
}

}  // namespace plimsy
