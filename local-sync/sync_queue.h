// A serial queue of the transport: one thread that runs the handlers of the connections,
// listeners, browsers and timers started on it, one at a time, in order. Copies share the
// queue. When the last copy is gone the thread ends as soon as nothing started on the queue is
// left (connections, listeners and browsers hold the queue while they exist).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace plimsy {

class SyncQueue {
public:
    explicit SyncQueue(std::string label);

    const std::string& label() const;
    // Runs `work` on the queue's thread, after what was posted before. An exception that leaves
    // `work` is dropped.
    void post(std::function<void()> work) const;
    // Whether the calling thread is this queue's.
    bool isCurrent() const;

    // The queue's inner state; only this folder's code looks inside.
    struct Core;
    const std::shared_ptr<Core>& core() const;

private:
    struct Handle;
    std::shared_ptr<Handle> handle_;
};

}  // namespace plimsy
