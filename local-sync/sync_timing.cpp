/*
 * Provides the flag, the one-time resumption and the watchdog that time limits are built from. A
 * watchdog's timer is started and cancelled only by work posted to one shared timer context, while
 * a bool under the state's lock decides whether a fired timer still acts. The posted work and the
 * timer's handler share ownership of that state, so it outlives a dropped WatchdogTask.
 */
#include "local-sync/sync_timing.h"

#include "local-sync/asio_core.h"

namespace plimsy {

void Flag::set() {
    std::lock_guard guard(lock_);
    value_ = true;
}

bool Flag::value() const {
    std::lock_guard guard(lock_);
    return value_;
}

std::future<void> OnceBox::arm() {
    std::lock_guard guard(lock_);
    // Arming a box that is still full destroys the old promise, so its future ends with a
    // broken-promise error.
    c_.emplace();
    return c_->get_future();
}

bool OnceBox::resume(std::exception_ptr error) {
    std::optional<std::promise<void>> taken;
    {
        std::lock_guard guard(lock_);
        // The swap under the lock lets one of several racing callers take the promise; it is
        // fulfilled after the lock is released.
        taken.swap(c_);
    }
    if (!taken) return false;
    if (error) {
        taken->set_exception(error);
    } else {
        taken->set_value();
    }
    return true;
}

struct WatchdogTask::State {
    explicit State(asio::io_context& context) : timer(context) {}

    asio::steady_timer timer;
    std::mutex lock;
    bool cancelled = false;
};

namespace {

// One timer thread for every watchdog of the process; it lives as long as the process.
const SyncQueue& timerQueue() {
    static const SyncQueue* queue = new SyncQueue("app.plimsy.localsync.timer");
    return *queue;
}

}  // namespace

void WatchdogTask::cancel() const {
    {
        std::lock_guard guard(state_->lock);
        if (state_->cancelled) return;
        state_->cancelled = true;
    }
    // The timer is only touched on its own thread.
    asio::post(timerQueue().core()->context, [state = state_] { state->timer.cancel(); });
}

WatchdogTask watchdog(SyncDuration after, std::shared_ptr<Flag> flag, std::function<void()> onTimeout) {
    const SyncQueue& queue = timerQueue();
    auto state = std::make_shared<WatchdogTask::State>(queue.core()->context);
    asio::post(queue.core()->context,
               [state, after, flag = std::move(flag), onTimeout = std::move(onTimeout)] {
                   state->timer.expires_after(after);
                   state->timer.async_wait([state, flag, onTimeout](const asio::error_code& error) {
                       // A cancelled wait arrives here as an error. A wait that ended just before
                       // the cancel arrives without one, which is why the bool is checked as well.
                       if (error) return;
                       {
                           std::lock_guard guard(state->lock);
                           if (state->cancelled) return;
                       }
                       // Set before the callback, so whatever the callback wakes already reads the
                       // flag as true.
                       flag->set();
                       if (onTimeout) onTimeout();
                   });
               });
    return WatchdogTask(std::move(state));
}

}  // namespace plimsy
