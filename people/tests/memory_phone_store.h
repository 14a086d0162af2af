// An in-memory phone store for the pull's tests: settable answers, a record of every call by
// name in order, and operations that can be told to fail.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "people/sync/records/sync_stores.h"

namespace plimsy::testing {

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
    std::optional<std::vector<std::string>> held;
    std::optional<SyncSends> sends;
    bool reconnectKept = false;
    std::optional<SyncReconnectFromPhone> reconnectState;
    // Names of operations that throw.
    std::set<std::string> failing;

    // What was called and seen.
    std::vector<std::string> calls;
    std::vector<SyncDelta> deltas;
    std::optional<SyncMacChanges> changesSeen;
    std::optional<std::map<std::string, std::string>> ackedSeen;
    std::optional<std::int64_t> macVersionSeen;
    int saves = 0;

    SyncPhoneLedger ledger() override {
        note("ledger");
        return stored;
    }
    void saveLedger(const SyncPhoneLedger& ledger) override {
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
        deltas.push_back(delta);
        return deltaResult;
    }
    std::optional<SyncPhoneItems> currentItems(const std::string&, Date) override {
        throw std::logic_error("the pull asks with the Mac's version");
    }
    std::optional<SyncPhoneItems> currentItems(const std::string&, Date, std::int64_t macVersion) override {
        note("currentItems");
        macVersionSeen = macVersion;
        return items;
    }
    std::int64_t restore(const SyncItems&, const std::string&, Date) override {
        note("restore");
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
    std::optional<SyncLinkedInHelloPart> linkedInHello(const std::optional<SyncLinkedInLedger>&,
                                                       const std::string&, Date) override {
        note("linkedInHello");
        return linkedInPart;
    }
    std::optional<SyncLinkedInLedger> applyLinkedIn(const SyncLinkedInDelta&,
                                                    const std::optional<SyncLinkedInLedger>&,
                                                    const std::string&, Date) override {
        note("applyLinkedIn");
        return linkedInNext;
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
    void applyReconnect(const SyncReconnectFromMac&, Date) override { note("applyReconnect"); }
    std::optional<SyncReconnectFromPhone> reconnectPush(Date) override {
        throw std::logic_error("the pull asks with the salt");
    }
    std::optional<SyncReconnectFromPhone> reconnectPush(Date, const std::string&) override {
        note("reconnectPush");
        return reconnectState;
    }

private:
    void note(const std::string& name) {
        calls.push_back(name);
        if (failing.count(name)) throw std::runtime_error(name + " failed");
    }
};

}  // namespace plimsy::testing
