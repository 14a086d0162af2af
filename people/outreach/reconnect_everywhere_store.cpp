/*
 * Carries reconnect acts from waiting to finished and builds the snapshot to send, with an
 * in-memory store that runs these rules under a lock. Incoming acts go through taking, which
 * merges them with the waiting ones; finishing moves their ids into a dated map; listing the
 * finished ids prunes that map first. The free functions get the time and all state as arguments,
 * so their results depend on nothing else. The repository methods only lock and hand over to the
 * state.
 */
#include "people/outreach/reconnect_everywhere_store.h"

#include <algorithm>

#include "people/outreach/reconnect_subject.h"

namespace plimsy {

namespace ReconnectEverywhereStore {

std::map<std::string, Date> pruned(const std::map<std::string, Date>& finished, Date now) {
    std::map<std::string, Date> out;
    for (const auto& [id, at] : finished)
        if (now.secondsSince1970 - at.secondsSince1970 < keepFinishedSeconds) out.emplace(id, at);
    return out;
}

std::vector<SyncReconnectAct> taking(const std::vector<SyncReconnectAct>& acts,
                                     const std::vector<SyncReconnectAct>& waiting,
                                     const std::map<std::string, Date>& finished) {
    std::map<std::string, SyncReconnectAct> byID;
    // Waiting acts go in first so that an incoming act with the same id replaces the waiting one.
    // Among incoming acts that share an id, the last wins.
    for (const SyncReconnectAct& act : waiting) byID.insert_or_assign(act.id, act);
    for (const SyncReconnectAct& act : acts)
        if (!finished.contains(act.id)) byID.insert_or_assign(act.id, act);
    std::vector<SyncReconnectAct> out;
    out.reserve(byID.size());
    // Moving empties the map's values, which is fine because byID is not read again.
    for (auto& [id, act] : byID) out.push_back(std::move(act));
    // Equal times fall back to the id, so the order is fully settled: b at 10, a at 10 and c at 5
    // come out as c, a, b.
    std::stable_sort(out.begin(), out.end(), [](const SyncReconnectAct& a, const SyncReconnectAct& b) {
        if (a.at != b.at) return a.at < b.at;
        return a.id < b.id;
    });
    return out;
}

SyncReconnectFromPhone push(const std::optional<SyncReconnectFromPhone>& snapshot, const OutreachBook& book,
                            const std::vector<std::string>& finished, Date now) {
    // Without a snapshot a default one is the base. Its syncedAt, book and done are replaced
    // below, and its other fields pass through.
    SyncReconnectFromPhone out = snapshot.value_or(SyncReconnectFromPhone{});
    out.syncedAt = now;
    auto isSubjectKey = [](const std::string& text) { return ReconnectSubject::fromKey(text).has_value(); };
    // Starts empty, so a field added to OutreachBook is not sent until it is copied here.
    OutreachBook kept;
    kept.topics = book.topics;
    kept.sawNo = book.sawNo;
    // Members and tries are tested by the subject inside the entry, since their map key is
    // something else; for holds the map key is the subject itself.
    for (const auto& [key, member] : book.members)
        if (isSubjectKey(member.subject)) kept.members.emplace(key, member);
    for (const auto& [id, attempt] : book.tries)
        if (isSubjectKey(attempt.subject)) kept.tries.emplace(id, attempt);
    for (const auto& [subject, hold] : book.holds)
        if (isSubjectKey(subject)) kept.holds.emplace(subject, hold);
    out.book = std::move(kept);
    out.done = finished;
    std::sort(out.done.begin(), out.done.end());
    return out;
}

}  // namespace ReconnectEverywhereStore

void ReconnectEverywhereFakeState::takeReconnectMacActs(const std::vector<SyncReconnectAct>& acts) {
    waiting = ReconnectEverywhereStore::taking(acts, waiting, finished);
}

void ReconnectEverywhereFakeState::finishReconnectMacActs(const std::vector<std::string>& ids, Date at) {
    std::erase_if(waiting, [&](const SyncReconnectAct& act) {
        return std::find(ids.begin(), ids.end(), act.id) != ids.end();
    });
    // Ids that were not waiting are recorded too, so an act arriving after its finish is ignored.
    // Finishing an id again replaces its date and restarts the 30 days.
    for (const std::string& id : ids) finished.insert_or_assign(id, at);
}

std::vector<std::string> ReconnectEverywhereFakeState::reconnectActsFinished(Date now) {
    // Listing changes the state: once an id is pruned here, an act bearing it is accepted again.
    finished = ReconnectEverywhereStore::pruned(finished, now);
    std::vector<std::string> out;
    for (const auto& [id, at] : finished) out.push_back(id);  // the map's order is text order
    return out;
}

OutreachBook MemoryReconnectEverywhereRepository::outreachBook() {
    std::lock_guard lock(mutex_);
    return state_.book;
}

OutreachUndo MemoryReconnectEverywhereRepository::changeOutreachBook(const BookChange& change) {
    // The change runs with the lock held, and std::mutex cannot be locked twice by one thread,
    // which is why the change must not call the store.
    std::lock_guard lock(mutex_);
    return state_.changeOutreachBook(change);
}

void MemoryReconnectEverywhereRepository::mergeOutreachBook(const OutreachBook& other) {
    std::lock_guard lock(mutex_);
    state_.mergeOutreachBook(other);
}

std::vector<SyncReconnectAct> MemoryReconnectEverywhereRepository::reconnectMacActs() {
    std::lock_guard lock(mutex_);
    return state_.waiting;
}

void MemoryReconnectEverywhereRepository::takeReconnectMacActs(const std::vector<SyncReconnectAct>& acts) {
    std::lock_guard lock(mutex_);
    state_.takeReconnectMacActs(acts);
}

void MemoryReconnectEverywhereRepository::finishReconnectMacActs(const std::vector<std::string>& ids,
                                                                 Date at) {
    std::lock_guard lock(mutex_);
    state_.finishReconnectMacActs(ids, at);
}

std::vector<std::string> MemoryReconnectEverywhereRepository::reconnectActsFinished(Date now) {
    std::lock_guard lock(mutex_);
    return state_.reconnectActsFinished(now);
}

void MemoryReconnectEverywhereRepository::setReconnectSnapshot(const SyncReconnectFromPhone& snapshot) {
    std::lock_guard lock(mutex_);
    state_.snapshot = snapshot;
}

std::optional<SyncReconnectFromPhone> MemoryReconnectEverywhereRepository::reconnectSnapshot() {
    // The returned copy is made before the lock is released, so a later set cannot alter what the
    // caller holds.
    std::lock_guard lock(mutex_);
    return state_.snapshot;
}

}  // namespace plimsy
