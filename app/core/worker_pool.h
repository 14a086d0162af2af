// A pool of worker threads for the page models' reads, rebuilds and saves, each below the window's
// thread (people/base/below_window.h): every job runs on a thread lowered before its first job, so
// work the window waits for (a load after a push, an index, a face batch, a save) never takes the
// window's core in the middle of a frame. Qt's own pool priority cannot say this on Linux
// (QThreadPool::setThreadPriority with LowPriority changes nothing under the standard scheduler).
//
// The window's thread never takes the lock of Qt's pool: a lowered worker takes it between its
// jobs, and one put off the processor while it held it would keep the window waiting behind a
// thread that runs below it. A job the window starts goes on a small queue of the pool's own,
// whose lock no worker takes, and one thread at the window's own share hands it to Qt's pool.
// The window wakes that thread on its other cores: woken on the window's own core, it took that
// core from the window in the middle of a press or a push landing (about 140 ms of waiting in 50
// rounds of clicks while the phone pushes, against about 10 ms when it is sent elsewhere).
// A job started on any other thread goes to Qt's pool at once, as before.
//
// A pool for a read the user sits waiting for with nothing yet to look at (the first read of this
// computer) runs at the window's own share instead: lowered, it lost its core to every other busy
// program on the machine, at a quarter of a core each, and the user's first read took twice as
// long. Its threads are made by the handing thread, at the window's share, and are never lowered.
#pragma once

#include <QThreadPool>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace plimsy {

class WorkerPool {
public:
    // Where a pool's threads run: below the window (the loads after a push, indexes, saves), or
    // at the window's share, for the reads the user waits for with nothing else shown.
    enum class Share { belowWindow, window };

    // A pool of its own; destroying it waits for its jobs, as QThreadPool's does.
    explicit WorkerPool(Share share = Share::belowWindow);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The process's pool, for the jobs no model owns; the application waits for it with
    // waitForDone as it quits, and its threads end as the application object goes. Its threads are its own,
    // not Qt's global pool's: Qt splits the window's drawing and its image conversions into pieces on that
    // pool and the window waits for every piece, so a thread lowered there would hold the window's frame
    // behind every other program on the machine.
    static WorkerPool& shared();

    // Runs `job` on one of the pool's threads, that thread lowered first (unless the pool runs at
    // the window's share); `job` must not throw. Jobs started on one thread begin in the order
    // they were started. A pool at the window's share takes every job through the handing
    // thread, so that Qt makes its threads from a thread that was never lowered.
    void start(std::function<void()> job);
    // Drops the jobs not yet started.
    void clear();
    // Waits for every job started so far, those still on their way to Qt's pool included.
    bool waitForDone(int msecs = -1);
    void setMaxThreadCount(int count) { pool_->setMaxThreadCount(count); }
    void setExpiryTimeout(int msecs) { pool_->setExpiryTimeout(msecs); }

    // Lets go of `value` on the process's pool: a value of thousands of blocks, freed on the
    // window's thread, holds the window for milliseconds, and a block of 64 KiB or more freed there
    // sets the allocator to sort all its small free blocks as well.
    template <typename T>
    static void freeOnThePool(T&& value) {
        shared().start(
            [held = std::make_shared<std::decay_t<T>>(std::forward<T>(value))]() mutable { held.reset(); });
    }

    struct Handoff;  // the jobs the window started that are not yet in Qt's pool

private:
    Share share_ = Share::belowWindow;
    std::unique_ptr<QThreadPool> owned_;
    QThreadPool* pool_;
    std::shared_ptr<Handoff> handoff_;
};

}  // namespace plimsy
