// One worker thread that runs jobs in the order given, for the calls that may block (the secret
// service, the file system, the sync host), with each result handed back through a relay.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "app/core/main_thread_relay.h"
#include "app/core/worker_pool.h"

namespace plimsy {

class BackgroundQueue {
public:
    BackgroundQueue() { pool_.setMaxThreadCount(1); }
    // Waits for the jobs already queued.
    ~BackgroundQueue() { pool_.waitForDone(); }
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    // Runs `job` on the worker; it must not throw.
    void post(std::function<void()> job) { pool_.start(std::move(job)); }

    // Runs `work` on the worker, then `done` with its result through the relay (so only while
    // the relay's object lives). `work` must not throw. `done` goes to the relay whole, with
    // what it holds: nothing of it stays on the worker. An act's ticket it holds is ended by
    // `done` as it shows the outcome, not by `done` being freed, which the courier does later.
    template <typename T>
    void run(std::shared_ptr<MainThreadRelay> relay, std::function<T()> work, std::function<void(T)> done) {
        post([relay = std::move(relay), work = std::move(work), done = std::move(done)]() mutable {
            auto result = std::make_shared<T>(work());
            relay->post([done = std::move(done), result] { done(std::move(*result)); });
        });
    }

    // Runs `work` on a thread of `pool` (long reads, so the queue stays free), then `done`
    // through the relay. `work` must not throw. The pool's owner waits for it when it goes, so
    // no read outlives the model that started it.
    template <typename T>
    static void runOnPool(WorkerPool& pool, std::shared_ptr<MainThreadRelay> relay, std::function<T()> work,
                          std::function<void(T)> done) {
        pool.start([relay = std::move(relay), work = std::move(work), done = std::move(done)]() mutable {
            auto result = std::make_shared<T>(work());
            relay->post([done = std::move(done), result] { done(std::move(*result)); });
        });
    }

    // Blocks until every queued job has run (their results may still be on the way).
    void waitForDone() { pool_.waitForDone(); }

private:
    WorkerPool pool_;
};

}  // namespace plimsy
