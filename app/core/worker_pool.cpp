#include "app/core/worker_pool.h"

#include <QCoreApplication>

#include <sched.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "app/core/window_courier.h"
#include "people/base/below_window.h"

namespace plimsy {

struct WorkerPool::Handoff {
    Handoff(QThreadPool* into, bool lowered) : pool(into), lowers(lowered) {}

    QThreadPool* const pool;
    const bool lowers;  // the pool's threads run below the window
    // Taken only by the window's thread and the hander, never by a worker (save one that starts a
    // job on a pool at the window's share, which only the window does in this application).
    std::mutex lock;
    std::condition_variable handed;
    std::deque<std::function<void()>> jobs;
    bool inHand = false;  // the hander is giving one job to Qt's pool
    bool named = false;   // on the hander's list
};

namespace {

// The one thread that gives the window's jobs to Qt's pools. It is made by the window's thread,
// so it runs at the window's share: when it waits on a pool's lock behind a lowered worker, the
// window goes on drawing. Made once and never destroyed (a pool may be used while the process ends).
class Hander {
public:
    static Hander& instance() {
        static Hander* const hander = new Hander;
        return *hander;
    }

    void name(std::shared_ptr<WorkerPool::Handoff> handoff) {
        {
            std::lock_guard<std::mutex> held(lock_);
            if (named_.empty() && !handing_ && below_window::onWindowThread()) wakeOffTheWindowsCore();
            named_.push_back(std::move(handoff));
        }
        woken_.notify_one();
    }

private:
    Hander() {
        // Its cores are those of the thread that makes it, the window's.
        CPU_ZERO(&cores_);
        coresKnown_ = sched_getaffinity(0, sizeof cores_, &cores_) == 0;
        std::thread([this] {
            {
                std::lock_guard<std::mutex> held(lock_);
                tid_ = gettid();
            }
            run();
        }).detach();
    }

    // Woken by the window, the hander was woken on the window's own core and took it from the
    // window in the middle of its work, a press or a push landing, and the workers it started were
    // woken there too. So the window sends it, asleep, to its other cores; it takes all of them
    // back as it wakes, before it makes any thread (a thread takes the cores of its maker).
    // Under lock_, on the window's thread.
    void wakeOffTheWindowsCore() {
        const int windowsCore = sched_getcpu();
        if (!coresKnown_ || tid_ == 0 || windowsCore < 0 || !CPU_ISSET(windowsCore, &cores_) ||
            CPU_COUNT(&cores_) < 2)
            return;
        cpu_set_t others = cores_;
        CPU_CLR(windowsCore, &others);
        sent_ = sched_setaffinity(tid_, sizeof others, &others) == 0;
    }

    void run() {
        for (;;) {
            std::shared_ptr<WorkerPool::Handoff> handoff;
            bool wasSent = false;
            {
                std::unique_lock<std::mutex> held(lock_);
                handing_ = false;
                woken_.wait(held, [this] { return !named_.empty(); });
                handoff = std::move(named_.front());
                named_.pop_front();
                handing_ = true;
                wasSent = std::exchange(sent_, false);
            }
            if (wasSent) sched_setaffinity(0, sizeof cores_, &cores_);
            handAll(*handoff);
        }
    }

    static void handAll(WorkerPool::Handoff& handoff) {
        std::unique_lock<std::mutex> held(handoff.lock);
        while (!handoff.jobs.empty()) {
            std::function<void()> job = std::move(handoff.jobs.front());
            handoff.jobs.pop_front();
            handoff.inHand = true;
            held.unlock();
            handoff.pool->start([job = std::move(job), lowers = handoff.lowers]() mutable {
                if (lowers) below_window::lowerThisThread();
                job();
                // The window's thread made the job: the courier frees it, not the worker.
                window_courier::dispose(std::move(job));
            });
            held.lock();
            handoff.inHand = false;
        }
        handoff.named = false;
        held.unlock();
        handoff.handed.notify_all();
    }

    std::mutex lock_;
    std::condition_variable woken_;
    std::deque<std::shared_ptr<WorkerPool::Handoff>> named_;
    bool handing_ = false;  // awake, handing jobs on
    bool sent_ = false;     // sent off the window's core as it was woken
    cpu_set_t cores_;
    bool coresKnown_ = false;
    pid_t tid_ = 0;  // written once, by the hander as it starts
};

}  // namespace

WorkerPool::WorkerPool(Share share)
    : share_(share), owned_(std::make_unique<QThreadPool>()), pool_(owned_.get()) {
    handoff_ = std::make_shared<Handoff>(pool_, share_ == Share::belowWindow);
    // The handing thread is made by the first pool made on the window's thread, so that it runs
    // at the window's share even when a worker starts the first job.
    if (below_window::onWindowThread()) Hander::instance();
}

WorkerPool::~WorkerPool() {
    waitForDone();  // the jobs on their way first; the owned pool then waits for its own as it goes
}

WorkerPool& WorkerPool::shared() {
    static WorkerPool* const pool = [] {
        auto* made = new WorkerPool;  // as long as the process
        // Its threads end as the application object goes, before the process's exit handlers
        // run: one that ended during them, after OpenSSL's own exit handler freed its state,
        // would crash freeing the thread's share of it.
        qAddPostRoutine([] { shared().waitForDone(); });
        return made;
    }();
    return *pool;
}

void WorkerPool::start(std::function<void()> job) {
    // A thread takes the nice value of the thread that makes it, and a lowered one is never raised
    // again: a pool at the window's share has its threads made by the handing thread alone.
    if (share_ == Share::belowWindow && !below_window::onWindowThread()) {
        pool_->start([job = std::move(job)] {
            below_window::lowerThisThread();
            job();
        });
        return;
    }
    bool name = false;
    {
        std::lock_guard<std::mutex> held(handoff_->lock);
        handoff_->jobs.push_back(std::move(job));
        name = !std::exchange(handoff_->named, true);
    }
    if (name) Hander::instance().name(handoff_);
}

void WorkerPool::clear() {
    {
        // A job the hander holds is in Qt's pool once it lets go, and dropped there with the rest.
        std::unique_lock<std::mutex> held(handoff_->lock);
        handoff_->jobs.clear();
        handoff_->handed.wait(held, [this] { return !handoff_->inHand; });
    }
    pool_->clear();
}

bool WorkerPool::waitForDone(int msecs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(msecs);
    {
        std::unique_lock<std::mutex> held(handoff_->lock);
        const auto allHanded = [this] { return handoff_->jobs.empty() && !handoff_->inHand; };
        if (msecs < 0)
            handoff_->handed.wait(held, allHanded);
        else if (!handoff_->handed.wait_until(held, until, allHanded))
            return false;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (!(msecs < 0 ? pool_->waitForDone()
                    : pool_->waitForDone(
                          static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count())))))
        return false;
    // What the jobs sent the window is in its queue, as it was when they queued it themselves.
    window_courier::waitUntilQueued();
    return true;
}

}  // namespace plimsy
