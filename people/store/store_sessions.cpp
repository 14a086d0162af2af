// Placing sessions and the whole-orbit operations: clear a Type, start over (undoable for 30
// days), reset and purge.
#include "people/repository/orbit_error.h"
#include "people/store/in_memory_orbit_repository.h"

namespace plimsy {

// Calling this while a session is still open does not throw: the start time is replaced and the
// started count rises again, so startedSessions_ can run ahead of completedSessions_.
void InMemoryOrbitRepository::beginSession() {
    std::lock_guard lock(mutex_);
    sessionOpen_ = true;
    sessionStart_ = now_();
    ++startedSessions_;
    skippedLast_ = std::move(skipped_);
    // A moved-from container may still hold something, so it is emptied explicitly before the new
    // session adds its own skips.
    skipped_.clear();
}

// Throws when no session is open, so a second end in a row fails. With cardsShown at 0 the session
// closes but leaves no trace in the completed count, the minutes or the tag state; from 1 upward
// it counts as completed.
void InMemoryOrbitRepository::endSession(std::int64_t cardsShown, std::int64_t) {
    std::lock_guard lock(mutex_);
    if (!sessionOpen_) throw OrbitError::noOpenSession();
    sessionOpen_ = false;
    if (cardsShown >= 1) {
        ++completedSessions_;
        // The clock is read once so that the first finish, the session length and the last sitting
        // agree on the same moment.
        const auto now = now_();
        if (!firstFinishedAt_) firstFinishedAt_ = now;
        if (sessionStart_)
            sessionMinutes_.push_back((now.secondsSince1970 - sessionStart_->secondsSince1970) / 60.0);
        tagsState_.knownAtLastSitting = std::set<std::string>(order_.begin(), order_.end());
        tagsState_.lastSittingAt = now;
    }
    sessionStart_ = std::nullopt;
}

std::int64_t InMemoryOrbitRepository::sessionsCompleted() {
    std::lock_guard lock(mutex_);
    return completedSessions_;
}

void InMemoryOrbitRepository::clearLayer(Layer layer) {
    std::lock_guard lock(mutex_);
    // Skips and deferrals stay as they are, and no snapshot is taken, so undoStartOver cannot
    // bring back the rows erased here.
    std::erase_if(rows_, [layer](const auto& row) { return row.second.layer() == layer; });
}

void InMemoryOrbitRepository::startOver() {
    std::lock_guard lock(mutex_);
    // One snapshot is kept at a time: another start over replaces it, and with it the chance to
    // undo the earlier one.
    snapshot_ = Snapshot{std::move(rows_), std::move(skipped_), std::move(deferredAt_),
                         now_().adding(startOverUndoSeconds)};
    rows_.clear();
    skipped_.clear();
    deferredAt_.clear();
}

// The snapshot must expire strictly later than now, so at the exact expiry time this already
// throws. Rows, skips and deferrals made since the start over are replaced, not merged, and
// dropping the snapshot afterwards means it can be used once.
void InMemoryOrbitRepository::undoStartOver() {
    std::lock_guard lock(mutex_);
    if (!snapshot_ || !(snapshot_->expires > now_())) throw OrbitError::nothingToUndo();
    rows_ = std::move(snapshot_->rows);
    skipped_ = std::move(snapshot_->skipped);
    deferredAt_ = std::move(snapshot_->deferred);
    snapshot_ = std::nullopt;
}

// Takes no lock itself; resetAll and purgeAll hold mutex_ around the call.
void InMemoryOrbitRepository::resetBody() {
    myCards_ = MyCardsMeta{};
    onboarding_ = OnboardingFlags{};
    // Three fields are cleared one by one here because a reset keeps the rest of tagsState_;
    // purgeAll replaces the whole struct.
    tagsState_.log.clear();
    tagsState_.knownAtLastSitting = std::nullopt;
    tagsState_.lastSittingAt = std::nullopt;
    rows_.clear();
    skipped_.clear();
    skippedLast_.clear();
    deferredAt_.clear();
    snapshot_ = std::nullopt;
    headStartState_ = HeadStartStatus{};
    macBase_ = std::nullopt;
    fullReadExpected_ = false;
    bookMac_.clear();
    refreshRows_.clear();
    unsavedRows_.clear();
    unsavedChoices_.clear();
    personFlags_.clear();
    cards_.clear();
    order_.clear();
    exclusions_.clear();
    seed_ = std::nullopt;
    head_ = 0;
    completedSessions_ = 0;
    startedSessions_ = 0;
    firstFinishedAt_ = std::nullopt;
    sessionOpen_ = false;
    sessionStart_ = std::nullopt;
    sessionMinutes_.clear();
    name_ = std::nullopt;
    lastCheck_ = std::nullopt;
    bookHandles_.clear();
}

void InMemoryOrbitRepository::resetAll() {
    std::lock_guard lock(mutex_);
    resetBody();
}

// Goes further than resetAll, which leaves crews, group chats, phone pins, sends, pairing and the
// other state below in place.
void InMemoryOrbitRepository::purgeAll() {
    std::lock_guard lock(mutex_);
    resetBody();
    reconnect_ = ReconnectFakeState{};
    contextState_.clear();
    crewRows_.clear();
    crewRev_ = 0;
    shareFilter_ = PeopleFilter::all;
    star_ = std::nullopt;
    placeExceptions_ = PlaceExceptionsState{};
    pristine_ = std::nullopt;
    code_ = std::nullopt;
    pairingCode_ = std::nullopt;
    threadRows_.clear();
    threadReasons_ = std::nullopt;
    phonePins_.clear();
    sendRows_.clear();
    introA_ = IntroAState{};
    tagsState_ = TagsState{};
}

}  // namespace plimsy
