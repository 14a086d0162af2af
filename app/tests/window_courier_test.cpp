// The workers' results reach the window's thread through the courier: in the order each worker
// sent them, every one of them in the window's queue once the pool is done (or gone), none run
// after its page has gone, and what crossed between the threads freed on the courier's thread, at
// the window's share, rather than by a lowered worker or by the window itself.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <memory>
#include <utility>
#include <vector>

#include "app/core/main_thread_relay.h"
#include "app/core/worker_pool.h"
#include "tools/testsupport/test_wait.h"

namespace plimsy {
namespace window_courier_test {

int niceOfThisThread() {
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

// Turns the window's loop until `done` holds or the deadline passes.
bool turnUntil(const std::function<bool()>& done) {
    return testing::pollUntil([&] {
        QCoreApplication::sendPostedEvents();
        return done();
    });
}

struct Received {
    int worker;
    int n;
    bool onWindow;
};

TEST(WindowCourier, ResultsComeInEachWorkersOrderAllInTheQueueOnceThePoolIsDoneOrGone) {
    ASSERT_EQ(gettid(), getpid()) << "the test runs on the process's first thread, as the window does";
    constexpr int workers = 4;
    constexpr int each = 500;
    for (const bool poolGoes : {false, true}) {
        SCOPED_TRACE(poolGoes ? "the pool destroyed, as at quit" : "the pool waited for");
        QObject page;
        auto relay = std::make_shared<MainThreadRelay>(&page);
        std::vector<Received> received;  // the window's thread only
        {
            WorkerPool pool;
            pool.setMaxThreadCount(workers);
            for (int worker = 0; worker < workers; ++worker)
                pool.start([relay, worker, &received] {
                    for (int n = 0; n < each; ++n)
                        relay->post([worker, n, &received] {
                            received.push_back({worker, n, gettid() == getpid()});
                        });
                });
            if (!poolGoes) ASSERT_TRUE(pool.waitForDone(testing::waitDeadlineMs()));
        }
        // Every result is in the window's queue by now: one pass of the loop runs them all.
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(received.size(), static_cast<std::size_t>(workers * each));
        std::vector<int> next(workers, 0);
        for (const Received& r : received) {
            ASSERT_TRUE(r.onWindow);
            ASSERT_EQ(r.n, next[static_cast<std::size_t>(r.worker)]++) << "worker " << r.worker;
        }
        relay->detach();
    }
}

TEST(WindowCourier, NoResultRunsOnceItsPageHasGone) {
    ASSERT_EQ(gettid(), getpid());
    // The page goes while later results are still with the courier, or already in the window's queue.
    for (const bool queuedFirst : {false, true}) {
        SCOPED_TRACE(queuedFirst ? "results in the window's queue" : "results on their way");
        auto page = std::make_unique<QObject>();
        auto relay = std::make_shared<MainThreadRelay>(page.get());
        auto ranAfterGone = std::make_shared<std::atomic<int>>(0);
        auto gone = std::make_shared<std::atomic<bool>>(false);
        int ran = 0;
        std::promise<void> pageWent;
        std::shared_future<void> went = pageWent.get_future().share();
        WorkerPool pool;
        pool.start([relay, &ran, gone, ranAfterGone, went, queuedFirst] {
            relay->post([&ran] { ++ran; });
            if (!queuedFirst) went.wait();
            for (int n = 0; n < 1000; ++n)
                relay->post([gone, ranAfterGone] {
                    if (gone->load()) ranAfterGone->fetch_add(1);
                });
        });
        if (queuedFirst)
            ASSERT_TRUE(pool.waitForDone(testing::waitDeadlineMs()));
        else
            ASSERT_TRUE(turnUntil([&] { return ran == 1; }));
        relay->detach();  // as the page's destructor does
        gone->store(true);
        page.reset();
        pageWent.set_value();
        ASSERT_TRUE(pool.waitForDone(testing::waitDeadlineMs()));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(ranAfterGone->load(), 0);
    }
}

// Records the thread that frees it.
struct FreedWhere {
    std::atomic<pid_t> thread{0};
    std::atomic<int> nice{0};
};
struct Spent {
    explicit Spent(std::shared_ptr<FreedWhere> where) : where_(std::move(where)) {}
    ~Spent() {
        where_->nice = niceOfThisThread();
        where_->thread = gettid();
    }
    std::shared_ptr<FreedWhere> where_;
};

TEST(WindowCourier, WhatCrossesBetweenTheThreadsIsFreedOffTheWindowAtItsShare) {
    ASSERT_EQ(gettid(), getpid());
    const int window = niceOfThisThread();
    QObject page;
    auto relay = std::make_shared<MainThreadRelay>(&page);
    WorkerPool pool;
    auto jobWorker = std::make_shared<std::atomic<pid_t>>(0);
    auto resultWorker = std::make_shared<std::atomic<pid_t>>(0);

    // A job the window made, run by a lowered worker.
    auto job = std::make_shared<FreedWhere>();
    // Held by the job alone: a copy kept here past the start would be the last one when the
    // job ends first.
    pool.start([spent = std::make_shared<Spent>(job), jobWorker] { jobWorker->store(gettid()); });
    // A result a worker made, run by the window.
    auto result = std::make_shared<FreedWhere>();
    bool resultRan = false;
    pool.start([relay, result, resultWorker, &resultRan] {
        resultWorker->store(gettid());
        relay->post([spent = std::make_shared<Spent>(result), &resultRan] { resultRan = true; });
    });
    ASSERT_TRUE(pool.waitForDone(testing::waitDeadlineMs()));
    ASSERT_TRUE(turnUntil([&] { return resultRan && job->thread != 0 && result->thread != 0; }));

    struct Case {
        const char* what;
        const FreedWhere& where;
        pid_t worker;
    };
    for (const Case& c : {Case{"the window's job", *job, jobWorker->load()},
                          Case{"the worker's result", *result, resultWorker->load()}}) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(c.where.thread.load(), getpid()) << "not freed by the window";
        EXPECT_NE(c.where.thread.load(), c.worker) << "not freed by the lowered worker";
        EXPECT_EQ(c.where.nice.load(), window) << "freed at the window's share";
    }
    relay->detach();
}

}  // namespace window_courier_test
}  // namespace plimsy
