#include "app/core/window_courier.h"

#include <QMetaObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <iterator>
#include <semaphore>
#include <thread>
#include <utility>
#include <vector>

#include "people/base/below_window.h"

namespace plimsy::window_courier {

namespace {

thread_local bool onCourier = false;  // what the courier frees may wait for a pool; never for itself
std::atomic<int> holdingSpent{0};     // the HoldSpent's that live

struct Sending {
    std::shared_ptr<Address> to;
    std::function<void()> work;
};

// Queues onto the target's thread while the target lives.
void queueFor(Address& to, std::function<void()> work) {
    std::lock_guard<std::mutex> held(to.lock);
    if (!to.target) return;
    // The object cannot go away while the lock is held, and an event still queued when it does is
    // dropped with it.
    QMetaObject::invokeMethod(to.target, std::move(work), Qt::QueuedConnection);
}

class Courier {
public:
    // Made once, by the window's thread, and never destroyed: results may be sent while the
    // process ends.
    Courier() {
        std::thread([this] { run(); }).detach();
    }

    void send(Sending sending) {
        {
            std::lock_guard<std::mutex> held(fromWorkersLock_);
            sends_.push_back(std::move(sending));
            sent_.fetch_add(1, std::memory_order_relaxed);
        }
        wake_.release();
    }

    void dispose(std::function<void()> spent) {
        if (below_window::onWindowThread()) {
            std::lock_guard<std::mutex> held(fromWindowLock_);
            spentByWindow_.push_back(std::move(spent));
        } else {
            std::lock_guard<std::mutex> held(fromWorkersLock_);
            spentByWorkers_.push_back(std::move(spent));
        }
        wake_.release();
    }

    // Turns the loop once more (a hold on what is spent has ended).
    void wake() { wake_.release(); }

    void waitUntilQueued() {
        const std::uint64_t sent = sent_.load(std::memory_order_relaxed);
        std::unique_lock<std::mutex> held(queuedLock_);
        queuedChanged_.wait(held, [&] { return queued_ >= sent; });
    }

private:
    void run() {
        onCourier = true;
        std::vector<Sending> sends;
        std::vector<std::function<void()>> spent, spentByWindow;
        for (;;) {
            wake_.acquire();
            {
                std::lock_guard<std::mutex> held(fromWorkersLock_);
                sends.swap(sends_);
                spent.swap(spentByWorkers_);
            }
            {
                std::lock_guard<std::mutex> held(fromWindowLock_);
                spentByWindow.swap(spentByWindow_);
            }
            for (Sending& sending : sends) {
                queueFor(*sending.to, [work = std::move(sending.work)]() mutable {
                    work();
                    window_courier::dispose(
                        std::move(work));  // what the worker made goes back off the window
                });
                sending.to.reset();
            }
            if (!sends.empty()) {
                {
                    std::lock_guard<std::mutex> held(queuedLock_);
                    queued_ += sends.size();
                }
                queuedChanged_.notify_all();
            }
            sends.clear();
            if (holdingSpent.load() > 0) {
                std::move(spent.begin(), spent.end(), std::back_inserter(kept_));
                std::move(spentByWindow.begin(), spentByWindow.end(), std::back_inserter(kept_));
            } else {
                kept_.clear();
            }
            spent.clear();
            spentByWindow.clear();
        }
    }

    // Taken by the workers and the courier.
    std::mutex fromWorkersLock_;
    std::vector<Sending> sends_;
    std::vector<std::function<void()>> spentByWorkers_;
    std::atomic<std::uint64_t> sent_{0};
    // Taken by the window's thread and the courier.
    std::mutex fromWindowLock_;
    std::vector<std::function<void()>> spentByWindow_;
    // Taken by those waiting for the sends to be queued, and the courier.
    std::mutex queuedLock_;
    std::condition_variable queuedChanged_;
    std::uint64_t queued_ = 0;  // guarded by queuedLock_
    // What the courier was given to free while HoldSpent held it; the courier's own.
    std::vector<std::function<void()>> kept_;
    // Released once for each thing given; a futex, no lock.
    std::counting_semaphore<> wake_{0};
};

std::atomic<Courier*> running{nullptr};

}  // namespace

void start() {
    if (running.load(std::memory_order_acquire) || !below_window::onWindowThread()) return;
    static Courier* const courier = new Courier;  // made once, by the window's thread
    running.store(courier, std::memory_order_release);
}

void send(std::shared_ptr<Address> to, std::function<void()> work) {
    Courier* const courier = running.load(std::memory_order_acquire);
    if (!courier || below_window::onWindowThread()) {
        queueFor(*to, std::move(work));
        return;
    }
    courier->send(Sending{std::move(to), std::move(work)});
}

void dispose(std::function<void()> spent) {
    if (Courier* const courier = running.load(std::memory_order_acquire)) courier->dispose(std::move(spent));
}

HoldSpent::HoldSpent() {
    holdingSpent.fetch_add(1);
}

HoldSpent::~HoldSpent() {
    holdingSpent.fetch_sub(1);
    if (Courier* const courier = running.load(std::memory_order_acquire)) courier->wake();
}

void waitUntilQueued() {
    if (onCourier) return;
    if (Courier* const courier = running.load(std::memory_order_acquire)) courier->waitUntilQueued();
}

}  // namespace plimsy::window_courier
