#include "local-sync/sync_queue.h"

#include <pthread.h>

#include <thread>

#include "local-sync/asio_core.h"
#include "people/base/below_window.h"

namespace plimsy {

struct SyncQueue::Handle {
    std::shared_ptr<Core> core;
    std::optional<SyncQueueWork> work;

    ~Handle() { work.reset(); }
};

SyncQueue::SyncQueue(std::string label) : handle_(std::make_shared<Handle>()) {
    handle_->core = std::make_shared<Core>(std::move(label));
    handle_->work.emplace(keepRunning(handle_->core));
    // The thread holds the queue's core until it ends, so whoever lets go last, it is never
    // torn down under its own thread.
    std::thread([core = handle_->core]() mutable {
        std::string name = core->label.substr(core->label.size() > 15 ? core->label.size() - 15 : 0);
        pthread_setname_np(pthread_self(), name.c_str());
        // Below the window, as every worker of the application: the sessions it starts take the
        // same share.
        below_window::lowerThisThread();
        for (;;) {
            try {
                core->context.run();
                break;
            } catch (...) {
                // A handler's exception must not take the queue down with it.
            }
        }
        core.reset();
    }).detach();
}

const std::string& SyncQueue::label() const {
    return handle_->core->label;
}

void SyncQueue::post(std::function<void()> work) const {
    asio::post(handle_->core->context, [work = std::move(work)] {
        try {
            work();
        } catch (...) {
            // A posted job answers its owner itself; its failure must not end the queue's thread,
            // which runs every other connection's handlers.
        }
    });
}

bool SyncQueue::isCurrent() const {
    return handle_->core->context.get_executor().running_in_this_thread();
}

const std::shared_ptr<SyncQueue::Core>& SyncQueue::core() const {
    return handle_->core;
}

}  // namespace plimsy
