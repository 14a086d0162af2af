// An in-memory phone store for the pull's tests: settable answers, a record of every call by
// name in order, and operations that can be told to fail.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "people/sync/linkedin_phone_sync.h"
#include "people/sync/records/sync_stores.h"

namespace plimsy::testing {

// Stands in for the phone's side of a sync: a test sets the answers, runs the pull, then reads
// what was called and passed in. Overrides that the pull is meant to use first go through note(),
// which logs the name and may throw, and only then touch state or return an answer. The LinkedIn
// pair has two modes: canned answers while linkedInStore is null, or the real LinkedInPhoneSync
// over that store. The two overloads the pull must not use throw std::logic_error without being
// logged. The store does not own linkedInStore, which has to outlive the calls made through it.
class MemoryPhoneStore : public SyncPhoneStore {
public:
    // Stored state and answers.
    SyncPhoneLedger stored;
    bool keepsSignals = true;
    SyncDeltaResult deltaResult;
    std::optional<SyncPhoneItems> items;
    std::int64_t restoredCount = 0;
    std::optional<SyncMacChangesAck> macAnswer;
    std::optional<SyncLinkedInHelloPart> linkedInPart;
    std::optional<SyncLinkedInLedger> linkedInNext;
    // When set, the LinkedIn part runs the phone's LinkedIn sync over this store instead of
    // the canned answers above; the phone's person ids are the smallest of their keys.
    LinkedInStoring* linkedInStore = nullptr;
    std::map<std::string, std::vector<std::string>> linkedInKeys;  // person id -> keys
    // Filled only when applyLinkedIn runs over linkedInStore; with canned answers it stays empty.
    std::optional<LinkedInPhoneSync::Landed> linkedInLanded;
    std::optional<std::vector<std::string>> held;
    std::optional<SyncSends> sends;
    bool reconnectKept = false;
    std::optional<SyncReconnectFromPhone> reconnectState;
    // Names of operations that throw.
    std::set<std::string> failing;

    // What was called and seen.
    std::vector<std::string> calls;
    // Keeps each delta in order, whereas the optionals below hold just the latest call's values.
    std::vector<SyncDelta> deltas;
    std::optional<SyncMacChanges> changesSeen;
    // Empty means applyMacChanges never got past note(), which differs from having been called
    // with an empty map.
    std::optional<std::map<std::string, std::string>> ackedSeen;
    std::optional<std::int64_t> macVersionSeen;
    // Counts completed saves: a saveLedger told to fail appears in calls but not here.
    int saves = 0;

    SyncPhoneLedger ledger() override {
        note("ledger");
        return stored;
    }
    void saveLedger(const SyncPhoneLedger& ledger) override {
        // Comes before the assignment, so a failing save leaves the earlier ledger in place, and
        // the next ledger() call returns that one.
        note("saveLedger");
        stored = ledger;
        ++saves;
    }
    bool keepsMacSignals(const std::string&, const std::string&) override {
        note("keepsMacSignals");
        return keepsSignals;
    }
    SyncDeltaResult applyDelta(const SyncDelta& delta, const std::string&, Date) override {
        note("applyDelta");
        // The delta is recorded, not carried out; the result is whatever the test put in
        // deltaResult, so it need not agree with the delta.
        deltas.push_back(delta);
        return deltaResult;
    }
    std::optional<SyncPhoneItems> currentItems(const std::string&, Date) override {
        // Reaching this overload is a mistake in the caller, so it fails loudly instead of
        // returning an answer made without the version.
        throw std::logic_error("the pull asks with the Mac's version");
    }
    std::optional<SyncPhoneItems> currentItems(const std::string&, Date, std::int64_t macVersion) override {
        note("currentItems");
        macVersionSeen = macVersion;
        return items;
    }
    std::int64_t restore(const SyncItems&, const std::string&, Date) override {
        note("restore");
        // The items are ignored; the count is the one the test chose, not the number passed in.
        return restoredCount;
    }
    std::optional<SyncMacChangesAck> applyMacChanges(const SyncMacChanges& changes,
                                                     const std::map<std::string, std::string>& acked,
                                                     const std::string&, Date) override {
        note("applyMacChanges");
        changesSeen = changes;
        ackedSeen = acked;
        return macAnswer;
    }
    std::optional<SyncLinkedInHelloPart> linkedInHello(const std::optional<SyncLinkedInLedger>& ledger,
                                                       const std::string&, Date now) override {
        note("linkedInHello");
        // The canned part ignores the ledger passed in.
        if (!linkedInStore) return linkedInPart;
        auto made = LinkedInPhoneSync::hello(*linkedInStore, ledger, now,
                                             [this](const std::vector<std::string>& ids) {
                                                 // Ids without keys are left out of the map, not
                                                 // given an empty list.
                                                 std::map<std::string, std::vector<std::string>> out;
                                                 for (const std::string& id : ids)
                                                     if (linkedInKeys.count(id))
                                                         out[id] = linkedInKeys.at(id);
                                                 return out;
                                             });
        return SyncLinkedInHelloPart{std::move(made.hello), std::move(made.ledger)};
    }
    std::optional<SyncLinkedInLedger> applyLinkedIn(const SyncLinkedInDelta& delta,
                                                    const std::optional<SyncLinkedInLedger>& ledger,
                                                    const std::string&, Date) override {
        note("applyLinkedIn");
        if (!linkedInStore) return linkedInNext;
        // Works on the caller's store directly, so a test can inspect linkedInStore afterwards to
        // see what the delta changed.
        auto applied = LinkedInPhoneSync::applyResolvingOne(
            delta, *linkedInStore, ledger,
            [this](const std::vector<std::string>& keys) -> std::optional<std::string> {
                // std::map walks ids in ascending order, so the smallest id holding any of the
                // keys wins, whatever order the keys came in. With "p1" holding "k2" and "p2"
                // holding "k1", asking for {"k1", "k2"} gives "p1". Here held is the person's key
                // list, not the member of that name.
                for (const auto& [id, held] : linkedInKeys)
                    for (const std::string& key : keys)
                        if (std::find(held.begin(), held.end(), key) != held.end()) return id;
                return std::nullopt;
            });
        // Kept aside because the return value carries only the ledger.
        linkedInLanded = applied.landed;
        return applied.ledger;
    }
    std::optional<std::vector<std::string>> heldKeys(const std::optional<std::vector<std::string>>&,
                                                     const std::string&) override {
        note("heldKeys");
        return held;
    }
    std::optional<SyncSends> sendsThisMonth(Date) override {
        note("sendsThisMonth");
        return sends;
    }
    bool keepsReconnect() override {
        note("keepsReconnect");
        return reconnectKept;
    }
    // Leaves just its name in calls; the state passed in is not stored.
    void applyReconnect(const SyncReconnectFromMac&, Date) override { note("applyReconnect"); }
    std::optional<SyncReconnectFromPhone> reconnectPush(Date) override {
        // As with currentItems, the shorter overload must not be reached.
        throw std::logic_error("the pull asks with the salt");
    }
    std::optional<SyncReconnectFromPhone> reconnectPush(Date, const std::string&) override {
        note("reconnectPush");
        return reconnectState;
    }

private:
    // Each name has to match the string a test puts in failing exactly; a misspelt entry makes
    // nothing fail.
    void note(const std::string& name) {
        // Logged before the throw, so a failed operation still shows in calls at its place in the
        // order.
        calls.push_back(name);
        if (failing.count(name)) throw std::runtime_error(name + " failed");
    }
};

}  // namespace plimsy::testing
