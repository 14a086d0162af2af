// The application's workers run below the window's thread: a job on any of its pools (a model's
// own, the shared one, the one-thread queue of the application model and the sync controller) and
// the sync transport's queues run on a thread whose nice value is above the window's, under the
// batch policy (a waking worker takes no core from the window) with the shortest slice (the window
// waking takes the core from a worker at once), while the window's thread keeps its own. Qt's own low
// priority for a pool is the case beside them: under Linux's standard scheduler it leaves the thread where
// the window is. A pool for the reads the user waits for runs at the window's share, its threads never
// lowered, whoever starts its jobs, and so does Qt's own pool, where the window's drawing is split into
// pieces it waits for.
#include <gtest/gtest.h>

#include <QThreadPool>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/background_queue.h"
#include "app/core/worker_pool.h"
#include "local-sync/sync_queue.h"
#include "people/base/below_window.h"
#include "people/base/scheduling_attributes.h"
#include "tools/testsupport/test_wait.h"

namespace plimsy {
namespace worker_pool_test {

int niceOfThisThread() {
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

// The slice of the processor the thread runs for before another may take its core, in
// nanoseconds, as the kernel reports it (0 from a kernel that keeps no slice per thread).
std::uint64_t sliceOfThisThread() {
    SchedulingAttributes attributes;
    return getSchedulingAttributes(0, attributes) ? attributes.runtime : 0;
}

// Where the thread runs: its nice value, whether a worker waking takes no core from it, and
// whether its slice is a worker's short one.
struct ThreadShare {
    int nice;
    bool batch;
    bool shortSlice;
    bool operator==(const ThreadShare&) const = default;
};

ThreadShare shareOfThisThread() {
    return {niceOfThisThread(), sched_getscheduler(0) == SCHED_BATCH,
            sliceOfThisThread() == below_window::workerSliceNs};
}

std::ostream& operator<<(std::ostream& out, const ThreadShare& share) {
    return out << "nice " << share.nice << (share.batch ? ", batch" : ", standard")
               << (share.shortSlice ? ", short slice" : ", the usual slice");
}

TEST(WorkerPool, EveryWorkerRunsBelowTheWindowAndTheWindowStaysWhereItWas) {
    ASSERT_EQ(gettid(), getpid()) << "the test runs on the process's first thread, as the window does";
    const ThreadShare window = shareOfThisThread();
    ASSERT_FALSE(window.batch);
    ASSERT_FALSE(window.shortSlice);
    // A kernel that keeps no slice per thread reports none for any of them.
    const bool slicesKept = sliceOfThisThread() != 0;
    const ThreadShare below{std::min(19, window.nice + below_window::niceAboveTheWindow), true, slicesKept};

    WorkerPool own;
    WorkerPool users(WorkerPool::Share::window);
    WorkerPool usersOfAWorker(WorkerPool::Share::window);  // its threads first made for a worker's job
    BackgroundQueue queue;
    SyncQueue transport("test.transport");
    QThreadPool qtLow;
    qtLow.setThreadPriority(QThread::LowPriority);
    struct Case {
        const char* where;
        std::function<void(std::function<void()>)> run;
        ThreadShare expected;
    };
    const Case cases[] = {
        {"a model's own pool", [&](std::function<void()> job) { own.start(std::move(job)); }, below},
        {"the shared pool", [&](std::function<void()> job) { WorkerPool::shared().start(std::move(job)); },
         below},
        {"the one-thread queue", [&](std::function<void()> job) { queue.post(std::move(job)); }, below},
        {"the sync transport's queue", [&](std::function<void()> job) { transport.post(std::move(job)); },
         below},
        {"a pool at the window's share", [&](std::function<void()> job) { users.start(std::move(job)); },
         window},
        // Started by a lowered worker, whose nice value a thread it made would take.
        {"a pool at the window's share, started by a worker",
         [&](std::function<void()> job) {
             own.start(
                 [&usersOfAWorker, job = std::move(job)]() mutable { usersOfAWorker.start(std::move(job)); });
         },
         window},
        // Qt's low priority changes nothing under the standard scheduler: the fault these pools mend.
        {"Qt's pool at LowPriority", [&](std::function<void()> job) { qtLow.start(std::move(job)); }, window},
        // Qt's own pool, after the shared pool's jobs above: Qt splits the window's drawing and its
        // image conversions into pieces on it and the window waits for every piece, so none of its
        // threads may be one of ours, lowered.
        {"Qt's own pool, where the window's drawing is split",
         [&](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); }, window},
    };
    for (const Case& c : cases) {
        for (int job = 0; job < 2; ++job) {  // a thread's second job too
            auto seen = std::make_shared<std::promise<ThreadShare>>();
            std::future<ThreadShare> nice = seen->get_future();
            c.run([seen] { seen->set_value(shareOfThisThread()); });
            ASSERT_EQ(nice.wait_for(std::chrono::milliseconds(testing::waitDeadlineMs())),
                      std::future_status::ready)
                << c.where;
            EXPECT_EQ(nice.get(), c.expected) << c.where;
        }
    }
    EXPECT_EQ(shareOfThisThread(), window) << "the window's thread keeps its share";
    below_window::lowerThisThread();
    EXPECT_EQ(shareOfThisThread(), window) << "the window's thread is never lowered, even when asked";
}

// The window's jobs reach Qt's pool through a thread of the pool's own, so the window never waits
// on the lock of Qt's pool that a lowered worker may hold: a job still on its way is one the pool
// has been given, kept in order, dropped by clear() and waited for by waitForDone() and by the
// pool's end, as a job in Qt's queue is.
TEST(WorkerPool, TheWindowsJobsOnTheirWayAreKeptInOrderClearedAndWaitedFor) {
    ASSERT_EQ(gettid(), getpid()) << "the test runs on the process's first thread, as the window does";
    std::vector<int> ran;  // written by the pool's one thread only, read after waitForDone
    {
        WorkerPool pool;
        pool.setMaxThreadCount(1);
        for (int job = 0; job < 50; ++job) pool.start([&ran, job] { ran.push_back(job); });
        ASSERT_TRUE(pool.waitForDone(testing::waitDeadlineMs()));
        ASSERT_EQ(ran.size(), 50u) << "waitForDone waits for every job started, those on their way too";
        for (int job = 0; job < 50; ++job) ASSERT_EQ(ran[job], job) << "the window's jobs begin in its order";

        // One job holds the pool's one thread while more wait behind it: clear() drops them all.
        auto started = std::make_shared<std::promise<void>>();
        auto release = std::make_shared<std::promise<void>>();
        std::shared_future<void> released = release->get_future().share();
        pool.start([started, released] {
            started->set_value();
            released.wait();
        });
        ASSERT_EQ(started->get_future().wait_for(testing::waitDeadline()), std::future_status::ready);
        for (int job = 0; job < 20; ++job) pool.start([&ran] { ran.push_back(-1); });
        pool.clear();
        release->set_value();
        ASSERT_TRUE(pool.waitForDone(testing::waitDeadlineMs()));
        EXPECT_EQ(ran.size(), 50u) << "a job cleared before it began never runs";

        for (int job = 0; job < 20; ++job) pool.start([&ran, job] { ran.push_back(100 + job); });
    }  // the pool's end waits for the jobs still on their way
    EXPECT_EQ(ran.size(), 70u) << "destroying the pool waits for every job started";
}

}  // namespace worker_pool_test
}  // namespace plimsy
