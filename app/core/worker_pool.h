// A pool of worker threads for the page models' reads, rebuilds and saves, each below the window's
// thread (people/base/below_window.h): every job runs on a thread lowered before its first job, so
// work the window waits for (a load after a push, an index, a face batch, a save) never takes the
// window's core in the middle of a frame. Qt's own pool priority cannot say this on Linux
// (QThreadPool::setThreadPriority with LowPriority changes nothing under the standard scheduler).
#pragma once

#include <QThreadPool>

#include <functional>
#include <memory>

namespace plimsy {

class WorkerPool {
public:
    // A pool of its own; destroying it waits for its jobs, as QThreadPool's does.
    WorkerPool();
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The process's pool (Qt's global one, which the application waits for as it quits), for the
    // jobs no model owns.
    static WorkerPool& shared();

    // Runs `job` on one of the pool's threads, that thread lowered first; `job` must not throw.
    void start(std::function<void()> job);
    // Drops the jobs not yet started.
    void clear() { pool_->clear(); }
    bool waitForDone(int msecs = -1) { return pool_->waitForDone(msecs); }
    void setMaxThreadCount(int count) { pool_->setMaxThreadCount(count); }
    void setExpiryTimeout(int msecs) { pool_->setExpiryTimeout(msecs); }

private:
    explicit WorkerPool(QThreadPool* pool);

    std::unique_ptr<QThreadPool> owned_;
    QThreadPool* pool_;
};

}  // namespace plimsy
