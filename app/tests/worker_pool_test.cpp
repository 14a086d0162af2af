// The application's workers run below the window's thread: a job on any of its pools (a model's
// own, the shared one, the one-thread queue of the application model and the sync controller) and
// the sync transport's queues run on a thread whose nice value is above the window's, while the
// window's thread keeps its own. Qt's own low priority for a pool is the case beside them: under
// Linux's standard scheduler it leaves the thread where the window is.
#include <gtest/gtest.h>

#include <QThreadPool>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "app/core/background_queue.h"
#include "app/core/worker_pool.h"
#include "local-sync/sync_queue.h"
#include "people/base/below_window.h"
#include "tools/testsupport/test_wait.h"

namespace plimsy {
namespace worker_pool_test {

int niceOfThisThread() {
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

TEST(WorkerPool, EveryWorkerRunsBelowTheWindowAndTheWindowStaysWhereItWas) {
    ASSERT_EQ(gettid(), getpid()) << "the test runs on the process's first thread, as the window does";
    const int window = niceOfThisThread();
    const int below = std::min(19, window + below_window::niceAboveTheWindow);

    WorkerPool own;
    BackgroundQueue queue;
    SyncQueue transport("test.transport");
    QThreadPool qtLow;
    qtLow.setThreadPriority(QThread::LowPriority);
    struct Case {
        const char* where;
        std::function<void(std::function<void()>)> run;
        int expected;
    };
    const Case cases[] = {
        {"a model's own pool", [&](std::function<void()> job) { own.start(std::move(job)); }, below},
        {"the shared pool", [&](std::function<void()> job) { WorkerPool::shared().start(std::move(job)); },
         below},
        {"the one-thread queue", [&](std::function<void()> job) { queue.post(std::move(job)); }, below},
        {"the sync transport's queue", [&](std::function<void()> job) { transport.post(std::move(job)); },
         below},
        // Qt's low priority changes nothing under the standard scheduler: the fault these pools mend.
        {"Qt's pool at LowPriority", [&](std::function<void()> job) { qtLow.start(std::move(job)); }, window},
    };
    for (const Case& c : cases) {
        for (int job = 0; job < 2; ++job) {  // a thread's second job too
            auto seen = std::make_shared<std::promise<int>>();
            std::future<int> nice = seen->get_future();
            c.run([seen] { seen->set_value(niceOfThisThread()); });
            ASSERT_EQ(nice.wait_for(std::chrono::milliseconds(testing::waitDeadlineMs())),
                      std::future_status::ready)
                << c.where;
            EXPECT_EQ(nice.get(), c.expected) << c.where;
        }
    }
    EXPECT_EQ(niceOfThisThread(), window) << "the window's thread keeps its share";
    below_window::lowerThisThread();
    EXPECT_EQ(niceOfThisThread(), window) << "the window's thread is never lowered, even when asked";
}

}  // namespace worker_pool_test
}  // namespace plimsy
