/*
 * Polls `readStuck` from a watching thread once per grace period, until it has called `end` or the
 * destructor wakes and joins it.
 */
#include "app/core/stuck_read_quit.h"

#include <utility>

namespace plimsy {

StuckReadQuit::StuckReadQuit(std::chrono::milliseconds grace, std::function<bool()> readStuck,
                             std::function<void()> end) {
    watch_ = std::thread([this, grace, readStuck = std::move(readStuck), end = std::move(end)] {
        std::unique_lock guard(lock_);
        while (!done_.wait_for(guard, grace, [this] { return finished_; })) {
            if (readStuck()) {
                end();
                return;
            }
        }
    });
}

StuckReadQuit::~StuckReadQuit() {
    {
        std::lock_guard guard(lock_);
        // Set under the lock, so the watcher cannot miss it between testing and sleeping.
        finished_ = true;
    }
    done_.notify_all();
    watch_.join();
}

}  // namespace plimsy
