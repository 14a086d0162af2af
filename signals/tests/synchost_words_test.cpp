/*
 * Checks the sentences a Mac shows about syncing, the onboarding state worked out from status and
 * disk access, the bookkeeping of issued marks, and the storing of secrets. The wording and
 * onboarding tests are plain calls that get the present time, and where needed the zone, as
 * arguments, so they do not depend on the machine's clock. The secrets tests put keychains over an
 * in-memory service that the test also holds, so the raw item can be inspected next to what the
 * keychain reports. checkKeychain() is shared by the in-memory test and the last one, which uses
 * the real Secret Service and is skipped where there is none.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "people/base/secret_store.h"
#include "signals/synchost/mac_sync_marks.h"
#include "signals/synchost/mac_sync_onboarding.h"
#include "signals/synchost/mac_sync_status.h"
#include "signals/synchost/pairing_record.h"
#include "signals/synchost/sync_secrets_store.h"

using namespace plimsy;

namespace synchost_words_test {

using O = MacSyncOnboarding;
using R = MacSyncFallbackReason;
using FDA = FullDiskAccess::State;

// The form depends on the distance in calendar days within the zone: the same day gives only the
// time, the day before adds the weekday, and eight days back gives month and day.
TEST(SynchostWords, LastSyncedFollowsTheGivenZone) {
    const std::string zone = "America/New_York";
    // 15:00 in New York is 19:00 UTC, so `now` falls on the 20th in both zones and only the sync
    // time can change the day.
    Date now = dateFromCivil({{2026, 3, 20}, 15, 0, 0}, zone);
    EXPECT_EQ(MacSyncCopy::lastSyncedLine(dateFromCivil({{2026, 3, 20}, 9, 5, 0}, zone), now, zone),
              "Last synced 9:05 AM");
    EXPECT_EQ(MacSyncCopy::lastSyncedLine(dateFromCivil({{2026, 3, 19}, 23, 30, 0}, zone), now, zone),
              "Last synced Thu 11:30 PM");
    EXPECT_EQ(MacSyncCopy::lastSyncedLine(dateFromCivil({{2026, 3, 12}, 8, 0, 0}, zone), now, zone),
              "Last synced Mar 12, 8:00 AM");
    // 01:00 UTC on the 20th is still the 19th in New York: yesterday there, today in UTC.
    Date late = dateFromCivil({{2026, 3, 20}, 1, 0, 0}, "UTC");
    // New York is four hours behind UTC on this day, so 01:00 becomes 9:00 PM of the evening
    // before.
    EXPECT_EQ(MacSyncCopy::lastSyncedLine(late, now, zone), "Last synced Thu 9:00 PM");
    EXPECT_EQ(MacSyncCopy::lastSyncedLine(late, now, "UTC"), "Last synced 1:00 AM");

    MacSyncStatus status;
    // The status is filled step by step, and each step changes the line: not paired, paired
    // without a sync, then the time of the sync.
    EXPECT_EQ(MacSyncMenuLines::first(status, now, zone), "Not paired with an iPhone");
    status.paired = true;
    EXPECT_EQ(MacSyncMenuLines::first(status, now, zone), "Not synced yet");
    status.lastSyncAt = dateFromCivil({{2026, 3, 20}, 9, 5, 0}, zone);
    EXPECT_EQ(MacSyncCopy::syncLine(status, now, zone), "Last synced 9:05 AM");
}

TEST(SynchostWords, MacLineAndCounts) {
    // 2, 2 and the final 1 appear as sent, used and waiting; the two zeros between them leave no
    // words. With nothing but zeros the line becomes a sentence of its own.
    EXPECT_EQ(MacSyncWhatChanged(std::nullopt, 2, 2, 0, 0, 1).macLine("en_US"),
              "From this Mac: 2 sent \u00B7 2 used \u00B7 1 waiting.");
    EXPECT_EQ(MacSyncWhatChanged(std::nullopt, 0, 0, 0, 0, 3).macLine("en_US"), "From this Mac: 3 waiting.");
    EXPECT_EQ(MacSyncWhatChanged().macLine("en_US"), "Nothing new from this Mac.");
    EXPECT_EQ(MacSyncCopy::synced(1, "en_US"), "Synced \u00B7 1 person");
    // The locale groups the digits, and only a count of 1 takes the singular. Without a count the
    // word stands alone.
    EXPECT_EQ(MacSyncCopy::synced(1284, "en_US"), "Synced \u00B7 1,284 people");
    EXPECT_EQ(MacSyncCopy::synced(std::nullopt), "Synced");
}

TEST(SynchostWords, AccessPrompt) {
    MacSyncStatus paired;
    paired.paired = true;
    EXPECT_TRUE(MacSyncCopy::showsAccessPrompt(paired, FDA::missing, false));
    // A true third argument silences the prompt even though access is missing.
    EXPECT_FALSE(MacSyncCopy::showsAccessPrompt(paired, FDA::missing, true));
    EXPECT_FALSE(MacSyncCopy::showsAccessPrompt(paired, FDA::granted, false));
    paired.cantRead = SyncReadProblem::fullDiskAccess;
    // A read that failed for lack of access outweighs a state that says granted.
    EXPECT_TRUE(MacSyncCopy::showsAccessPrompt(paired, FDA::granted, false));
}

TEST(SynchostOnboarding, Table) {
    Date now = Date::since1970(1'000'000.0);
    auto status = [](auto change) {
        MacSyncStatus s;
        change(s);
        return std::optional<MacSyncStatus>(s);
    };
    auto paired = status([](MacSyncStatus& s) { s.paired = true; });
    // Carries a read problem as well, and its case below has access missing: a finished sync must
    // win over both.
    auto synced = status([&](MacSyncStatus& s) {
        s.paired = true;
        s.lastSyncAt = now;
        s.people = 7;
        s.cantRead = SyncReadProblem::other;
    });
    auto cantReadOther = status([](MacSyncStatus& s) {
        s.paired = true;
        s.cantRead = SyncReadProblem::other;
    });
    // The wait starts at `now`, so no time has passed: the locked state must show at once and not
    // after the waiting period.
    auto lockedWaiting = status([&](MacSyncStatus& s) {
        s.locked = true;
        s.waitingForPhone = true;
        s.waitingSince = now;
    });
    // Puts the start of the wait that many seconds before `now`; a negative number puts it in the
    // future, as -5 does below.
    auto waitedFor = [&](double seconds, bool reached) {
        return status([&](MacSyncStatus& s) {
            s.waitingForPhone = true;
            s.waitingSince = now.adding(-seconds);
            s.everReached = reached;
        });
    };
    // Waiting with no start time. It is treated as a wait that has run out, not as one that has
    // just begun.
    auto noSince = status([](MacSyncStatus& s) { s.waitingForPhone = true; });
    struct Case {
        const char* name;
        std::optional<MacSyncStatus> sync;
        FDA access;
        bool declined;
        O expected;
    };
    // The rows show what wins and where the limit lies: 19.9 s still waits, 20 s does not. After
    // that, missing access is the first reason given; with access, a phone that was reached before
    // gives cantSeeThisMac and one never reached gives notOnThisWiFi. Declining access turns the
    // paired row from notReached into syncing.
    const Case cases[] = {
        {"no status", std::nullopt, FDA::missing, false, O::off()},
        {"synced despite access", synced, FDA::missing, false, O::synced(7)},
        {"paired access missing", paired, FDA::missing, false, O::notReached(R::fullDiskAccess)},
        {"paired access declined", paired, FDA::missing, true, O::syncing()},
        {"nothing to read", paired, FDA::nothingToRead, false, O::syncing()},
        {"paired cannot read", cantReadOther, FDA::granted, false, O::notReached(R::couldNotRead)},
        {"unpaired idle", std::optional<MacSyncStatus>(MacSyncStatus()), FDA::granted, false, O::off()},
        {"locked beats waiting", lockedWaiting, FDA::granted, false, O::notReached(R::locked)},
        {"waiting 19.9 s", waitedFor(19.9, false), FDA::granted, false, O::waiting()},
        {"waiting in the future", waitedFor(-5, false), FDA::granted, false, O::waiting()},
        {"waited 20 s, access", waitedFor(20, false), FDA::missing, false, O::notReached(R::fullDiskAccess)},
        {"waited 20 s, reached", waitedFor(20, true), FDA::granted, false, O::notReached(R::cantSeeThisMac)},
        {"no since, never reached", noSince, FDA::granted, false, O::notReached(R::notOnThisWiFi)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(O::make(c.sync, c.access, now, c.declined), c.expected);
    }
}

TEST(SynchostOnboarding, WordsAndSeams) {
    EXPECT_EQ(O::synced(7).word(), "synced");
    // The word holds no count, so fromSeam() supplies 1284; a synced state does not keep its own
    // number through word() and back.
    EXPECT_EQ(O::fromSeam("synced"), O::synced(1284));
    // The count is part of equality, and an unknown count is not the same as any number.
    EXPECT_NE(O::synced(std::nullopt), O::synced(1));
    EXPECT_EQ(O::notReached(R::cantSeeThisMac).word(), "notReached.cantSeeThisMac");
    EXPECT_EQ(O::fromSeam("notReached.locked"), O::notReached(R::locked));
    // Words must match exactly, including case, and a reason must follow the dot.
    for (const char* bad : {"notReached.Locked", "notReached.", "Synced", ""})
        EXPECT_EQ(O::fromSeam(bad), std::nullopt);
    // States without a count or a reason come back from their own word unchanged.
    for (auto o : {O::off(), O::waiting(), O::syncing()}) EXPECT_EQ(O::fromSeam(o.word()), o);
    EXPECT_TRUE(O::syncing().reached());
    EXPECT_TRUE(O::off().showsAirDropSteps());
    EXPECT_FALSE(O::waiting().showsAirDropSteps());
}

TEST(SynchostMarks, IssueKeepsSixUnlessAcknowledged) {
    MacSyncMarks marks("abcd1234");
    std::vector<std::string> ids;
    // Seven marks with nothing acknowledged: the seventh pushes out the first, so ids[1] to ids[6]
    // stay, oldest first.
    for (int i = 0; i < 7; ++i)
        ids.push_back(marks.issue(HighWater{"abcd1234", Date::since1970(i), i, 0, 0, 0}));
    EXPECT_EQ(marks.order, std::vector<std::string>(ids.begin() + 1, ids.end()));
    EXPECT_FALSE(marks.marks.count(ids[0]));

    MacSyncMarks unchanged = marks;
    // An id that is not among the marks changes nothing, so a stray acknowledgement cannot drop
    // marks still in use.
    marks.acknowledge("ffffffffffffffff");
    EXPECT_EQ(marks, unchanged);
    // Acknowledging drops whatever is older: of ids[1] to ids[6] the first two go, and four remain
    // with ids[3] in front.
    marks.acknowledge(ids[3]);
    EXPECT_EQ(marks.acked, ids[3]);
    EXPECT_EQ(marks.order.front(), ids[3]);
    EXPECT_EQ(marks.order.size(), 4u);
    // Four kept and five new make nine, above the usual six, because the limit may not remove the
    // acknowledged mark or those after it.
    for (int i = 0; i < 5; ++i) marks.issue(HighWater{});
    EXPECT_EQ(marks.order.size(), 9u);  // nothing pruned past the acknowledged mark

    auto decoded = MacSyncMarks::decode(marks.encode());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, marks);
    // The order is required, while a missing acknowledged id just means that none was
    // acknowledged.
    EXPECT_EQ(MacSyncMarks::decode(R"({"fingerprint":"x","marks":{}})"), std::nullopt);
    EXPECT_EQ(MacSyncMarks::decode(R"({"fingerprint":"x","marks":{},"order":[]})")->acked, std::nullopt);
}

// One fixed draw: fresh() makes new random keys on every call.
SyncSecrets sampleSecrets() {
    static const SyncSecrets sample = SyncSecrets::fresh(std::nullopt, Date::since1970(1'700'000'000.0));
    return sample;
}

// Needs a keychain that loads as empty and leaves it that way. The second save shows that a
// cleared item can be filled again.
void checkKeychain(SyncKeychain& keychain) {
    EXPECT_EQ(keychain.load(), std::nullopt);
    SyncSecrets secrets = sampleSecrets();
    keychain.save(secrets);
    EXPECT_EQ(keychain.load(), secrets);
    keychain.clear();
    EXPECT_EQ(keychain.load(), std::nullopt);
    keychain.save(secrets);
    EXPECT_EQ(keychain.load(), secrets);
    keychain.clear();
}

TEST(SynchostSecrets, StoresRoundTripAndRefuseBadItems) {
    MemorySyncSecretsStore memory;
    EXPECT_EQ(memory.load(), std::nullopt);
    memory.save(sampleSecrets());
    EXPECT_EQ(memory.load(), sampleSecrets());
    memory.clear();
    EXPECT_EQ(memory.load(), std::nullopt);

    auto items = std::make_shared<InMemorySecretStore>();
    SyncKeychain keychain(items);
    checkKeychain(keychain);
    keychain.save(sampleSecrets());
    // Service, account and label are written out, so a change to any of them fails here.
    EXPECT_EQ(items->label("app.plimsy.mac.sync", "v1"), "Plimsy for Mac sync");  // what the keyring shows

    SyncSecrets shortSalt = sampleSecrets();
    shortSalt.handleSalt.pop_back();
    // Secrets that are not valid are no secrets, but the item is not empty: it is said as damaged.
    keychain.save(shortSalt);
    EXPECT_THROW(keychain.load(), SyncSecretsDamagedError);
    // One upper-case letter in the pairing id is enough to make the whole item count as damaged.
    SyncSecrets upper = sampleSecrets();
    upper.pairingID[0] = 'A';
    keychain.save(upper);
    EXPECT_THROW(keychain.load(), SyncSecretsDamagedError);

    std::string text = SyncKeychain::encode(sampleSecrets());
    // The Unix time 1,700,000,000 less the 978,307,200 seconds up to the reference date is
    // 721,692,800: the item counts from that date.
    EXPECT_NE(text.find("\"pairedAt\":721692800"), std::string::npos);
    auto at = text.find("\"pairedAt\":");
    // Replaces only the value, up to the next comma or closing brace, so the rest stays valid and
    // the refusal can only come from a string standing where a number belongs.
    std::string asString = text.substr(0, at) + "\"pairedAt\":\"2024-11-14T22:13:20Z\"" +
                           text.substr(text.find_first_of(",}", at));
    EXPECT_EQ(SyncKeychain::decode(bytesOf(asString)), std::nullopt);
    EXPECT_EQ(SyncKeychain::decode(bytesOf(text)), sampleSecrets());
    // No bytes at all is how a blanked item looks; it decodes to nothing.
    EXPECT_EQ(SyncKeychain::decode({}), std::nullopt);
}

// A secret service that refuses to blank any item (a locked collection, a refused prompt).
class BlankingRefused : public InMemorySecretStore {
public:
    void saveLabelled(std::string_view service, std::string_view account, ByteView secret,
                      std::string_view label) override {
        // Blanking arrives as a save of an empty secret. Throwing before the base class is called
        // leaves the old item in place, and other saves go through.
        if (secret.empty()) throw SecretStoreError(-1, "the collection is locked");
        InMemorySecretStore::saveLabelled(service, account, secret, label);
    }
};

// The sync secrets and the pairing record are cleared by one rule: the item is blanked and
// kept, none is made when there is none, and a clear the service refuses is an error while the
// record still loads.
TEST(SynchostSecrets, BothItemsAreClearedByBlankingThem) {
    const PairingRecord record{std::string(64, 'a'), std::string(32, 'b')};
    // Both keychains use one service and the same account "v1"; only their service names keep the
    // two items apart.
    auto items = std::make_shared<InMemorySecretStore>();
    SyncKeychain sync(items);
    PairingKeychain pairing(items);
    sync.clear();
    pairing.clear();
    for (const char* service : {SyncKeychain::service, PairingKeychain::service})
        EXPECT_FALSE(items->load(service, "v1")) << service << ": none is made";

    sync.save(sampleSecrets());
    pairing.save(record);
    sync.clear();
    pairing.clear();
    for (const char* service : {SyncKeychain::service, PairingKeychain::service}) {
        // Tells the two cases apart: an empty optional would mean no item, an empty byte list
        // means one that was blanked.
        const std::optional<Bytes> left = items->load(service, "v1");
        ASSERT_TRUE(left) << service << ": the item stays";
        EXPECT_TRUE(left->empty()) << service;
    }
    EXPECT_FALSE(sync.load());
    EXPECT_FALSE(pairing.load());
    sync.save(sampleSecrets());
    EXPECT_EQ(sync.load(), sampleSecrets());

    auto refusing = std::make_shared<BlankingRefused>();
    SyncKeychain stuckSync(refusing);
    PairingKeychain stuckPairing(refusing);
    stuckSync.save(sampleSecrets());
    stuckPairing.save(record);
    // The two report the refusal differently: the sync keychain with its own error type, the
    // pairing keychain with the store's.
    EXPECT_THROW(stuckSync.clear(), SyncSecretsClearError);
    EXPECT_THROW(stuckPairing.clear(), SecretStoreError);
    EXPECT_EQ(stuckSync.load(), sampleSecrets());
    EXPECT_EQ(stuckPairing.load(), record);
}

// The item's text as stored by every build so far: what is written stays the same, so the
// pairings already kept read back.
TEST(SynchostSecrets, TheStoredTextStaysAsItWas) {
    // Filled by hand, not by fresh(), because the exact text can only be compared when every byte
    // is known.
    SyncSecrets secrets;
    secrets.handleSalt = std::string(64, 'a');
    // Bytes 0 to 31 are stored as Base64: the first three, 0, 1 and 2, become AAEC, and 32 bytes
    // end in one padding sign.
    for (std::uint8_t byte = 0; byte < 32; ++byte) secrets.sealKey.push_back(byte);
    secrets.pairingID = std::string(32, 'b');
    secrets.bundleNonce = std::string(32, 'c');
    secrets.pairedAt = Date::sinceReferenceDate(721692800);
    // Keys stand in alphabetical order without spaces, and the whole seconds are written with .0.
    const std::string stored = "{\"bundleNonce\":\"" + std::string(32, 'c') + "\",\"handleSalt\":\"" +
                               std::string(64, 'a') + "\",\"pairedAt\":721692800.0,\"pairingID\":\"" +
                               std::string(32, 'b') +
                               "\",\"sealKey\":\"AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=\"}";
    EXPECT_EQ(SyncKeychain::encode(secrets), stored);
    EXPECT_EQ(SyncKeychain::decode(bytesOf(stored)), secrets);
    // An item written with the seconds as a whole number reads the same.
    std::string whole = stored;
    // 11 is the length of "721692800.0", so exactly the number is replaced.
    whole.replace(whole.find("721692800.0"), 11, "721692800");
    EXPECT_EQ(SyncKeychain::decode(bytesOf(whole)), secrets);
    // Nothing at all, the wrong kind of JSON, missing fields, a field of the wrong type, and no
    // JSON: each gives nothing and none throws.
    const char* refused[] = {"", "[]", "{}", "{\"bundleNonce\":1}", "not json"};
    for (const char* text : refused)
        EXPECT_EQ(SyncKeychain::decode(bytesOf(std::string(text))), std::nullopt) << text;
}

TEST(SynchostSecrets, RealSecretService) {
    if (!std::getenv("PLIMSY_SECRET_SERVICE"))
        GTEST_SKIP() << "PLIMSY_SECRET_SERVICE is not set: run under scripts/with-test-services";
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "no session bus";
    SyncKeychain keychain(std::make_shared<SecretServiceStore>());
    try {
        // Gives checkKeychain() its empty start and shows whether the service answers. It blanks
        // whatever the item holds, so the service should be one meant for tests.
        keychain.clear();
    } catch (const std::exception& error) {
        GTEST_SKIP() << "no Secret Service: " << error.what();
    }
    // Outside the try block: once the service has answered, an error fails the test and no longer
    // skips it.
    checkKeychain(keychain);
}

}  // namespace synchost_words_test
