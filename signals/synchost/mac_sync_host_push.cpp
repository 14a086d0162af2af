// Taking the phone's push and acknowledgement, the Mac's reconnect acts, the book counts and
// the warm-up read. Work on host state runs under the host lock; the LinkedIn store, the
// facts read, the build and every callback run with it released.
#include "people/mirror/mirror_outcome.h"
#include "people/sync/sync_pake.h"
#include "signals/headstart/book_facts.h"
#include "signals/headstart/book_facts_gathering.h"
#include "signals/synchost/mac_sync_host.h"

namespace plimsy {

SyncAck MacSyncHost::applyPush(const SyncPush& push, Date now) {
    const std::optional<SyncSecrets> secrets = sessionSecrets();
    SyncAck ack;
    std::optional<ThreadPins> pins;
    {
        IoMutexLock guard(lock_);
        auto loaded = loadMirror(secrets);
        SyncMirror mirror = loaded ? *loaded : SyncMirror(SyncPAKE::randomHex(16));
        const SyncMirror before = mirror;
        SyncMirror::Applied applied = mirror.apply(push, now);
        if (push.sends) mirror.phoneSends = push.sends;
        if (push.reconnect) mirror.reconnectLanded(*push.reconnect);
        // Acknowledging a push the Mac did not keep would make the phone take it as delivered.
        if (!saveMirror(mirror, secrets)) throw MacMirrorSaveError(lastMirrorFailure());
        lastSyncAt = now;
        if (SyncMirrorRules::phoneWordDiffers(mirror, &before)) ++syncRevision;
        std::vector<SyncMacChange> waiting;
        if (mirror.macOutbox)
            for (const auto& [id, change] : *mirror.macOutbox) waiting.push_back(change);
        saveLastChanges(MacSyncLastChanges{
            now, MacSyncLastChanges::fromIPhoneCount(before.placements, mirror.placements, waiting),
            std::nullopt});
        pushLandedAt = now;
        if (!applied.starsChanged.empty()) {
            for (const auto& star : applied.starsChanged) pendingPinStars[star.thread] = star;
            pins = applyPendingPinStars();
        }
        ack.seq = push.seq;
        ack.counts = mirror.counts();
    }
    if (pins && onPinsChanged) onPinsChanged(*pins);
    if (push.reconnect) {
        if (auto store = linkedInStoreNow()) {
            try {
                store->mergeOutreachBook(push.reconnect->book, now, Calendar::current());
            } catch (const std::exception&) {
                // The outreach book is merged again with the phone's next push.
            }
        }
    }
    notifyStatus();
    return ack;
}

void MacSyncHost::acknowledged(const std::string& macMark) {
    auto secrets = knownSecrets();  // as the session's open read them
    const Date now = clock_();
    {
        IoMutexLock guard(lock_);
        if (secrets) {
            MacSyncMarks marks = loadMarks(*secrets);
            marks.acknowledge(macMark);
            saveMarks(marks);
            lastSyncAt = now;
        }
    }
    notifyStatus();
}

void MacSyncHost::macChangesAnswered(const SyncMacChangesAck& answer) {
    auto secrets = knownSecrets();  // as the session's open read them
    const Date now = clock_();
    bool saved = true;
    {
        IoMutexLock guard(lock_);
        if (auto mirror = loadMirror(secrets)) {
            mirror->macAnswered(answer);
            // Unsaved, the answered edits stay queued and go to the phone again: nothing of the
            // answer may be recorded as settled.
            saved = saveMirror(*mirror, secrets);
            if (saved) {
                ++syncRevision;
                std::optional<MacSyncLastChanges> base;
                if (pushLandedAt) base = loadLastChanges();
                MacSyncLastChanges record = base ? *base : MacSyncLastChanges{now, 0, std::nullopt};
                record.fromMac = answer;
                saveLastChanges(record);
            }
        }
    }
    notifyStatus();
    if (!saved) throw MacMirrorSaveError(lastMirrorFailure());
}

// --- The Mac's reconnect acts ---------------------------------------------------------------

bool MacSyncHost::macReconnectLive() {
    auto secrets = currentSecrets();
    IoMutexLock guard(lock_);
    if (!secrets) return false;
    auto mirror = loadMirror(secrets);
    return mirror && mirror->phoneTakesReconnect == true;
}

MacSyncHost::MacReconnectState MacSyncHost::macReconnectState() {
    auto secrets = currentSecrets();
    IoMutexLock guard(lock_);
    MacReconnectState state;
    if (auto mirror = loadMirror(secrets)) {
        if (mirror->phoneTakesReconnect == true) state.phone = mirror->phoneReconnect;
        state.waiting = mirror->macReconnectWaiting();
    }
    return state;
}

bool MacSyncHost::macReconnect(const SyncReconnectAct& act) {
    auto secrets = currentSecrets();
    {
        IoMutexLock guard(lock_);
        if (!secrets) return false;
        auto mirror = loadMirror(secrets);
        if (!mirror || mirror->phoneTakesReconnect != true) return false;
        mirror->macReconnect(act);
        if (!saveMirror(*mirror, secrets)) throw MacMirrorSaveError(lastMirrorFailure());
    }
    notifyStatus();
    return true;
}

bool MacSyncHost::macReconnectUndo(const std::string& actID) {
    auto secrets = currentSecrets();
    bool saved = true;
    bool removed = false;
    {
        IoMutexLock guard(lock_);
        auto mirror = loadMirror(secrets);
        if (mirror && mirror->macReconnectActs && mirror->macReconnectActs->contains(actID)) {
            mirror->macReconnectUndo(actID);
            saved = saveMirror(*mirror, secrets);
            removed = saved;
        }
    }
    notifyStatus();
    if (!saved) throw MacMirrorSaveError(lastMirrorFailure());
    return removed;
}

// --- Book counts ----------------------------------------------------------------------------

std::optional<BookCounts> MacSyncHost::bookCounts(Date now, bool force) {
    return bookCounts(now, force, nullptr);
}

std::optional<BookCounts> MacSyncHost::bookCounts(Date now, bool force, BookFactsGathering* gathered,
                                                  const std::optional<SyncSecrets>* session) {
    if (access() != FullDiskAccess::State::granted) {
        book_.forget();
        return std::nullopt;
    }
    // Facts the build gathered from its copies are this instant's: they answer a book read that
    // runs (or waits for its turn to copy) rather than wait for it.
    std::optional<BookFacts> fromBuild = gathered ? gathered->take() : std::nullopt;
    if (fromBuild) {
        book_.offer(std::move(*fromBuild), now, gathered->stamp());
        force = false;
    }
    const MacSources read = sources();
    auto [facts, readAt] =
        book_.facts(now, force, read, [&] { return BookFactsReader::read(read, workRoot_); });
    const std::optional<SyncSecrets> secrets = session ? *session : currentSecrets();
    std::optional<std::set<std::string>> placedKeys;
    std::optional<std::int64_t> placedPeople;
    {
        IoMutexLock guard(lock_);
        auto mirror = loadMirror(secrets);
        if (mirror && secrets && mirror->lastPushAt) {
            placedKeys.emplace();
            for (const auto& [id, placement] : mirror->placements)
                placedKeys->insert(placement.keys.begin(), placement.keys.end());
            placedPeople = mirror->counts().people;
        }
    }
    auto linkedIn = book_.linkedInCounts();
    if (!placedKeys) return MacBookCounts::counts(facts, readAt, std::nullopt, std::nullopt, {}, linkedIn);
    const std::string salt = secrets->handleSalt;
    return MacBookCounts::counts(
        facts, readAt, placedKeys, placedPeople,
        [this, &salt](const std::string& handle) { return keyMemo_.key(salt, handle); }, linkedIn);
}

std::optional<SyncSends> MacSyncHost::phoneSends() {
    auto secrets = currentSecrets();
    IoMutexLock guard(lock_);
    auto mirror = loadMirror(secrets);
    return mirror ? mirror->phoneSends : std::nullopt;
}

// --- Warm-up --------------------------------------------------------------------------------

void MacSyncHost::warm() {
    auto secrets = currentSecrets();
    if (!secrets) return;
    std::optional<HighWater> since;
    {
        IoMutexLock guard(lock_);
        MacSyncMarks marks = loadMarks(*secrets);
        if (marks.acked && !marks.marks.empty()) {
            if (auto it = marks.marks.find(*marks.acked); it != marks.marks.end()) since = it->second;
        }
    }
    // The phone's first hello asks for the book counts too: when they are due, their facts come
    // from this build's copies.
    const Date now = clock_();
    std::unique_ptr<BookFactsGathering> bookFacts;
    buildAndRecord(*secrets, since, now, false, &bookFacts);
    if (!bookFacts) return;
    if (std::optional<BookFacts> facts = bookFacts->take())
        book_.offer(std::move(*facts), now, bookFacts->stamp());
}

}  // namespace plimsy
