/*
 * Checks the default behaviour of the two store interfaces, using stores that implement little
 * more than what they must. The defaults either forward to a simpler overload or answer that there
 * is nothing to do. Stores are called through a base reference, as overriding one overload hides
 * its namesakes in the derived class, and a list of calls shows what was reached. The last test
 * covers the comparison of delta results.
 */
#include "people/sync/records/sync_stores.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace plimsy {
namespace sync_records_stores_test {

const Date kNow = Date::since1970(1'717'250'589);

// A host store that supplies only the operations without defaults.
class MinimalHostStore : public SyncHostStore {
public:
    // Records the calls that arrive, in order, so a default that forwards can be told from one
    // that does nothing.
    std::vector<std::string> calls;

    std::optional<std::string> pendingCode() override { return "ABCD2345"; }
    bool isLocked() override { return false; }
    std::int64_t recordWrongCode() override { return 4; }
    // Overrides the form without a version. The time goes into the result so that the caller can
    // see it was passed on unchanged.
    SyncSecrets completePairing(Date now) override {
        calls.push_back("completePairing");
        SyncSecrets secrets;
        secrets.pairedAt = now;
        return secrets;
    }
    std::optional<SyncSecrets> secrets() override { return std::nullopt; }
    SyncDelta delta(const SyncHello&, Date) override { return {}; }
    SyncAck applyPush(const SyncPush&, Date) override { return {}; }
    void acknowledged(const std::string& macMark) override { calls.push_back("acknowledged " + macMark); }
};

TEST(SyncStoresTest, HostStoreDefaults) {
    MinimalHostStore minimal;
    // The reference is needed: the override in MinimalHostStore hides the overload that takes a
    // version, so calling that one on the object itself would not compile.
    SyncHostStore& store = minimal;
    // The session's call with the phone's version reaches completePairing(now).
    EXPECT_EQ(store.completePairing(kNow, 7).pairedAt, kNow);
    EXPECT_EQ(store.completePairing(kNow, std::nullopt).pairedAt, kNow);
    // An answer to the Mac's edits is dropped; the mark is still acknowledged.
    store.macChangesAnswered(SyncMacChangesAck{3, 1, 1, 1});
    store.acknowledged("m1");
    // The two pairings and the acknowledgement are listed. The answer to the Mac's edits left no
    // entry, so its default reached none of the recording methods.
    EXPECT_EQ(minimal.calls,
              (std::vector<std::string>{"completePairing", "completePairing", "acknowledged m1"}));
}

class PhoneStoreFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A phone store that supplies only the six operations without defaults.
class MinimalPhoneStore : public SyncPhoneStore {
public:
    // Makes currentItems throw, after the call has been recorded.
    bool failItems = false;
    std::vector<std::string> calls;

    SyncPhoneLedger ledger() override { return {}; }
    void saveLedger(const SyncPhoneLedger&) override {}
    bool keepsMacSignals(const std::string&, const std::string&) override { return true; }
    SyncDeltaResult applyDelta(const SyncDelta&, const std::string&, Date) override { return {}; }
    std::optional<SyncPhoneItems> currentItems(const std::string& salt, Date now) override {
        calls.push_back("currentItems " + salt);
        if (failItems) throw PhoneStoreFailure("items");
        SyncPhoneItems items;
        // Carries the time out through a count, which shows the test that forwarding kept it:
        // 1717250589 seconds come back as that many placements.
        items.counts.placements = static_cast<std::int64_t>(now.secondsSince1970);
        return items;
    }
    std::int64_t restore(const SyncItems&, const std::string&, Date) override { return 0; }
};

TEST(SyncStoresTest, PhoneStoreDefaults) {
    MinimalPhoneStore minimal;
    SyncPhoneStore& store = minimal;

    // The default ignores the version, so an old and a new one give the same items, and each of
    // the three calls reaches the override.
    for (std::int64_t version : {1, 4, 7}) {
        auto items = store.currentItems("salt", kNow, version);
        ASSERT_TRUE(items);
        EXPECT_EQ(items->counts.placements, 1'717'250'589);
    }
    EXPECT_EQ(minimal.calls.size(), 3u);

    // Absent means that the store does not support the operation, which differs from a result with
    // zero changes.
    EXPECT_EQ(store.applyMacChanges(SyncMacChanges{}, {{"p:a|family", "d"}}, "salt", kNow), std::nullopt);
    EXPECT_EQ(store.linkedInHello(std::nullopt, "salt", kNow), std::nullopt);
    EXPECT_EQ(store.applyLinkedIn(SyncLinkedInDelta{}, SyncLinkedInLedger{}, "salt", kNow), std::nullopt);
    EXPECT_EQ(store.heldKeys(std::vector<std::string>{"k"}, "salt"), std::nullopt);
    EXPECT_EQ(store.sendsThisMonth(kNow), std::nullopt);
    EXPECT_FALSE(store.keepsReconnect());
    EXPECT_NO_THROW(store.applyReconnect(SyncReconnectFromMac{}, kNow));
    EXPECT_EQ(store.reconnectPush(kNow), std::nullopt);
    EXPECT_EQ(store.reconnectPush(kNow, "salt"), std::nullopt);
}

// The forwarding defaults pass on the errors of what they call.
class FailingReconnectStore : public MinimalPhoneStore {
public:
    // Overriding this overload hides the one that also takes a salt; the using declaration below
    // makes it visible again.
    std::optional<SyncReconnectFromPhone> reconnectPush(Date) override {
        throw PhoneStoreFailure("reconnect");
    }
    using SyncPhoneStore::reconnectPush;
};

TEST(SyncStoresTest, ForwardingDefaultsPassErrorsOn) {
    // Both failures are set up together but do not mix, since each call below forwards to a
    // different override.
    FailingReconnectStore failing;
    failing.failItems = true;
    SyncPhoneStore& store = failing;
    EXPECT_THROW(store.currentItems("salt", kNow, 7), PhoneStoreFailure);
    EXPECT_THROW(store.reconnectPush(kNow, "salt"), PhoneStoreFailure);
}

TEST(SyncStoresTest, DeltaResultComparesFieldByField) {
    SyncDeltaResult a{3, std::nullopt, 1, 2, false};
    SyncDeltaResult b = a;
    EXPECT_EQ(a, b);
    b.threads = 0;
    EXPECT_NE(a, b);  // absent is not 0
    // Starts again from an equal copy, so that the next inequality rests on needsFullRead alone
    // and not on the threads changed before.
    b = a;
    b.needsFullRead = true;
    EXPECT_NE(a, b);
}

}  // namespace sync_records_stores_test
}  // namespace plimsy
