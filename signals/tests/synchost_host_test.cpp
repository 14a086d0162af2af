/*
 * Tests MacSyncHost's handling of pairing codes, pairing, the sealed mirror file, edits made on
 * the Mac, its status, and the sorting of read errors. Most tests build a HostFixture, whose
 * scratch folder, secrets store and settable clock are shared by its host and by any further host
 * from make(), so a second host stands for a restart. Tests move time by assigning the fixture's
 * clock and cause write failures by putting a folder where a file belongs, or a file where a
 * folder belongs. Calls that load or save marks, mirror or last changes, and placing edits, run
 * under the host's lock; whole operations such as pairing, unpairing, flushing and status are
 * called without it. The last three tests need no host and check how errors are classed and
 * worded.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "people/base/atomic_file.h"
#include "people/base/crypto.h"
#include "people/handles/handle_key.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/private_folder.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/read_failure_words.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

using namespace plimsy;
namespace fs = std::filesystem;

namespace synchost_host_test {

// In seconds, the unit the tests pass to Date::adding, where 1800 is thirty minutes.
constexpr double day = 86'400.0;

// Stands for a secret service whose delete does not take.
class StuckSecretsStore : public MemorySyncSecretsStore {
public:
    // The other operations come from the in-memory store, so pairing saves its secrets normally
    // and the failure first shows when unpair tries to forget them.
    void clear() override { throw SyncSecretsClearError(); }
};

// The host's clock and callback capture this fixture's address, so a fixture must stay where it
// was built and outlive the hosts it makes. Members are destroyed in reverse order, which stops
// the host before the scratch folder under it goes away.
struct HostFixture {
    plimsy::testing::ScratchDir dir;
    Date now = Date::since1970(1'800'000'000.0);
    std::shared_ptr<SyncSecretsStore> store;
    std::unique_ptr<MacSyncHost> host;
    int notified = 0;

    explicit HostFixture(
        std::shared_ptr<SyncSecretsStore> secrets = std::make_shared<MemorySyncSecretsStore>())
        : store(std::move(secrets)) {
        // Runs in the body because make() needs the folder, clock and store to be initialised
        // already.
        host = make();
    }
    // Gives a new host over the same state folder, store and clock, with nothing carried over in
    // memory. What it reports must therefore come from the files and the secrets store. Its
    // callback raises the same counter as the first host's.
    std::unique_ptr<MacSyncHost> make() {
        // The sources are empty and Full Disk Access is fixed as granted, so results don't depend
        // on the data or the permissions of the machine running the tests.
        auto made = std::make_unique<MacSyncHost>(
            dir / "state", store, [] { return MacSources{}; }, dir / "work",
            ThreadPinStore(dir / "thread-pins.json"), [this] { return now; },
            [] { return FullDiskAccess::State::granted; });
        // The callback is set after construction, so nothing the constructor does can be counted
        // here.
        made->onStatusChanged = [this] { ++notified; };
        return made;
    }
    fs::path state(const char* name) const { return dir / "state" / name; }
    // True for a folder as well as a file, so a test that puts a folder in a file's place must
    // remove it before this can tell whether the file is there.
    bool has(const char* name) const { return fs::exists(state(name)); }
};

// The six-character code is still good at exactly 1800 seconds and gone at 1801, while the
// eight-character one is still pending after ten days. Both are stored in capitals without
// separators: "abc-def" becomes "ABCDEF".
TEST(SynchostCode, ShortCodeLivesExactlyThirtyMinutesSyncCodeNeverExpires) {
    HostFixture f;
    EXPECT_FALSE(f.host->setCode("not a code"));
    EXPECT_EQ(f.host->pendingCode(), std::nullopt);

    ASSERT_TRUE(f.host->setCode("abc-def"));
    // The refused text above raised no notification, so the accepted code accounts for the single
    // one.
    EXPECT_EQ(f.notified, 1);
    Date setAt = f.now;
    // Expiry is judged against the clock when asked; moving the time is enough and no timer has to
    // fire.
    f.now = setAt.adding(1800);
    EXPECT_EQ(f.host->pendingCode(), "ABCDEF");
    EXPECT_TRUE(f.host->shouldListen());
    f.now = setAt.adding(1801);
    EXPECT_EQ(f.host->pendingCode(), std::nullopt);
    EXPECT_FALSE(f.host->status().waitingForPhone);
    EXPECT_FALSE(f.host->shouldListen());

    EXPECT_FALSE(f.host->setCode("nope"));  // a bad text leaves the pending code alone
    ASSERT_TRUE(f.host->setCode("abcd efgh"));
    f.now = f.now.adding(10 * day);
    EXPECT_EQ(f.host->pendingCode(), "ABCDEFGH");
    auto status = f.host->status();
    EXPECT_TRUE(status.waitingForPhone);
    // The waiting time starts when the second code was set, 1801 seconds after the first, and does
    // not move with the ten days that follow.
    EXPECT_EQ(status.waitingSince, setAt.adding(1801));
}

TEST(SynchostCode, FifthWrongCodeLocksUntilANewCode) {
    HostFixture f;
    ASSERT_TRUE(f.host->setCode("ABCDEFGH"));
    std::vector<std::int64_t> left;
    // Counts down from five tries: the first wrong code leaves 4 and the fifth leaves 0, which
    // locks the host and drops the pending code.
    for (int i = 0; i < 5; ++i) left.push_back(f.host->recordWrongCode());
    EXPECT_EQ(left, (std::vector<std::int64_t>{4, 3, 2, 1, 0}));
    EXPECT_TRUE(f.host->isLocked());
    EXPECT_EQ(f.host->pendingCode(), std::nullopt);
    // A sixth wrong code stays at 0 and does not go below it.
    EXPECT_EQ(f.host->recordWrongCode(), 0);
    auto status = f.host->status();
    EXPECT_TRUE(status.locked);
    EXPECT_EQ(status.triesLeft, 0);

    // The same text as before is enough to unlock: setting a code is what resets the tries, not a
    // change in its letters.
    ASSERT_TRUE(f.host->setCode("ABCDEFGH"));
    EXPECT_FALSE(f.host->isLocked());
    EXPECT_EQ(f.host->status().triesLeft, 5);
    EXPECT_EQ(f.host->pendingCode(), "ABCDEFGH");
}

TEST(SynchostCode, CancelKeepsTheWrongCountUntilTheNextCode) {
    HostFixture f;
    ASSERT_TRUE(f.host->setCode("ABCDEFGH"));
    f.host->recordWrongCode();
    f.host->recordWrongCode();
    // Cancelling must not give tries back, or cancelling between guesses would get round the
    // limit. Two of five are used, so 3 remain until setCode restores 5.
    f.host->cancelCode();
    EXPECT_EQ(f.host->pendingCode(), std::nullopt);
    EXPECT_EQ(f.host->status().triesLeft, 3);
    ASSERT_TRUE(f.host->setCode("ABCDEFGH"));
    EXPECT_EQ(f.host->status().triesLeft, 5);
}

// Pairing again while paired keeps the handle salt, epoch and marks but changes the seal key, so
// the mirror must be resealed. Pairing after an unpair starts a new epoch and leaves no marks
// behind.
TEST(SynchostPairing, RepairingKeepsTheMirrorAndMarksAfterUnpairANewOne) {
    HostFixture f;
    SyncSecrets first = f.host->completePairing(f.now, 4);
    auto mirror = f.host->mirrorSnapshot();
    ASSERT_TRUE(mirror);
    EXPECT_EQ(mirror->epoch.size(), 32u);
    EXPECT_EQ(mirror->phoneVersion, 4);
    // A first pairing writes the mirror and the reached file but no marks; the marks file appears
    // once marks are saved below.
    EXPECT_FALSE(f.has(MacSyncHost::marksFile));
    EXPECT_TRUE(f.has(MacSyncHost::reachedFile));
    {
        // The block limits how long the lock is held, releasing it before the next pairing.
        IoMutexLock guard(f.host->lock());
        MacSyncMarks marks = f.host->loadMarks(first);
        // The mark carries the fingerprint of the handle salt. Since pairing again keeps that
        // salt, the mark still belongs to the pairing afterwards.
        marks.issue(HighWater{HandleKey::fingerprint(first.handleSalt), f.now, 1, 2, 3, 4});
        f.host->saveMarks(marks);
    }
    auto sealedBefore = readFileIfPresent(f.state(MacSyncHost::mirrorFile));

    SyncSecrets second = f.host->completePairing(f.now.adding(60));
    EXPECT_EQ(second.handleSalt, first.handleSalt);
    EXPECT_NE(second.sealKey, first.sealKey);
    EXPECT_TRUE(f.has(MacSyncHost::marksFile));
    auto sealedAfter = readFileIfPresent(f.state(MacSyncHost::mirrorFile));
    EXPECT_NE(sealedAfter, sealedBefore);  // resealed under the new seal key
    auto reopened = f.make();              // a fresh host reads the file, not a cache
    auto kept = reopened->mirrorSnapshot();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->epoch, mirror->epoch);
    EXPECT_EQ(kept->phoneVersion, 4);  // no version given: the old one stays

    f.host->unpair();
    {
        IoMutexLock guard(f.host->lock());
        // Written after the unpair on purpose: unpair removes this file itself, so a leftover must
        // be put back to show that the next pairing clears it too.
        f.host->saveLastChanges(MacSyncLastChanges{f.now, 2, std::nullopt});
    }
    f.host->completePairing(f.now.adding(120), 3);
    auto fresh = f.host->mirrorSnapshot();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh->epoch, mirror->epoch);
    EXPECT_EQ(fresh->phoneVersion, 3);
    EXPECT_FALSE(f.has(MacSyncHost::marksFile));
    EXPECT_FALSE(f.has(MacSyncHost::lastChangesFile));
    EXPECT_FALSE(f.has(MacSyncHost::unpairedFile));
}

// Re-pairing brings a new seal key: the mirror and the Mac's queued edits must survive a mirror
// file that cannot be written, whether the pairing then fails or goes ahead.
TEST(SynchostPairing, RepairingWhileTheMirrorCannotBeWrittenLosesNothing) {
    HostFixture f;
    SyncSecrets first = f.host->completePairing(f.now, 4);
    std::string epoch;
    {
        IoMutexLock guard(f.host->lock());
        SyncMirror mirror = *f.host->loadMirror(first);
        epoch = mirror.epoch;
        // The flag and the epoch serve as tags: a mirror made anew in place of the kept one would
        // show up by lacking them.
        mirror.phoneTakesContext = true;
        ASSERT_TRUE(f.host->saveMirror(mirror, first));
    }
    // Each call starts a new host and drops it again. Opening the mirror can also move files, as
    // the last step of this test relies on.
    auto mirrorAfterRestart = [&] { return f.make()->mirrorSnapshot(); };

    // The new keys' mirror cannot be written at all: the pairing fails and the old keys stay.
    fs::create_directory(f.state(MacSyncHost::pairingMirrorFile));
    // The new mirror must be written before the new secrets replace the old ones. In the other
    // order, this failure would leave the store holding a key that cannot open the mirror on disk.
    EXPECT_THROW(f.host->completePairing(f.now.adding(60), 5), MacMirrorSaveError);
    EXPECT_EQ(f.store->load(), first);
    auto kept = mirrorAfterRestart();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->epoch, epoch);
    EXPECT_EQ(kept->phoneTakesContext, true);
    fs::remove(f.state(MacSyncHost::pairingMirrorFile));

    // The new mirror is written but cannot take the old file's place: the pairing goes ahead and
    // the mirror under the new keys is found after a restart.
    fs::remove(f.state(MacSyncHost::mirrorFile));
    // A file cannot be renamed over a folder, so the last step of the save fails although writing
    // the new mirror beside it succeeds.
    fs::create_directory(f.state(MacSyncHost::mirrorFile));
    SyncSecrets second = f.host->completePairing(f.now.adding(120), 5);
    EXPECT_EQ(f.store->load(), second);
    // With a folder in the mirror's usual place, the restarted host has to find the mirror in the
    // pairing file and open it with the second secrets.
    kept = mirrorAfterRestart();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->epoch, epoch);
    EXPECT_EQ(kept->phoneTakesContext, true);
    EXPECT_EQ(kept->phoneVersion, 5);

    // Once the place is free the file moves into it.
    fs::remove(f.state(MacSyncHost::mirrorFile));
    // This call does the move as well as the check, so it must come before the two file checks
    // below it.
    ASSERT_TRUE(mirrorAfterRestart());
    EXPECT_TRUE(f.has(MacSyncHost::mirrorFile));
    EXPECT_FALSE(f.has(MacSyncHost::pairingMirrorFile));
    EXPECT_EQ(mirrorAfterRestart()->epoch, epoch);
}

TEST(SynchostPairing, UnpairRemovesTheSyncFilesButRemembersTheReach) {
    HostFixture f;
    SyncSecrets secrets = f.host->completePairing(f.now, 4);
    {
        IoMutexLock guard(f.host->lock());
        f.host->saveMarks(MacSyncMarks(HandleKey::fingerprint(secrets.handleSalt)));
        f.host->saveLastChanges(MacSyncLastChanges{f.now, 1, std::nullopt});
    }
    ASSERT_TRUE(f.has(MacSyncHost::mirrorFile));
    // Pairing may have notified already, so the count is taken here and unpair is measured as
    // exactly one more.
    int before = f.notified;
    f.host->unpair();
    EXPECT_EQ(f.notified, before + 1);
    EXPECT_FALSE(f.host->isPaired());
    EXPECT_FALSE(f.has(MacSyncHost::mirrorFile));
    EXPECT_FALSE(f.has(MacSyncHost::marksFile));
    EXPECT_FALSE(f.has(MacSyncHost::lastChangesFile));
    // The reached file outlives the pairing and lets status still report everReached, while the
    // unpaired file records when listening began to run out.
    EXPECT_TRUE(f.has(MacSyncHost::reachedFile));
    EXPECT_TRUE(f.has(MacSyncHost::unpairedFile));
    auto status = f.host->status();
    EXPECT_TRUE(status.everReached);
    EXPECT_EQ(status.macPlacing, MacPlacingAvailability::notPaired);
}

// The secrets must be forgotten before any file is removed. If the files went first, this failure
// would leave a host that still counts as paired but has lost its mirror.
TEST(SynchostPairing, UnpairThatCannotForgetTheSecretsFailsAndKeepsEverything) {
    HostFixture f(std::make_shared<StuckSecretsStore>());
    f.host->completePairing(f.now, 4);
    EXPECT_THROW(f.host->unpair(), SyncSecretsClearError);
    EXPECT_TRUE(f.host->isPaired());
    EXPECT_TRUE(f.has(MacSyncHost::mirrorFile));
    EXPECT_FALSE(f.has(MacSyncHost::unpairedFile));
    EXPECT_EQ(f.host->macPlacingAvailability(), MacPlacingAvailability::live);
}

TEST(SynchostPairing, ListensForThirtyDaysAfterUnpair) {
    HostFixture f;
    EXPECT_FALSE(f.host->shouldListen());
    f.host->completePairing(f.now);
    EXPECT_TRUE(f.host->shouldListen());
    Date unpairedAt = f.now;
    f.host->unpair();
    f.now = unpairedAt.adding(29 * day);
    EXPECT_TRUE(f.host->shouldListen());
    // The limit itself is outside the period: at exactly 30 days listening has ended, unlike the
    // short code, which still holds at its last second.
    f.now = unpairedAt.adding(30 * day);
    EXPECT_FALSE(f.host->shouldListen());
    // Setting the clock back brings listening back, so the answer is worked out from the stored
    // time at each call and the earlier no is not remembered.
    f.now = unpairedAt.adding(day);
    EXPECT_TRUE(f.host->shouldListen());
    fs::remove(f.state(MacSyncHost::unpairedFile));
    EXPECT_FALSE(f.host->shouldListen());
    // Contents that hold no usable time count as no record: the host stops listening and does not
    // throw.
    writeFileAtomically(f.state(MacSyncHost::unpairedFile), "[1]");
    EXPECT_FALSE(f.host->shouldListen());
}

TEST(SynchostMirrorFile, ShortOrForeignFilesReadAsNoMirrorAndStay) {
    HostFixture f;
    f.host->completePairing(f.now, 4);
    auto sealed = readFileIfPresent(f.state(MacSyncHost::mirrorFile));
    ASSERT_TRUE(sealed);
    // ChaCha20-Poly1305 adds a 12-byte nonce and a 16-byte tag, so a sealed file has at least 28
    // bytes even with empty contents. The 27-byte case below is one short of that.
    EXPECT_GE(sealed->size(), 28u);

    auto reopened = f.make();
    // The untouched file opens in a new host, so the failures below come from the changed contents
    // and not from the restart.
    EXPECT_TRUE(reopened->mirrorSnapshot());

    struct Case {
        const char* name;
        std::string contents;
    };
    SyncSecrets other = SyncSecrets::fresh(std::nullopt, f.now);
    // Properly sealed, but under a key from other secrets: long enough to be tried, and refused
    // when its tag is checked.
    Bytes foreign = aeadSeal(Aead::chaChaPoly, MacSyncHost::mirrorKey(other), bytesOf("{}")).combined();
    // One bit of the tag flipped, so the file always differs from the sealed one.
    std::string tampered(sealed->begin(), sealed->end());
    tampered.back() = static_cast<char>(tampered.back() ^ 0x01);
    for (const auto& c : {Case{"27 bytes", std::string(27, 'x')}, Case{"foreign key", textOf(foreign)},
                          Case{"tampered", tampered}}) {
        SCOPED_TRACE(c.name);
        writeFileAtomically(f.state(MacSyncHost::mirrorFile), c.contents);
        // A new host is needed for each case, since one that has already opened the mirror could
        // answer from memory.
        auto host = f.make();
        EXPECT_EQ(host->mirrorSnapshot(), std::nullopt);
        // The secrets are still in the store, yet without a readable mirror both kinds of edit
        // report notPaired.
        EXPECT_EQ(host->macPlacingAvailability(), MacPlacingAvailability::notPaired);
        EXPECT_EQ(host->macEditingAvailability(), MacPlacingAvailability::notPaired);
        // Reading must leave the file byte for byte as it was; setting it aside is left to a push.
        EXPECT_EQ(readFileIfPresent(f.state(MacSyncHost::mirrorFile)), c.contents);
    }
}

TEST(SynchostMirrorFile, APushKeepsAnUnreadableMirrorAsideBeforeWritingANewOne) {
    HostFixture f;
    f.host->completePairing(f.now, 4);
    auto sealed = readFileIfPresent(f.state(MacSyncHost::mirrorFile));
    ASSERT_TRUE(sealed);
    SyncSecrets other = SyncSecrets::fresh(std::nullopt, f.now);
    const std::string foreign =
        textOf(aeadSeal(Aead::chaChaPoly, MacSyncHost::mirrorKey(other), bytesOf("{}")).combined());
    // One bit of the tag flipped, so the file always differs from the sealed one.
    std::string tampered(sealed->begin(), sealed->end());
    tampered.back() = static_cast<char>(tampered.back() ^ 0x01);
    struct Case {
        const char* name;
        std::string contents;
    };
    for (const auto& c :
         {Case{"27 bytes", std::string(27, 'x')}, Case{"foreign key", foreign}, Case{"tampered", tampered}}) {
        SCOPED_TRACE(c.name);
        // The clock stands still, so all cases would use the same dated name. Without this
        // clearing, the second case would find the first one's file and get a numbered name
        // instead of the plain one.
        for (const auto& entry : fs::directory_iterator(f.dir / "state"))
            if (entry.path().filename().string().starts_with("sync-mirror.sealed.unreadable-"))
                fs::remove(entry.path());
        writeFileAtomically(f.state(MacSyncHost::mirrorFile), c.contents);
        auto host = f.make();
        ASSERT_EQ(host->mirrorSnapshot(), std::nullopt);

        // The push has to replace the mirror, which is the moment the unreadable bytes would be
        // lost if they were not moved aside first.
        host->applyPush(SyncPush("e", 1, {}, {}, {}), f.now);
        // The old bytes wait under a dated name beside the new mirror, and the status says where.
        const std::string aside = "sync-mirror.sealed.unreadable-2027-01-15T08-00-00Z";
        // The fixture's clock, 1,800,000,000 seconds after 1970, is 08:00:00 UTC on 15 January
        // 2027. The file name has hyphens where the time would have colons.
        EXPECT_EQ(readFileIfPresent(f.state(aside.c_str())), c.contents);
        EXPECT_EQ(host->status().mirrorSetAside, aside);
        EXPECT_TRUE(host->mirrorSnapshot());
        EXPECT_TRUE(f.make()->mirrorSnapshot()) << "the new mirror opens after a restart";

        // A second unreadable file in the same second gets a name of its own.
        writeFileAtomically(f.state(MacSyncHost::mirrorFile), c.contents);
        auto again = f.make();
        again->applyPush(SyncPush("e", 2, {}, {}, {}), f.now);
        // The time has not moved and the first name is taken, so "-2" is added and the earlier
        // file is not overwritten.
        EXPECT_EQ(again->status().mirrorSetAside, aside + "-2");
        EXPECT_EQ(readFileIfPresent(f.state((aside + "-2").c_str())), c.contents);
    }
}

TEST(SynchostEdits, AvailabilityFollowsThePhonesVersion) {
    struct Case {
        std::optional<std::int64_t> version;
        MacPlacingAvailability placing, editing;
    };
    using A = MacPlacingAvailability;
    // Placing needs version 3 and editing needs version 4, so version 3 gives placing alone. An
    // unknown version waits for the phone and does not ask for an update.
    for (const auto& c : {Case{std::nullopt, A::waitingForPhone, A::waitingForPhone},
                          Case{2, A::phoneNeedsUpdate, A::phoneNeedsUpdate},
                          Case{3, A::live, A::phoneNeedsUpdate}, Case{4, A::live, A::live}}) {
        SCOPED_TRACE(c.version.value_or(-1));
        // Each case needs its own fixture: pairing again without a version keeps the old one,
        // which would spoil the case with no version.
        HostFixture f;
        EXPECT_EQ(f.host->macPlacingAvailability(), A::notPaired);
        f.host->completePairing(f.now, c.version);
        EXPECT_EQ(f.host->macPlacingAvailability(), c.placing);
        EXPECT_EQ(f.host->macEditingAvailability(), c.editing);
        auto status = f.host->status();
        EXPECT_EQ(status.macPlacing, c.placing);
        EXPECT_EQ(status.macEditing, c.editing);
    }
}

// A flag from the phone counts once editing is live. The same stored phoneTakesReasons gives false
// at version 3 and true at version 4, and a flag that was never set stays false.
TEST(SynchostEdits, PhoneFlagsNeedLiveEditing) {
    HostFixture f;
    SyncSecrets secrets = f.host->completePairing(f.now, 3);
    {
        IoMutexLock guard(f.host->lock());
        auto mirror = *f.host->loadMirror(secrets);
        mirror.phoneTakesReasons = true;
        ASSERT_TRUE(f.host->saveMirror(mirror, secrets));
    }
    EXPECT_FALSE(f.host->macTakesReasons());
    {
        IoMutexLock guard(f.host->lock());
        auto mirror = *f.host->loadMirror(secrets);
        mirror.phoneVersion = 4;
        ASSERT_TRUE(f.host->saveMirror(mirror, secrets));
    }
    EXPECT_TRUE(f.host->macTakesReasons());
    EXPECT_FALSE(f.host->macTakesContext());
}

TEST(SynchostEdits, PlacingEditSavesOnlyRealChangesAndReportsFailures) {
    HostFixture f;
    f.host->completePairing(f.now, 2);
    auto secrets = f.host->currentSecrets();
    {
        IoMutexLock guard(f.host->lock());
        try {
            f.host->macPlacingEdit(secrets, [](SyncMirror&) { return true; });
            // FAIL() returns from the test and throws nothing, so the catch below cannot swallow
            // it; the guard is released on the way out.
            FAIL() << "placing is not live";
        } catch (const MacPlacingError& error) {
            EXPECT_EQ(error.kind(), MacPlacingError::Kind::unavailable);
            EXPECT_EQ(error.availability(), MacPlacingAvailability::phoneNeedsUpdate);
        }
    }
    f.host->completePairing(f.now, 3);
    // Pairing again made a new seal key, so the secrets fetched before it must not be used for the
    // edits that follow.
    secrets = f.host->currentSecrets();
    auto file = f.state(MacSyncHost::mirrorFile);
    auto before = readFileIfPresent(file);
    {
        IoMutexLock guard(f.host->lock());
        // An edit returning false means nothing changed: the call passes the false on and the file
        // keeps its bytes.
        EXPECT_FALSE(f.host->macPlacingEdit(secrets, [](SyncMirror&) { return false; }));
        EXPECT_EQ(readFileIfPresent(file), before);
        try {
            // The mirror's edits refuse before they change anything.
            f.host->macPlacingEdit(secrets, [](SyncMirror&) -> bool {
                // The mirror's own error type comes out of macPlacingEdit as a MacPlacingError of
                // the matching kind, so callers have one type to catch for refused edits.
                throw SyncMacPlacingError(SyncMacPlacingError::Kind::notPlaced);
            });
            FAIL() << "the edit failed";
        } catch (const MacPlacingError& error) {
            EXPECT_EQ(error.kind(), MacPlacingError::Kind::notPlaced);
        }
        EXPECT_EQ(readFileIfPresent(file), before);
        EXPECT_EQ(f.host->loadMirror(secrets)->phoneVersion, 3);

        EXPECT_TRUE(f.host->macPlacingEdit(secrets, [](SyncMirror& m) {
            m.phoneTakesContext = true;
            return true;
        }));
    }
    // The edit may return before the file is written, so comparing the file without this flush
    // would depend on timing.
    ASSERT_TRUE(f.host->flushMirror());  // written behind
    EXPECT_NE(readFileIfPresent(file), before);

    // A write that cannot land keeps the edit in memory and fails the next edit, which changes
    // nothing; once the file can be written again, both land.
    fs::remove(file);
    fs::create_directory(file);  // the atomic write cannot replace a folder
    // Takes a pointer to the flag to set, so the same edit can be tried with different flags and
    // the mirror shows which of them took effect.
    auto edit = [&](std::optional<bool> SyncMirror::*flag) {
        IoMutexLock guard(f.host->lock());
        return f.host->macPlacingEdit(secrets, [flag](SyncMirror& m) {
            m.*flag = true;
            return true;
        });
    };
    // Accepted although the file cannot be written: the change is in memory, and the failure shows
    // at the flush.
    EXPECT_TRUE(edit(&SyncMirror::phoneTakesUnplaced));
    EXPECT_FALSE(f.host->flushMirror());
    EXPECT_THROW(edit(&SyncMirror::phoneTakesReasons), MacMirrorSaveError);
    // Unset here proves that the failed edit was refused before its function touched the mirror,
    // while the earlier edit is still held.
    EXPECT_EQ(f.host->mirrorSnapshot()->phoneTakesReasons, std::nullopt);
    EXPECT_EQ(f.host->mirrorSnapshot()->phoneTakesUnplaced, true);
    fs::remove(file);
    EXPECT_TRUE(edit(&SyncMirror::phoneTakesReasons));
    // No flush comes before this read, so the test counts on an edit that follows a failed write
    // having saved both changes by the time it returns.
    auto onDisk = f.make()->mirrorSnapshot();  // a newly started host reads the file
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->phoneTakesUnplaced, true);
    EXPECT_EQ(onDisk->phoneTakesReasons, true);
}

TEST(SynchostEdits, AnEditTheStateFolderCannotTakeIsReportedNamingItAndLandsWhenItCan) {
    // Before the host, which may still tell of a write while it stops.
    std::atomic<int> notified{0};
    HostFixture f;
    auto secrets = f.host->completePairing(f.now, 3);
    // Replaces the fixture's plain counter after pairing, so the pairing's own notifications are
    // not in this count.
    f.host->onStatusChanged = [&] { ++notified; };
    // The state folder cannot be written: in its place there is a file.
    const fs::path folder = f.dir / "state";
    // Moved and not deleted, so the paired state comes back whole when the folder is put back.
    fs::rename(folder, f.dir / "state-away");
    plimsy::testing::writeText(folder, "");
    {
        IoMutexLock guard(f.host->lock());
        EXPECT_TRUE(f.host->macPlacingEdit(secrets, [](SyncMirror& m) {
            m.phoneTakesContext = true;
            return true;
        }));
    }
    // Said at once, without a flush or another edit, naming the folder.
    EXPECT_TRUE(plimsy::testing::pollUntil([&] { return notified.load() >= 1; }));
    EXPECT_EQ(f.host->status().mirrorNotSavedIn, folder.string());
    // Before a quit: held only in memory, the one more try fails and names the folder.
    EXPECT_TRUE(f.host->holdsUnsavedEdit());
    EXPECT_EQ(f.host->unsavedEditFolderAfterRetry(), folder.string());

    // Once the folder can be written, the kept edit lands by itself and that is told too.
    fs::remove(folder);
    fs::rename(f.dir / "state-away", folder);
    // Waits for both signs together: a second notification alone could come while the status still
    // names the folder.
    EXPECT_TRUE(plimsy::testing::pollUntil(
        [&] { return notified.load() >= 2 && !f.host->status().mirrorNotSavedIn; }));
    EXPECT_EQ(f.host->status().mirrorNotSavedIn, std::nullopt);
    EXPECT_FALSE(f.host->holdsUnsavedEdit());
    EXPECT_EQ(f.host->unsavedEditFolderAfterRetry(), std::nullopt);
    auto onDisk = f.make()->mirrorSnapshot();
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->phoneTakesContext, true);
}

TEST(SynchostStatus, FieldsOfUnpairedAndPairedHosts) {
    HostFixture f;
    // Put there before any pairing, so the comparison with a default status shows that an unpaired
    // host does not report the file.
    writeFileAtomically(f.dir / "state" / MacSyncHost::lastChangesFile,
                        MacSyncLastChanges{f.now, 3, std::nullopt}.encode());
    MacSyncStatus empty = f.host->status();
    EXPECT_EQ(empty, MacSyncStatus());  // lastChanges absent although the file exists

    SyncSecrets secrets = f.host->completePairing(f.now, 4);
    // An hour before the clock, so lastSyncAt can be seen to come from the acknowledged mark and
    // not from the current time.
    Date sent = f.now.adding(-3600);
    {
        IoMutexLock guard(f.host->lock());
        MacSyncMarks marks(HandleKey::fingerprint(secrets.handleSalt));
        std::string id = marks.issue(HighWater{HandleKey::fingerprint(secrets.handleSalt), sent, 1, 1, 1, 1});
        marks.acknowledge(id);
        f.host->saveMarks(marks);
        f.host->saveLastChanges(MacSyncLastChanges{f.now, 2, SyncMacChangesAck{5, 1, 1, 0}});
        f.host->lastPeople = 42;
        // The list is present but empty, and status then gives onlyOnPhone as 0.
        f.host->cardKeys = std::vector<std::string>{};
    }
    MacSyncStatus status = f.host->status();
    EXPECT_TRUE(status.paired);
    EXPECT_EQ(status.fingerprint, HandleKey::fingerprint(secrets.handleSalt));
    EXPECT_EQ(status.pairedAt, secrets.pairedAt);
    EXPECT_EQ(status.lastSyncAt, sent);
    EXPECT_EQ(status.lastPairedAt, std::nullopt);
    EXPECT_EQ(status.people, 42);
    EXPECT_TRUE(status.everReached);
    EXPECT_EQ(status.onlyOnPhone, 0);
    EXPECT_EQ(status.syncRevision, 1);
    ASSERT_TRUE(status.lastChanges);
    EXPECT_EQ(status.lastChanges->fromIPhone, 2);
    // The total fits 2 from the phone plus 1, 1 and 0 from the acknowledgement; its leading 5
    // cannot be part of a sum of 4.
    EXPECT_EQ(MacSyncWhatChanged(status).total(), 4);

    // Marks of another pairing say nothing about the last sync.
    writeFileAtomically(f.state(MacSyncHost::marksFile), [&] {
        MacSyncMarks foreign("00000000");
        foreign.acknowledge(foreign.issue(HighWater{"00000000", sent, 1, 1, 1, 1}));
        return foreign.encode();
    }());
    EXPECT_EQ(f.host->status().lastSyncAt, std::nullopt);
}

TEST(SynchostReadProblem, PermissionErrorsMeanFullDiskAccess) {
    EXPECT_EQ(MacSyncHost::readProblem(MacSignalsError::forbiddenRead("x")), SyncReadProblem::other);
    // Number 13 is EACCES, yet inside an SQLite message it does not point to Full Disk Access,
    // while the same code in a plain system_error below does.
    EXPECT_EQ(MacSyncHost::readProblem(MacSignalsError::sqlite("unable to open (errno 13)")),
              SyncReadProblem::other);
    EXPECT_EQ(MacSyncHost::readProblem(MacSignalsError::sqlite("authorization denied errno 1")),
              SyncReadProblem::fullDiskAccess);
    EXPECT_EQ(MacSyncHost::readProblem(std::system_error(EACCES, std::generic_category())),
              SyncReadProblem::fullDiskAccess);
    EXPECT_EQ(MacSyncHost::readProblem(std::system_error(ENOENT, std::generic_category())),
              SyncReadProblem::other);
    // A work folder this user may not make is the disk's trouble, named as such.
    const WorkFolderError unwritable("create work folder", "/state/work/sync-1",
                                     std::error_code(EACCES, std::generic_category()));
    // It carries the same EACCES as the system_error above but gets the other answer, so the kind
    // of error must be looked at before its code.
    EXPECT_EQ(MacSyncHost::readProblem(unwritable), SyncReadProblem::other);
    EXPECT_EQ(MacReadFailureWords::of(unwritable, "/state/work"),
              "The folder /state/work isn't writable, so Plimsy for Mac has nowhere to copy what it reads. "
              "What was "
              "read before is kept.");
}

// A database whose copy this user may not make is named, with why; other copy failures are not.
TEST(SynchostReadProblem, ADatabaseThisUserMayNotOpenIsNamed) {
    // The name is taken from between "copy " and the colon. Numbers 13 and 1, the two permission
    // errors, count as a refusal.
    EXPECT_EQ(
        MacReadFailureWords::of(MacSignalsError::sqlite("copy chat.db: errno 13")),
        "Plimsy for Mac couldn't read chat.db: this user isn't allowed to open it. What was read before "
        "is kept.");
    EXPECT_EQ(
        MacReadFailureWords::deniedDatabase(MacSignalsError::sqlite("copy CallHistory.storedata: errno 1")),
        "CallHistory.storedata");
    // Each text misses one condition: 5 is an input/output error and not a refusal, the second is
    // not a copy, and the third has no name to report.
    for (const char* other : {"copy chat.db: errno 5", "open: errno 13", "copy : errno 13"})
        EXPECT_EQ(MacReadFailureWords::of(MacSignalsError::sqlite(other)), std::nullopt) << other;
}

// A read into a work root that cannot be made never reads as missing Full Disk Access.
TEST(SynchostReadProblem, AWorkFolderThatCannotBeMadeIsNamedNotBlamedOnAccess) {
    plimsy::testing::ScratchDir dir;
    // An ordinary file where a parent folder is needed makes the creation fail even for a user
    // whom permission bits would not stop.
    plimsy::testing::writeText(dir / "blocked", "");
    try {
        WorkRoot(dir / "blocked" / "work").makeFolder("sync-");
        FAIL() << "made a folder under a file";
    } catch (const std::exception& error) {
        EXPECT_EQ(MacSyncHost::readProblem(error), SyncReadProblem::other);
        const auto words = MacReadFailureWords::of(error, dir / "blocked" / "work");
        ASSERT_TRUE(words);
        EXPECT_NE(words->find((dir / "blocked" / "work").string() + " isn't writable"), std::string::npos);
        EXPECT_EQ(words->find("Messages"), std::string::npos) << *words;
    }
}

}  // namespace synchost_host_test
