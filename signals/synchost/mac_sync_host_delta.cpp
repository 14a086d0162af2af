// Answering the phone's hello: choose where to read from, run the sync build without the host
// lock, issue a mark and assemble the delta from the mirror, then add the parts that depend on
// the phone's version and wishes. Every callback fires with the host lock released.
#include <algorithm>
#include <memory>

#include "people/handles/handle_key.h"
#include "people/sync/records/sync_digest.h"
#include "people/sync/sync_pake.h"
#include "signals/headstart/book_facts_gathering.h"
#include "signals/reading/copy_turn.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/read_failure_words.h"

namespace plimsy {

// Made anew for each read, so it takes the sources as they stand at that moment. The salt in the
// keying is the one recordBuilt uses for its thread keys.
HeadStartRunner MacSyncHost::syncRunner(const SyncSecrets& secrets) const {
    // The store is never used by a sync build; its file only names where it would live.
    return HeadStartRunner(sources(), workRoot_, HighWaterStore(file("sync-unused.json")),
                           HeadStartRunner::Keying{secrets.handleSalt, secrets.bundleNonce}, false);
}

// Gives null both when no store is set up and when opening it throws, so callers need only the one
// test and carry on without LinkedIn.
std::shared_ptr<LinkedInHostStore> MacSyncHost::linkedInStoreNow() const {
    if (!linkedInStore) return nullptr;
    try {
        return linkedInStore();
    } catch (const std::exception&) {
        return nullptr;  // a store that cannot be reached only leaves its parts out
    }
}

// The caller holds the host lock. With 0 contacts showing evidence and 37 handles outside the
// contacts, `lastPeople` becomes 37; with 12 and 37 it is 12.
void MacSyncHost::recordBuilt(const HeadStartRunner::Built& built, const std::string& salt) {
    lastPeople = built.counts.contactsWithEvidence > 0 ? built.counts.contactsWithEvidence
                                                       : built.counts.handlesNotInContacts;
    // The rows are replaced, not merged: after this the map knows the threads of the latest build
    // alone.
    threadRows.clear();
    for (const auto& thread : built.threads)
        threadRows[keyMemo_.threadKey(salt, thread.guid)] = thread.chatRowID;
    // A build that brings no card keys leaves the earlier ones in place, and assembleDelta goes on
    // using them for its digest.
    if (built.cardKeys) cardKeys = built.cardKeys;
}

// Turns stars waiting by thread key into pins by chat row, through the `threadRows` of the last
// build. The caller holds the host lock and passes the returned pins to onPinsChanged once it has
// let go.
ThreadPins MacSyncHost::applyPendingPinStars() {
    ThreadPins pins = pinStore_.load();
    for (auto it = pendingPinStars.begin(); it != pendingPinStars.end();) {
        auto row = threadRows.find(it->first);
        if (row == threadRows.end()) {
            ++it;  // its thread has not been read yet
            continue;
        }
        if (it->second.starred)
            pins.insert(row->second);
        else
            pins.erase(row->second);
        // erase already returns the next entry, so the loop steps forward itself only for stars it
        // keeps.
        it = pendingPinStars.erase(it);
    }
    try {
        pinStore_.save(pins);
    } catch (const std::exception&) {
        // The pins file is best effort; the next build tries again only for stars still pending.
    }
    return pins;
}

// Call it without the host lock, which it takes itself after the long read. With `problems` true a
// failed read is recorded for the status and thrown as SyncHostCantRead; with it false, as in the
// warm-up, the original exception passes through and the recorded state is left alone.
HeadStartRunner::Built MacSyncHost::buildAndRecord(const SyncSecrets& secrets,
                                                   const std::optional<HighWater>& since, Date now,
                                                   bool problems,
                                                   std::unique_ptr<BookFactsGathering>* bookFacts) {
    HeadStartRunner runner = syncRunner(secrets);
    ThreadPins pins = pinStore_.load();
    // A build copies what the book facts read: when they are due, they are read from its copies
    // rather than from copies of their own.
    if (bookFacts && access() == FullDiskAccess::State::granted && book_.due(now, runner.sources))
        *bookFacts = std::make_unique<BookFactsGathering>(runner.sources);
    // Borrowed only: the caller's unique_ptr owns the gathering, which must outlive the build
    // because its facts are taken afterwards. It is null when no facts were asked for or none are
    // due.
    ReadCompanion* companion = bookFacts ? bookFacts->get() : nullptr;
    std::optional<HeadStartRunner::Built> built;
    try {
        built = runner.build(since, now, pins, readCache_.get(), &keyMemo_, companion);
    } catch (const std::exception& error) {
        if (!problems) throw;
        SyncReadProblem problem = readProblem(error);
        std::optional<std::string> words = MacReadFailureWords::of(error, workRoot_);
        bool changed = false;
        {
            IoMutexLock guard(lock_);
            // Until a read has reached this phone, nothing read before is kept there.
            if (words && loadMarks(secrets).order.empty())
                words = MacReadFailureWords::withoutKeptRead(*words);
            // Compared before the old values are overwritten, so a phone that asks again and meets
            // the same failure does not fire the status callback each time.
            changed = lastCantRead != problem || lastCantReadWords != words;
            lastCantRead = problem;
            lastCantReadWords = std::move(words);
            lastUnreadableDatabase = MacReadFailureWords::unreadableDatabase(error);
        }
        if (changed) notifyStatus();
        throw SyncHostCantRead(problem);
    }
    bool cleared = false;
    std::optional<ThreadPins> applied;
    {
        IoMutexLock guard(lock_);
        // A build that does not report failures does not clear one either, even though its own
        // read went well.
        if (problems) {
            cleared = lastCantRead.has_value();
            lastCantRead.reset();
            lastCantReadWords.reset();
            lastUnreadableDatabase.reset();
        }
        // This must come before the stars: it fills `threadRows`, so a star that waited for its
        // thread is applied by the very build that first reads it.
        recordBuilt(*built, secrets.handleSalt);
        if (!pendingPinStars.empty()) applied = applyPendingPinStars();
    }
    if (cleared) notifyStatus();
    if (applied && onPinsChanged) onPinsChanged(*applied);
    return std::move(*built);
}

SyncDelta MacSyncHost::delta(const SyncHello& hello, Date now) {
    // The phone waits for this answer: its reads of the sources go before the background ones.
    CopyTurn::FirstInLine firstInLine;
    const std::optional<SyncSecrets> secrets = sessionSecrets();
    const SyncWants& wants = hello.wants;

    std::optional<HighWater> since;
    {
        IoMutexLock guard(lock_);
        // Each hello starts a new round. macChangesAnswered adds to the last-changes record only
        // if a push has landed since this reset; otherwise it begins a fresh record.
        pushLandedAt.reset();
        MacSyncMarks marks = loadMarks(*secrets);
        if (hello.macMark && !marks.marks.empty()) {
            // A mark no longer in the list counts as no mark: `since` stays empty and a rows build
            // reads without a starting position.
            if (auto it = marks.marks.find(*hello.macMark); it != marks.marks.end()) since = it->second;
        }
    }

    bool threadsOnly = false;
    bool readWanted = false;
    std::optional<HeadStartRunner::Built> built;
    std::unique_ptr<BookFactsGathering> bookFacts;
    const bool wantsBookCounts = wants.rows && wants.push;
    if (wants.rows || wants.threads) {
        // `from` is only where the build starts reading. `since` keeps what the phone's own mark
        // gave, because assembleDelta judges by it whether the delta is full.
        std::optional<HighWater> from = since;
        if (!wants.rows && !from) {
            // A share sheet keeps no mark of its own: read from the newest mark issued.
            IoMutexLock guard(lock_);
            MacSyncMarks marks = loadMarks(*secrets);
            if (!marks.order.empty()) {
                if (auto it = marks.marks.find(marks.order.back()); it != marks.marks.end())
                    from = it->second;
            }
        }
        const bool missing = access() == FullDiskAccess::State::missing;
        // Missing access ends the answer here unless the hook allows one without signals. In that
        // case the code goes on with `built` empty.
        if (missing && !(answersWithoutSignals && answersWithoutSignals())) {
            bool changed = false;
            {
                IoMutexLock guard(lock_);
                changed = lastCantRead != SyncReadProblem::fullDiskAccess;
                lastCantRead = SyncReadProblem::fullDiskAccess;
                lastCantReadWords.reset();
                lastUnreadableDatabase.reset();
            }
            if (changed) notifyStatus();
            throw SyncHostCantRead(SyncReadProblem::fullDiskAccess);
        }
        threadsOnly = !wants.rows;
        // Set even if missing access means no build follows, so that assembleDelta can tell a read
        // that was skipped from one nobody asked for.
        readWanted = true;
        if (missing) {
            // Here the missing access is accepted, so a read problem recorded earlier no longer
            // holds and is taken off the status.
            bool cleared = false;
            {
                IoMutexLock guard(lock_);
                cleared = lastCantRead.has_value();
                lastCantRead.reset();
                lastCantReadWords.reset();
                lastUnreadableDatabase.reset();
            }
            if (cleared) notifyStatus();
        } else {
            built = buildAndRecord(*secrets, from, now, true, wantsBookCounts ? &bookFacts : nullptr);
        }
    }

    std::pair<SyncDelta, bool> assembled;
    {
        IoMutexLock guard(lock_);
        // Marks and mirror are loaded again under this lock, so whatever changed while the build
        // ran unlocked is in the answer.
        assembled =
            assembleDelta(*secrets, built ? &*built : nullptr, hello, threadsOnly, readWanted, since, now);
    }
    SyncDelta& answer = assembled.first;
    if (assembled.second) notifyStatus();

    if (wants.rows) {
        if (wants.push) {
            bool switched = false;
            std::optional<LinkedInSwitchStamp> stamp;
            try {
                // The phone's switch is offered first and the stamp read after it, so the answer
                // carries the stamp as it stands once the offer is settled.
                switched = linkedInSwitch.adopt && linkedInSwitch.adopt(hello.linkedInSwitch);
                if (linkedInSwitch.stamp) stamp = linkedInSwitch.stamp();
            } catch (const std::exception&) {
                // The switch is an optional part: a failing one is left out.
            }
            if (switched && onLinkedInSwitchChanged) onLinkedInSwitchChanged();
            answer.linkedInSwitch = stamp;
        }
        answer.linkedIn = linkedInDelta(hello);
        if (wants.push) {
            try {
                // Passing the session's secrets keeps bookCounts from looking up the current ones,
                // and the gathered facts spare it a read of its own. A failure costs the counts,
                // not the delta.
                answer.bookCounts = bookCounts(now, false, bookFacts.get(), &secrets);
            } catch (const std::exception&) {
                answer.bookCounts.reset();
            }
            if (hello.v >= 4 && hello.reconnect == true) answer.reconnect = reconnectPart(*secrets, now);
        }
    }
    return std::move(answer);
}

// The caller holds the host lock. The second value of the pair says whether the mirror was changed
// and kept, which the caller reports once the lock is released.
std::pair<SyncDelta, bool> MacSyncHost::assembleDelta(const SyncSecrets& secrets,
                                                      const HeadStartRunner::Built* built,
                                                      const SyncHello& hello, bool threadsOnly,
                                                      bool readWanted, const std::optional<HighWater>& since,
                                                      Date now) {
    const SyncWants& wants = hello.wants;
    MacSyncMarks marks = loadMarks(secrets);
    std::optional<HeadStartBundle> bundle;
    if (built) bundle = built->body;

    // Without a newly issued mark the phone gets its own one back, so its position does not move.
    // That covers a threads-only hello too, whose build leaves out rows that a later hello must
    // still receive.
    std::string macMark = hello.macMark.value_or("");
    if (threadsOnly) {
        if (bundle) bundle->rows.clear();
    } else if (built) {
        macMark = marks.issue(built->nextMark);
        // Saved before the answer leaves, since `acknowledged` loads the marks again and ignores
        // an id it does not find there.
        saveMarks(marks);
    }

    auto stored = loadMirror(secrets);
    // A mirror made here only fills in the answer and is not saved; applyPush creates its own when
    // a push finds none stored.
    SyncMirror mirror = stored ? *stored : SyncMirror(SyncPAKE::randomHex(16));
    bool statusChanged = false;
    if (stored) {
        // Older phones are also heard when macHears says no: up to version 2 while anything waits,
        // up to version 3 while Mac edits are queued. A version 3 hello with two items waiting but
        // no Mac edits therefore rests on macHears alone.
        const bool hear = mirror.macHears(hello) || (hello.v <= 2 && mirror.macWaiting() > 0) ||
                          (hello.v <= 3 && mirror.macEdits && !mirror.macEdits->empty());
        if (hear) {
            mirror.macHeard(hello);
            // The answer goes out either way; the status changes only with what was kept.
            if (saveMirror(mirror, secrets)) {
                ++syncRevision;
                statusChanged = true;
            }
        }
    }

    std::optional<SyncMacChanges> macChanges;
    // Read after the hello was heard, so it reflects what that did to the mirror.
    if (hello.v >= 3 && wants.rows && wants.push) macChanges = mirror.macChanges();

    std::optional<std::string> digest;
    if (cardKeys) digest = SyncContactKeys::digest(*cardKeys);
    // With no usable mark, a rows hello that got its build is full, and so is one that wanted no
    // read at all. A read that was wanted but skipped for missing access is not full, and neither
    // is a threads-only answer.
    const bool full = !since && !threadsOnly && (!readWanted || built != nullptr);

    std::vector<SyncStar> stars;
    if (wants.stars) {
        for (const auto& [key, star] : mirror.stars) stars.push_back(star);
        std::sort(stars.begin(), stars.end(),
                  [](const SyncStar& a, const SyncStar& b) { return a.thread < b.thread; });
    }
    std::optional<std::vector<std::string>> contactKeys;
    // The digest goes out whenever there are keys, the keys themselves only when the phone's
    // digest differs or is absent.
    if (digest && hello.contactKeysDigest != digest) contactKeys = cardKeys;
    std::optional<SyncItems> restore;
    if (wants.restore) restore = mirror.restore();

    Date generatedAt = now;
    // The build's own time is preferred, as `now` was taken before the read; `now` remains when
    // there is no build or its date does not parse.
    if (built) {
        if (auto date = HeadStartBundle::date(built->body.generated_at)) generatedAt = *date;
    }

    SyncDelta answer(macMark, full, std::move(bundle), std::move(stars), std::move(contactKeys), digest,
                     mirror.epoch, mirror.seq, mirror.counts(), std::move(restore), generatedAt);
    answer.threadsOnly = threadsOnly;
    answer.macChanges = std::move(macChanges);
    return {std::move(answer), statusChanged};
}

// Runs without the host lock while the store works. Nothing is returned for versions below 7, for
// a switch that is off and for any failure.
std::optional<SyncLinkedInDelta> MacSyncHost::linkedInDelta(const SyncHello& hello) {
    if (hello.v < 7 || !hello.wants.rows || !hello.wants.push || !hello.linkedIn) return std::nullopt;
    std::optional<SyncLinkedInDelta> part;
    try {
        if (!linkedInIsOn || !linkedInIsOn()) return std::nullopt;
        auto store = linkedInStoreNow();
        if (!store) return std::nullopt;
        part = store->syncDelta(*hello.linkedIn);
    } catch (const std::exception&) {
        return std::nullopt;  // only the LinkedIn part is left out
    }
    // Only a hello that brought answers counts as a change and moves the revision; a plain
    // question leaves the status quiet.
    if (part && !hello.linkedIn->answers.empty()) {
        {
            IoMutexLock guard(lock_);
            ++syncRevision;
        }
        notifyStatus();
    }
    return part;
}

// The acts are copied under the lock and the book is read after it is released. If the store
// fails, the book is emptied and the waiting acts still go out.
std::optional<SyncReconnectFromMac> MacSyncHost::reconnectPart(const SyncSecrets& secrets, Date now) {
    std::vector<SyncReconnectAct> acts;
    {
        IoMutexLock guard(lock_);
        if (auto mirror = loadMirror(secrets)) acts = mirror->macReconnectWaiting();
    }
    OutreachBook book;
    if (auto store = linkedInStoreNow()) {
        try {
            book = store->outreachBook(now, Calendar::current());
        } catch (const std::exception&) {
            book = OutreachBook{};
        }
    }
    SyncReconnectFromMac part(std::move(acts), std::move(book));
    if (part.isEmpty()) return std::nullopt;
    return part;
}

}  // namespace plimsy
