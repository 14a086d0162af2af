// The pairing's secrets behind a keyring that locks: the desktop's own Secret Service (the
// private one of scripts/with-test-services) locked under a paired Mac, with the phone pulling
// over the real Wi-Fi server. A locked item is a pairing the keyring keeps: the phone hears
// "busy" and comes back, never "unknown pairing", and once unlocked the next pull syncs.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "local-sync/sync_client.h"
#include "local-sync/sync_client_failure.h"
#include "local-sync/sync_server.h"
#include "local-sync/tests/keyring_phone.h"
#include "local-sync/tests/patient_budget.h"
#include "people/base/atomic_file.h"
#include "people/base/crypto.h"
#include "people/base/secret_store.h"
#include "people/sync/sync_wire.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/placing/mac_edit_copy.h"
#include "signals/placing/mac_mirror_sink.h"
#include "signals/placing/mac_placing.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/sync_secrets_store.h"
#include "signals/tests/placing_support.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/faults/keyring_lock.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

using namespace plimsy;
namespace fs = std::filesystem;

namespace synchost_keyring_test {

const Date sampleNow = Date::since1970(978'307'200.0 + 770'472'000.0);

std::optional<std::string> secretServiceMissing() {
    if (!std::getenv("PLIMSY_SECRET_SERVICE"))
        return "PLIMSY_SECRET_SERVICE is not set: run under scripts/with-test-services";
    try {
        SecretServiceStore store;
        store.save("app.test.probe", "probe", bytesOf("probe"));
        store.remove("app.test.probe", "probe");
    } catch (const SecretStoreError& error) {
        return std::string("no Secret Service: ") + error.what();
    }
    return std::nullopt;
}

// Unlocks the service again however the test ends: the next test finds it as it was.
struct LockedWhileAlive {
    LockedWhileAlive() { faults::lockSecretService(); }
    ~LockedWhileAlive() {
        try {
            faults::unlockSecretService();
        } catch (const SecretStoreError&) {
            ADD_FAILURE() << "the Secret Service stayed locked";
        }
    }
};

TEST(KeyringLocked, SecretServiceTellsALockedItemFromNone) {
    if (auto reason = secretServiceMissing()) GTEST_SKIP() << *reason;
    const std::string service = "app.test.locked." + newUuidString();
    SecretServiceStore store;
    store.save(service, "held", bytesOf("kept"));
    {
        LockedWhileAlive locked;
        // Read without a prompt: the item is there and says so; one that never was still is none.
        EXPECT_THROW(store.load(service, "held"), SecretStoreLockedError);
        EXPECT_EQ(store.load(service, "never"), std::nullopt);
    }
    EXPECT_EQ(store.load(service, "held"), bytesOf("kept"));
    EXPECT_TRUE(store.remove(service, "held"));
}

TEST(KeyringLocked, AWriteToTheLockedSecretServiceIsRefusedWhenNotUnlocked) {
    if (auto reason = secretServiceMissing()) GTEST_SKIP() << *reason;
    const std::string service = "app.test.locked." + newUuidString();
    SecretServiceStore store;
    {
        LockedWhileAlive locked;
        // The service's prompt cannot be shown here: as a user who dismissed it (the waits of a
        // prompt on the screen are keyring_waits_test's).
        EXPECT_THROW(store.save(service, "new", bytesOf("x")), SecretStoreLockedError);
        // A quit's refusal ends later calls before they start.
        store.refuseWaits();
        EXPECT_THROW(store.save(service, "new", bytesOf("x")), SecretStoreLockedError);
        EXPECT_THROW(store.load(service, "new"), SecretStoreError);
    }
    EXPECT_EQ(SecretServiceStore().load(service, "new"), std::nullopt);
}

class Sessions {
public:
    void take(const SyncServer::Event& event) {
        std::lock_guard guard(lock_);
        if (event.kind() == SyncServer::Event::Kind::listening) port_ = event.port();
        changed_.notify_all();
    }
    std::uint16_t port() {
        std::unique_lock lock(lock_);
        changed_.wait_for(lock, plimsy::testing::waitDeadline(), [&] { return port_ != 0; });
        return port_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::uint16_t port_ = 0;
};

// A host over the tiny sample, its secrets in `keychain`, behind the real Wi-Fi server on the
// loopback, paired with the phone by code.
struct PairedServer {
    plimsy::testing::ScratchDir dir;
    std::shared_ptr<MacSyncHost> host;
    Sessions sessions;
    std::unique_ptr<SyncServer> server;
    std::optional<SyncClient::Route> route;
    SyncSecrets secrets;
    plimsy::testing::KeyringPhone phone;

    explicit PairedServer(std::shared_ptr<SyncSecretsStore> keychain) {
        generateSampleSource(dir / "src", SampleSourceOptions::tiny());
        host = std::make_shared<MacSyncHost>(
            dir / "state", std::move(keychain), [&] { return MacSources::locate(dir / "src"); }, dir / "work",
            ThreadPinStore(dir / "state" / "thread-pins.json"), [] { return sampleNow; },
            [] { return FullDiskAccess::State::granted; });
        server = std::make_unique<SyncServer>("Test Mac", host, std::uint16_t{0});
        server->setOnEvent([&](const SyncServer::Event& event) { sessions.take(event); });
        server->start();
        route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(sessions.port()));
        EXPECT_TRUE(route);
        if (!route) return;
        EXPECT_TRUE(host->setCode("ABCD-2345"));
        secrets =
            SyncClient::pair("ABCD2345", *route, plimsy::testing::patientBudget(SyncClient::Budget::pairing));
    }
    ~PairedServer() { server->stop(); }
    // "synced", or what the phone was refused with.
    std::string pull() { return plimsy::testing::pullHeard(secrets, phone, *route); }
};

// What the phone hears from the real server, and the window's status beside it.
struct Pulled {
    std::string refusal = "synced";  // or the refusal's text
    bool paired = false;
    bool keyringLocked = false;
};

TEST(KeyringLocked, ALockedKeyringTurnsThePhoneAwayAsBusyAndTheNextPullAfterTheUnlockSyncs) {
    if (auto reason = secretServiceMissing()) GTEST_SKIP() << *reason;
    auto keychain = std::make_shared<SyncKeychain>(std::make_shared<SecretServiceStore>());
    keychain->clear();
    PairedServer paired(keychain);
    ASSERT_TRUE(paired.route);
    auto pull = [&]() -> Pulled {
        Pulled pulled;
        pulled.refusal = paired.pull();
        const MacSyncStatus status = paired.host->status();
        pulled.paired = status.paired;
        pulled.keyringLocked = status.keyringLocked;
        return pulled;
    };

    // Stored and open: synced.
    Pulled open = pull();
    EXPECT_EQ(open.refusal, "synced");
    EXPECT_TRUE(open.paired);
    EXPECT_FALSE(open.keyringLocked);
    {
        // Stored, locked: the phone is told to come back, and the Mac stays paired.
        LockedWhileAlive locked;
        Pulled refused = pull();
        EXPECT_EQ(refused.refusal, "busy");
        EXPECT_TRUE(refused.paired);
        EXPECT_TRUE(refused.keyringLocked);
        EXPECT_TRUE(paired.host->shouldListen());
    }
    // Unlocked again: the very next pull syncs, with no restart.
    Pulled again = pull();
    EXPECT_EQ(again.refusal, "synced");
    EXPECT_FALSE(again.keyringLocked);

    // None stored, locked: unknown, as an unpaired Mac's answer is.
    paired.host->unpair();
    SecretServiceStore().remove(SyncKeychain::service, SyncKeychain::account);
    {
        LockedWhileAlive locked;
        Pulled gone = pull();
        EXPECT_EQ(gone.refusal, "unknownPairing");
        EXPECT_FALSE(gone.paired);
        EXPECT_FALSE(gone.keyringLocked);
    }
}

// A keyring that counts the reads of its items.
struct CountingKeyring : faults::LockableKeyring {
    std::atomic<int> reads{0};
    std::optional<Bytes> load(std::string_view service, std::string_view account) override {
        ++reads;
        return faults::LockableKeyring::load(service, account);
    }
};

// One pull is one need of the secrets: its open reads them, and its hello, push and
// acknowledgement go on with what the open read, so a slow or prompting keyring is met once a
// pull. An unpair between two pulls is met by the next open.
TEST(KeyringLocked, APullReadsTheKeyringOnce) {
    auto keyring = std::make_shared<CountingKeyring>();
    PairedServer paired(std::make_shared<SyncKeychain>(keyring));
    ASSERT_TRUE(paired.route);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        keyring->reads = 0;
        EXPECT_EQ(paired.pull(), "synced");
        EXPECT_EQ(keyring->reads.load(), 1);
    }
    // Unpaired between pulls: the next pull's one read finds none.
    paired.host->unpair();
    keyring->reads = 0;
    EXPECT_EQ(paired.pull(), "unknownPairing");
    EXPECT_EQ(keyring->reads.load(), 1);
}

// Placing and label edits from this Mac over the host's pairing, as a run started on a keyring
// without its answer finds it: a pairing the keyring keeps (locked, not answering, refusing) says
// so in the keyring's own words, and only no pairing says placing isn't on yet.
TEST(KeyringLocked, PlacingOverAPairingTheKeyringKeepsSaysWhatTheKeyringAnswered) {
    enum class Keyring { open, locked, notAnswering, refusing };
    const std::string refusal = "No such interface \u201corg.freedesktop.Secret.Service\u201d";
    const std::string refused = std::string(MacSyncCopy::keyringRefused) + ": " + refusal;
    struct Case {
        const char* name;
        bool paired;
        Keyring keyring;
        MacPlacingAvailability availability;
        std::string toast;
        std::string detail;
    };
    const std::string notYet = MacPeopleCopy::notYetTitle;
    const Case cases[] = {
        {"paired, locked", true, Keyring::locked, MacPlacingAvailability::keyringLocked,
         MacSyncCopy::keyringLocked, MacPeopleCopy::keyringLockedBody},
        {"paired, not answering", true, Keyring::notAnswering, MacPlacingAvailability::keyringLocked,
         MacSyncCopy::keyringNotAnswering, MacPeopleCopy::keyringNoAnswerBody},
        {"paired, refusing", true, Keyring::refusing, MacPlacingAvailability::keyringLocked, refused,
         MacPeopleCopy::keyringNoAnswerBody},
        {"paired, open (no phone sync yet)", true, Keyring::open, MacPlacingAvailability::notPaired, notYet,
         MacPeopleCopy::notYetBody},
        {"never paired, locked", false, Keyring::locked, MacPlacingAvailability::notPaired, notYet,
         MacPeopleCopy::notYetBody},
        {"never paired, not answering", false, Keyring::notAnswering, MacPlacingAvailability::notPaired,
         notYet, MacPeopleCopy::notYetBody},
        {"never paired, open", false, Keyring::open, MacPlacingAvailability::notPaired, notYet,
         MacPeopleCopy::notYetBody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plimsy::testing::ScratchDir dir;
        auto keyring = std::make_shared<faults::LockableKeyring>();
        auto keychain = std::make_shared<SyncKeychain>(keyring);
        auto makeHost = [&] {
            return std::make_shared<MacSyncHost>(
                dir / "state", keychain, [&] { return MacSources::locate(dir / "src"); }, dir / "work",
                ThreadPinStore(dir / "state" / "thread-pins.json"), [] { return sampleNow; },
                [] { return FullDiskAccess::State::granted; });
        };
        if (c.paired) makeHost()->completePairing(sampleNow, 7);
        keyring->lock(c.keyring == Keyring::locked);
        keyring->stopAnswering(c.keyring == Keyring::notAnswering);
        if (c.keyring == Keyring::refusing) keyring->refuseLookups(refusal);
        // A fresh start over the keyring as it is.
        auto sink = std::make_shared<MacMirrorSink>(makeHost());
        EXPECT_EQ(sink->availability(), c.availability);
        const std::vector<MacPersonRow> rows = {placing_support::placingRow("a", "Ann Lee")};
        MacPlacing placing(rows, sink, placing_support::placingClock);
        placing.setLabelSink(sink);
        placing.tapPlace("a");
        ASSERT_TRUE(placing.toast());
        EXPECT_EQ(placing.toast()->text, c.toast);
        EXPECT_EQ(placing.toast()->detail.value_or(""), c.detail);
        // A label edit says the same of the keyring; with no pairing, its own note.
        placing.toggleTag("a", "Work");
        ASSERT_TRUE(placing.toast());
        if (c.availability == MacPlacingAvailability::keyringLocked) {
            EXPECT_EQ(sink->editing(), MacPlacingAvailability::keyringLocked);
            EXPECT_EQ(placing.toast()->text, c.toast);
        } else {
            EXPECT_EQ(placing.toast()->text, MacEditCopy::notPairedYet);
        }
        EXPECT_EQ(keyring->waits(), 0u);  // nothing asked the user to unlock
        if (c.keyring == Keyring::open) continue;
        // Answering again: the next read of the status finds the pairing, and placing is no longer
        // said to wait for the keyring.
        keyring->lock(false);
        keyring->stopAnswering(false);
        keyring->refuseLookups(std::nullopt);
        sink->host()->status();
        EXPECT_NE(sink->availability(), MacPlacingAvailability::keyringLocked);
        EXPECT_NE(sink->editing(), MacPlacingAvailability::keyringLocked);
    }
}

// Each of the host's stores that can say "nothing", absent, refused and damaged: what the phone
// hears at its next push, whether the server listens and what the window's status says. Only
// "absent" is "nothing here": a keyring that is locked, does not answer or refuses keeps the
// pairing there (its mirror in the state folder says so), each said in its own words; a damaged
// item is said as damaged, and a mirror that will not open is kept aside and said.
TEST(KeyringLocked, EachStoreTellsAbsentFromRefusedAndDamaged) {
    enum class Store { keyring, mirror };
    enum class Fault { absent, deleted, refused, notAnswering, refusing, damaged };
    struct Case {
        Store store;
        Fault fault;
        const char* phoneHears;  // the push's refusal, or "taken"
        bool paired;
        bool keyringLocked;
        bool mirrorSetAside;
        bool listens;
        std::string keyringWords;
    };
    const std::string refusal = "The name org.freedesktop.secrets was not provided by any .service files";
    const Case cases[] = {
        {Store::keyring, Fault::absent, "unknownPairing", false, false, false, false, ""},
        // The item went while this Mac was paired: the phone hears it, and may pair again.
        {Store::keyring, Fault::deleted, "unknownPairing", false, false, false, true, ""},
        {Store::keyring, Fault::refused, "busy", true, true, false, true, MacSyncCopy::keyringLocked},
        {Store::keyring, Fault::notAnswering, "busy", true, true, false, true,
         MacSyncCopy::keyringNotAnswering},
        {Store::keyring, Fault::refusing, "busy", true, true, false, true,
         std::string(MacSyncCopy::keyringRefused) + ": " + refusal},
        // Not the item's form: no secrets can be read from it, now or later; the phone pairs again.
        {Store::keyring, Fault::damaged, "unknownPairing", false, false, false, true,
         MacSyncCopy::keyringDamaged},
        {Store::mirror, Fault::absent, "taken", true, false, false, true, ""},
        // A folder in the file's place, as a file this user may not read is for a reader; the
        // old one is kept aside under its own name, and the window says so.
        {Store::mirror, Fault::refused, "taken", true, false, true, true, ""},
        {Store::mirror, Fault::damaged, "taken", true, false, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.store)) + "/" +
                     std::to_string(static_cast<int>(c.fault)));
        plimsy::testing::ScratchDir dir;
        auto keyring = std::make_shared<faults::LockableKeyring>();
        auto keychain = std::make_shared<SyncKeychain>(keyring);
        auto makeHost = [&] {
            return std::make_unique<MacSyncHost>(
                dir / "state", keychain, [&] { return MacSources::locate(dir / "src"); }, dir / "work",
                ThreadPinStore(dir / "state" / "thread-pins.json"), [] { return sampleNow; },
                [] { return FullDiskAccess::State::granted; });
        };
        if (!(c.store == Store::keyring && c.fault == Fault::absent))
            makeHost()->completePairing(sampleNow, 7);
        const fs::path mirror = dir / "state" / MacSyncHost::mirrorFile;
        if (c.store == Store::keyring && c.fault == Fault::deleted)
            keyring->remove(SyncKeychain::service, SyncKeychain::account);
        if (c.store == Store::keyring && c.fault == Fault::refused) keyring->lock(true);
        if (c.store == Store::keyring && c.fault == Fault::notAnswering) keyring->stopAnswering(true);
        if (c.store == Store::keyring && c.fault == Fault::refusing) keyring->refuseLookups(refusal);
        if (c.store == Store::keyring && c.fault == Fault::damaged)
            keyring->save(SyncKeychain::service, SyncKeychain::account, bytesOf("{\"handleSalt\":"));
        if (c.store == Store::mirror && c.fault != Fault::refused) fs::remove(mirror);
        if (c.store == Store::mirror && c.fault == Fault::refused) {
            fs::remove(mirror);
            fs::create_directory(mirror);
        }
        if (c.store == Store::mirror && c.fault == Fault::damaged)
            writeFileAtomically(mirror, std::string(64, 'x'));

        // A fresh start over the stores as they are.
        auto host = makeHost();
        EXPECT_EQ(host->shouldListen(), c.listens);
        std::string heard = "taken";
        try {
            host->applyPush(SyncPush("e", 1, {}, {}, {}), sampleNow);
        } catch (const SyncProtocolError& error) {
            heard = error.refusal() ? error.refusal()->text() : error.what();
        }
        EXPECT_EQ(heard, c.phoneHears);
        const MacSyncStatus status = host->status();
        EXPECT_EQ(status.paired, c.paired);
        EXPECT_EQ(status.keyringLocked, c.keyringLocked);
        EXPECT_EQ(status.mirrorSetAside.has_value(), c.mirrorSetAside);
        EXPECT_EQ(MacSyncCopy::keyringLine(status), c.keyringWords);
        if (c.keyringLocked)
            EXPECT_EQ(MacSyncMenuLines::first(status, sampleNow, "UTC"), c.keyringWords) << "the menu's line";
    }
}

// The LinkedIn store beside them, as the sync host reads it for the phone: only a store with no
// file answers "nothing"; one it cannot open or that is not its database throws, naming the file.
TEST(KeyringLocked, TheLinkedInStoreTellsAbsentFromRefusedAndDamaged) {
    enum class Fault { absent, refused, damaged };
    for (Fault fault : {Fault::absent, Fault::refused, Fault::damaged}) {
        SCOPED_TRACE(static_cast<int>(fault));
        plimsy::testing::ScratchDir dir;
        fs::create_directories(dir / "state");
        LinkedInMacStore probe(dir / "state");
        if (fault == Fault::refused) fs::create_directory(probe.url());
        if (fault == Fault::damaged) writeFileAtomically(probe.url(), std::string(4096, 'x'));
        LinkedInMacStore store(dir / "state");
        if (fault == Fault::absent) {
            EXPECT_TRUE(store.records().empty());
            continue;
        }
        try {
            store.records();
            ADD_FAILURE() << "read as nothing";
        } catch (const LinkedInStoreError& error) {
            EXPECT_EQ(error.file(), store.url());
        }
    }
}

}  // namespace synchost_keyring_test
