#include "app/core/main_thread_relay.h"

namespace plimsy {

void MainThreadRelay::post(std::function<void()> work) const {
    std::lock_guard guard(lock_);
    if (!target_) return;
    // Posting only queues an event; the object cannot go away while the lock is held, and an
    // event still queued when it does is dropped with it.
    QMetaObject::invokeMethod(target_, std::move(work), Qt::QueuedConnection);
}

void MainThreadRelay::detach() {
    std::lock_guard guard(lock_);
    target_ = nullptr;
}

}  // namespace plimsy
