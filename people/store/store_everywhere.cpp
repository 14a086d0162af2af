// The store's answers for the Reconnect list: the outreach book, the Mac's waiting and finished
// acts and the phone's last snapshot, each operation run whole under the store's lock.
#include "people/store/in_memory_orbit_repository.h"

namespace plimsy {

// The caller gets its own copy, made under the lock, so later changes to the book do not reach it.
OutreachBook InMemoryOrbitRepository::outreachBook() {
    std::lock_guard lock(mutex_);
    return everywhereState_.book;
}

// The change and the value for undoing it come from one locked step, so no other thread's change
// can fall between them.
OutreachUndo InMemoryOrbitRepository::changeOutreachBook(const BookChange& change) {
    std::lock_guard lock(mutex_);
    return everywhereState_.changeOutreachBook(change);
}

void InMemoryOrbitRepository::mergeOutreachBook(const OutreachBook& other) {
    std::lock_guard lock(mutex_);
    everywhereState_.mergeOutreachBook(other);
}

// Reading does not empty the list: the acts are copied out and stay waiting.
std::vector<SyncReconnectAct> InMemoryOrbitRepository::reconnectMacActs() {
    std::lock_guard lock(mutex_);
    return everywhereState_.waiting;
}

void InMemoryOrbitRepository::takeReconnectMacActs(const std::vector<SyncReconnectAct>& acts) {
    std::lock_guard lock(mutex_);
    everywhereState_.takeReconnectMacActs(acts);
}

// The time comes from the caller, here and in reconnectActsFinished(), and the store's own clock
// is not asked.
void InMemoryOrbitRepository::finishReconnectMacActs(const std::vector<std::string>& ids, Date at) {
    std::lock_guard lock(mutex_);
    everywhereState_.finishReconnectMacActs(ids, at);
}

std::vector<std::string> InMemoryOrbitRepository::reconnectActsFinished(Date now) {
    std::lock_guard lock(mutex_);
    return everywhereState_.reconnectActsFinished(now);
}

// Replaces the previous snapshot whole; nothing from the old one is merged in.
void InMemoryOrbitRepository::setReconnectSnapshot(const SyncReconnectFromPhone& snapshot) {
    std::lock_guard lock(mutex_);
    everywhereState_.snapshot = snapshot;
}

std::optional<SyncReconnectFromPhone> InMemoryOrbitRepository::reconnectSnapshot() {
    std::lock_guard lock(mutex_);
    return everywhereState_.snapshot;
}

}  // namespace plimsy
