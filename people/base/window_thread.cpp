/*
 * Keeps a mark per thread and one watcher for the whole process; a reported call reaches the
 * watcher on the marked thread itself, before the wait.
 */
#include "people/base/window_thread.h"

#include <atomic>

namespace plimsy::window_thread {

namespace {

thread_local bool markedThread = false;
std::atomic<Watcher> currentWatcher{nullptr};

}  // namespace

void mark() {
    markedThread = true;
}

void unmark() {
    markedThread = false;
}

bool isMarked() {
    return markedThread;
}

void blockingCall(const char* what) {
    if (!markedThread) return;
    if (Watcher watcher = currentWatcher.load(std::memory_order_acquire)) watcher(what, nullptr);
}

void waitedBehind(const char* what, const char* holderStack) {
    if (!markedThread) return;
    if (Watcher watcher = currentWatcher.load(std::memory_order_acquire)) watcher(what, holderStack);
}

bool isWatched() {
    return currentWatcher.load(std::memory_order_relaxed) != nullptr;
}

void setWatcher(Watcher watcher) {
    // Pairs with the acquire loads: a thread that sees the watcher also sees what was written
    // before it was set.
    currentWatcher.store(watcher, std::memory_order_release);
}

Allowed::Allowed() : wasMarked_(markedThread) {
    markedThread = false;
}

Allowed::~Allowed() {
    // Puts back the earlier mark, so nested guards unwind correctly.
    markedThread = wasMarked_;
}

}  // namespace plimsy::window_thread
