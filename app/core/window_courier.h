// Carries the workers' results to the window's thread, so that the window never waits on a lock
// that a lowered worker may hold while it is put off the processor.
//
// Qt queues an event for a thread under that thread's post-event lock, and the window's thread
// takes the same lock each time its loop turns; memory goes back to the allocator's arena it came
// from, under that arena's lock. A worker runs below the window (people/base/below_window.h), so
// one preempted while it held either lock kept the window waiting behind a thread a few times
// slower than itself. The courier is one thread at the window's own share: the workers give it
// their results, and it alone queues them for the window's thread; the memory a worker made for a
// result and the jobs the window made for a worker are given back to it once spent, and it frees
// them. Its locks are each taken by the workers and the courier, or by the window and the
// courier, never by the window and a worker.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

namespace plimsy {

namespace window_courier {

// Where results go: the object whose thread runs them, while it lives. The lock is taken by the
// owner as it detaches, by the courier as it queues, and by a post made on the window's thread.
struct Address {
    explicit Address(QObject* to) : target(to) {}
    std::mutex lock;
    QObject* target;  // guarded by lock; null once the owner has gone
};

// Starts the courier from the window's thread, so that it runs at the window's share; once per
// process, later calls do nothing. Until it runs (or when called on another thread first) `send`
// queues for the window itself, as Qt does.
void start();

// Runs `work` on the thread of `to`'s target through the event loop, in the order sent from each
// thread; nothing once the target is gone. From the window's thread it is queued at once; from
// any other, the courier queues it, and `work` is destroyed on the courier's thread once run (or
// on the window's when its target went with it still queued).
void send(std::shared_ptr<Address> to, std::function<void()> work);

// Gives spent work to the courier to destroy, so that a worker never frees what the window's
// thread made (nor the window what a worker made). Any thread.
void dispose(std::function<void()> spent);

// Blocks until everything sent so far is in its target's event queue (or dropped with it).
void waitUntilQueued();

// While one lives, the courier keeps what it is given to free, as a courier put off the
// processor for a while does, and frees it all once the last one goes: what an act's closure
// holds must not decide when the act ends. For tests; the window's thread.
class HoldSpent {
public:
    HoldSpent();
    ~HoldSpent();
    HoldSpent(const HoldSpent&) = delete;
    HoldSpent& operator=(const HoldSpent&) = delete;
};

}  // namespace window_courier

}  // namespace plimsy
