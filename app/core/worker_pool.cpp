#include "app/core/worker_pool.h"

#include <utility>

#include "people/base/below_window.h"

namespace plimsy {

WorkerPool::WorkerPool() : owned_(std::make_unique<QThreadPool>()), pool_(owned_.get()) {}

WorkerPool::WorkerPool(QThreadPool* pool) : pool_(pool) {}

WorkerPool::~WorkerPool() = default;  // an owned pool waits for its jobs as it goes

WorkerPool& WorkerPool::shared() {
    static WorkerPool* const pool = new WorkerPool(QThreadPool::globalInstance());  // as long as the process
    return *pool;
}

void WorkerPool::start(std::function<void()> job) {
    pool_->start([job = std::move(job)] {
        below_window::lowerThisThread();
        job();
    });
}

}  // namespace plimsy
