// The window over a keyring that locks under a paired Mac: the pairing stays shown, the Sync page
// and the foot say why the phone is turned away, the next pull after the unlock syncs, and an act
// that must wait for the user's unlock says so, ends on Cancel and holds no quit.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "app/PlimsyWindow/first_open_model.h"
#include "app/core/act_door.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/syncviews/sync_foot_model.h"
#include "app/syncviews/sync_page_model.h"
#include "app/tests/model_fixture.h"
#include "local-sync/sync_client.h"
#include "local-sync/tests/keyring_phone.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/shell/mac_shell_copy.h"
#include "signals/synchost/mac_sync_page_copy.h"
#include "signals/synchost/mac_sync_status.h"
#include "signals/synchost/pairing_record.h"
#include "signals/synchost/sync_secrets_store.h"
#include "tools/testsupport/faults/keyring_lock.h"
#include "tools/testsupport/window_thread_watch.h"

namespace plimsy::testing {
namespace keyring_locked_model_test {

struct LockedFixture {
    ModelFixture fixture;
    std::shared_ptr<faults::LockableKeyring> keyring = std::make_shared<faults::LockableKeyring>();
    SyncSecrets secrets;
    std::unique_ptr<MacModel> model;

    // `lockedAtStart`: the keyring is locked before the window starts, as after a login that
    // did not unlock it; `beforeStart` puts the keyring as the test wants it at the start; without
    // `waitForStart` the model is made and not waited for.
    explicit LockedFixture(bool lockedAtStart = false,
                           const std::function<void(faults::LockableKeyring&)>& beforeStart = {},
                           bool waitForStart = true) {
        fixture.secretService = keyring;
        fixture.env.keyring = keyring;
        secrets = testsOwnIo([&] {
            pairWithSamplePhone(fixture);
            return *SyncKeychain(keyring).load();
        });
        keyring->lock(lockedAtStart);
        if (beforeStart) beforeStart(*keyring);
        if (!waitForStart) {
            fixture.env.settings =
                std::make_shared<AppSettings>(fixture.stored, QStringList{"plimsy"} + fixture.arguments);
            model = std::make_unique<MacModel>(fixture.env);
            return;
        }
        model = fixture.start();
    }
    // The refusal the phone heard, or "synced", once the window has taken in what the pull did.
    std::string pull() {
        EXPECT_TRUE(waitUntil([&] { return model->sync()->listening() && model->sync()->port(); }));
        const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(*model->sync()->port()));
        KeyringPhone phone;
        const std::string heard = pullHeard(secrets, phone, *route);
        settle(*model);
        return heard;
    }
};

TEST(KeyringLockedModel, ThePairingStaysShownTheWordsSayWhyAndTheNextPullAfterTheUnlockSyncs) {
    LockedFixture f;
    MacSyncPageModel page(f.model.get());
    MacSyncFootModel foot(f.model.get());
    EXPECT_EQ(f.pull(), "synced");

    f.keyring->lock(true);
    EXPECT_EQ(f.pull(), "busy");
    ASSERT_TRUE(waitUntil([&] { return f.model->sync()->status().keyringLocked; }));
    const MacSyncStatus& status = f.model->sync()->status();
    EXPECT_TRUE(status.paired);
    EXPECT_TRUE(f.model->airDropPaired());
    EXPECT_EQ(status.macPlacing, MacPlacingAvailability::live);  // People keeps placing from this Mac
    EXPECT_EQ(page.statusDetail(), QString::fromUtf8(MacSyncCopy::keyringLocked));
    EXPECT_EQ(foot.foot().title, MacSyncCopy::keyringLocked);
    // The last sync is no comfort while the phone is turned away, nor is opening Plimsy on it.
    EXPECT_FALSE(page.statusLine().contains(QStringLiteral("synced"))) << page.statusLine().toStdString();
    EXPECT_EQ(page.openOnIPhone(), QString());
    EXPECT_EQ(foot.foot().hint, std::nullopt);
    EXPECT_FALSE(foot.foot().dotOn);
    EXPECT_EQ(MacSyncMenuLines::first(status, f.fixture.now, "UTC"), MacSyncCopy::keyringLocked);
    // The session's line comes with the server's word that the session ended, which may land
    // after the phone heard its answer and after the status read the lock.
    const QString askedWhileLocked =
        QStringLiteral("Your iPhone asked, but the keyring is locked: unlock it to sync");
    EXPECT_TRUE(waitUntil([&] { return f.model->sync()->lastSession() == askedWhileLocked; }))
        << f.model->sync()->lastSession().value_or(QString()).toStdString();
    // The People load keys its people under the pairing's salt and places them from the mirror.
    MacOrbitLoaderInputs inputs;
    inputs.host = f.model->sync()->host();
    inputs.sources = [&] { return MacSources::locate(f.fixture.source()); };
    inputs.workRoot = f.fixture.dir / "load";
    inputs.accessProbe = [] { return FullDiskAccess::State::granted; };
    inputs.clock = [&] { return f.fixture.now; };
    EXPECT_TRUE(testsOwnIo([&] { return MacOrbitModel::peopleLoad(inputs); }).withMirror);
    // Nothing the window read in the background asked the user to unlock.
    EXPECT_EQ(f.keyring->waits(), 0u);

    f.keyring->lock(false);
    EXPECT_EQ(f.pull(), "synced");
    ASSERT_TRUE(waitUntil([&] { return !f.model->sync()->status().keyringLocked; }));
    EXPECT_EQ(page.statusDetail(), QString());
    EXPECT_EQ(page.openOnIPhone(), QString::fromUtf8(MacShellCopy::openPlimsyOnYourIPhone));
}

TEST(KeyringLockedModel, LockedAtTheStartTheWindowIsAPairedMacsAndTheFirstPullAfterTheUnlockSyncs) {
    LockedFixture f(true);
    MacSyncPageModel page(f.model.get());
    settle(*f.model);
    ASSERT_TRUE(waitUntil([&] { return f.model->sync()->status().keyringLocked; }));
    EXPECT_TRUE(f.model->sync()->status().paired);
    // The copy is sealed under the keys the keyring keeps: its count is not known, not 0.
    EXPECT_EQ(page.keptLine(), QString::fromUtf8(MacSyncMirrorLines::keptUnread));
    EXPECT_EQ(f.model->onboarding().kind, MacSyncOnboarding::Case::synced);  // not the walk-through
    EXPECT_EQ(MacSyncMenuLines::first(f.model->sync()->status(), f.fixture.now, "UTC"),
              MacSyncCopy::keyringLocked);
    EXPECT_EQ(f.pull(), "busy");
    EXPECT_EQ(f.keyring->waits(), 0u);

    f.keyring->lock(false);
    EXPECT_EQ(f.pull(), "synced");
    // The status hears the unlock and the sync's time in turn: wait for both.
    EXPECT_TRUE(waitUntil([&] {
        const MacSyncStatus status = f.model->sync()->status();
        return !status.keyringLocked && status.lastSyncAt.has_value();
    }));
}

// A keyring that gives no answer at the start (not answering, refusing), or holds back its answer
// for the pairing record: the window is a paired Mac's and says why it waits in the keyring's own
// words, the sync listens and the phone hears busy; the start waits for nothing but its own end.
TEST(KeyringLockedModel, WithoutTheKeyringsAnswerAtTheStartThePairedMacStaysPairedAndListens) {
    enum class Answer { notAnswering, refusing, recordHeld };
    const std::string refusal = "The name org.freedesktop.secrets was not provided by any .service files";
    for (Answer answer : {Answer::notAnswering, Answer::refusing, Answer::recordHeld}) {
        SCOPED_TRACE(static_cast<int>(answer));
        LockedFixture f(
            false,
            [&](faults::LockableKeyring& keyring) {
                if (answer == Answer::notAnswering) keyring.stopAnswering(true);
                if (answer == Answer::refusing) keyring.refuseLookups(refusal);
                if (answer == Answer::recordHeld) keyring.holdLookups(PairingKeychain::service, true);
            },
            answer != Answer::recordHeld);
        // The record's answer comes however the case ends, so that a failing case ends too.
        struct LetGo {
            faults::LockableKeyring& keyring;
            ~LetGo() { keyring.holdLookups(PairingKeychain::service, false); }
        } letGo{*f.keyring};
        MacSyncPageModel page(f.model.get());
        MacSyncFootModel foot(f.model.get());
        // The phone reaches the Mac, with the pairing record's answer still held.
        ASSERT_TRUE(waitUntil([&] { return f.model->sync()->listening() && f.model->sync()->port(); }));
        ASSERT_TRUE(waitUntil([&] { return f.model->sync()->status().paired; }));
        if (answer == Answer::recordHeld) {
            EXPECT_EQ(f.pull(), "synced");
            EXPECT_FALSE(f.model->started()) << "started before the record is in";
            EXPECT_EQ(f.keyring->heldLookups(), 1u);
            f.keyring->holdLookups(PairingKeychain::service, false);
            ASSERT_TRUE(waitUntil([&] { return f.model->started(); }));
            EXPECT_TRUE(f.model->airDropPaired());
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return f.model->started(); }));
        const std::string words = answer == Answer::notAnswering
                                      ? std::string(MacSyncCopy::keyringNotAnswering)
                                      : std::string(MacSyncCopy::keyringRefused) + ": " + refusal;
        const MacSyncStatus& status = f.model->sync()->status();
        EXPECT_EQ(MacSyncCopy::keyringLine(status), words);
        EXPECT_EQ(page.statusDetail().toStdString(), words);
        EXPECT_EQ(foot.foot().title, words);
        EXPECT_EQ(page.openOnIPhone(), QString());
        EXPECT_NE(f.model->firstScreen(), MacFirstScreen::alone)
            << "the first-run card of a Mac never paired";
        EXPECT_EQ(f.model->onboarding().kind, MacSyncOnboarding::Case::synced);
        EXPECT_EQ(f.pull(), "busy");
        // The pull's session is told to the window after the phone has its answer.
        EXPECT_TRUE(waitUntil([&] { return f.model->sync()->lastSession().has_value(); }));
        EXPECT_EQ(f.model->sync()->lastSession().value_or(QString()).toStdString(),
                  "Your iPhone asked, but t" + words.substr(1));
        EXPECT_EQ(f.keyring->waits(), 0u) << "nothing asked the user to unlock";
    }
}

// The pairing's items taken from the keyring (or the sync's made unreadable) while the Mac was
// closed: started again, the Mac listens so the phone hears that its pairing is unknown, and the
// walk-through, the Sync page and the foot say what is true of the pairing rather than "Paired".
TEST(KeyringLockedModel, StartedAfterThePairingsItemsWentOrWereDamagedTheWindowSaysSoAndThePhoneHearsIt) {
    enum class Item { bothDeleted, syncDeleted, syncDamaged };
    for (Item item : {Item::bothDeleted, Item::syncDeleted, Item::syncDamaged}) {
        SCOPED_TRACE(static_cast<int>(item));
        LockedFixture f(false, [&](faults::LockableKeyring& keyring) {
            testsOwnIo([&] {
                if (item == Item::syncDamaged)
                    keyring.save(SyncKeychain::service, SyncKeychain::account,
                                 bytesOf("{\"not\":\"secrets\"}"));
                else
                    keyring.remove(SyncKeychain::service, SyncKeychain::account);
                if (item == Item::bothDeleted)
                    keyring.remove(PairingKeychain::service, PairingKeychain::account);
            });
        });
        settle(*f.model);
        MacFirstOpenModel firstOpen(f.model.get());
        MacSyncPageModel page(f.model.get());
        MacSyncFootModel foot(f.model.get());
        EXPECT_EQ(f.pull(), "unknownPairing");
        settle(*f.model);
        const bool airDropLeft = item != Item::bothDeleted;
        EXPECT_EQ(f.model->airDropPaired(), airDropLeft);
        // The walk-through's pair step is done only by a pairing there is.
        EXPECT_EQ(firstOpen.paired(), airDropLeft);
        EXPECT_EQ(firstOpen.pairState(), airDropLeft ? QStringLiteral("done") : QStringLiteral("current"));
        if (item == Item::syncDamaged) {
            const QString damaged = QString::fromUtf8(MacSyncCopy::keyringDamaged);
            EXPECT_EQ(page.statusDetail(), damaged);
            EXPECT_EQ(QString::fromStdString(foot.foot().title), damaged);
            EXPECT_TRUE(firstOpen.syncProblem().contains(damaged)) << firstOpen.syncProblem().toStdString();
        }
    }
}

// People on a Mac started with its keyring locked: placing says the keyring is locked, not that it
// isn't on yet, and turns on by itself at the first pull after the unlock. A Mac that was never
// paired still says it isn't on yet.
TEST(KeyringLockedModel, LockedAtTheStartPeopleSaysSoAndPlacesAfterTheUnlock) {
    LockedFixture f(true);
    MacOrbitModel* orbit = f.model->orbitModel();
    orbit->reload();
    ASSERT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading(); }));
    EXPECT_FALSE(orbit->canPlace());
    EXPECT_EQ(orbit->placingOffTitle().toStdString(), MacSyncCopy::keyringLocked);
    EXPECT_EQ(orbit->placingOffBody().toStdString(), MacPeopleCopy::keyringLockedBody);
    EXPECT_EQ(f.model->sync()->status().macPlacing, MacPlacingAvailability::keyringLocked);
    EXPECT_EQ(f.keyring->waits(), 0u);

    f.keyring->lock(false);
    EXPECT_EQ(f.pull(), "synced");
    ASSERT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading() && orbit->canPlace(); }));
    EXPECT_EQ(f.model->sync()->status().macPlacing, MacPlacingAvailability::live);
}

// Pair again waits for the unlock wherever it is pressed: the Sync page, and the first-open
// lines of the walk-through and of the pair-flow sheet. Each says the wait, with its Cancel.
TEST(KeyringLockedModel, AnActWaitingForTheUnlockSaysSoEndsOnCancelAndHoldsNoQuit) {
    enum class Where { syncPage, firstOpenLines };
    for (Where where : {Where::syncPage, Where::firstOpenLines}) {
        SCOPED_TRACE(where == Where::syncPage ? "the Sync page" : "the first-open lines");
        LockedFixture f;
        MacSyncPageModel page(f.model.get());
        auto firstOpenModel = std::make_unique<MacFirstOpenModel>(f.model.get());
        MacFirstOpenModel& firstOpen = *firstOpenModel;
        int firstOpenChanges = 0;
        QObject::connect(&firstOpen, &MacFirstOpenModel::changed, [&] { ++firstOpenChanges; });
        auto waitLine = [&] {
            return where == Where::syncPage ? page.keyringWaitLine() : firstOpen.keyringWaitLine();
        };
        f.keyring->lock(true);

        if (where == Where::syncPage)
            page.pairAgain();
        else
            firstOpen.pairAgain();
        ASSERT_TRUE(waitUntil([&] { return f.model->sync()->keyringWaiting(); }));
        EXPECT_EQ(waitLine(), QString::fromUtf8(MacSyncCopy::waitingForKeyring));
        EXPECT_GT(firstOpenChanges, 0);  // the lines are drawn again as the wait starts
        if (where == Where::syncPage)
            page.cancelKeyringWait();
        else
            firstOpen.cancelKeyringWait();
        ASSERT_TRUE(waitUntil([&] { return !f.model->sync()->keyringWaiting(); }));
        settle(*f.model);
        // Not done, and said so; the pairing stays, and the act's lane is free again.
        EXPECT_EQ(waitLine(), QString());
        EXPECT_TRUE(f.model->airDropPaired());
        // A Cancel of the user's own is no refusal of the keyring's: it stayed locked.
        EXPECT_EQ(page.problem().toStdString(),
                  MacSync::pairAgainFailed.toStdString() + " " + MacSyncCopy::keyringLocked + ".");
        EXPECT_TRUE(firstOpen.syncProblem().startsWith(MacSync::pairAgainFailed));
        EXPECT_TRUE(ActDoor::shared().enter("sync.pairAgain", "pairing").has_value());

        // A quit while an act waits on the keyring does not wait for it.
        f.model->pairAgain();
        ASSERT_TRUE(waitUntil([&] { return f.model->sync()->keyringWaiting(); }));
        firstOpenModel.reset();
        f.model.reset();
        EXPECT_EQ(f.keyring->waits(), 2u);
    }
}

}  // namespace keyring_locked_model_test
}  // namespace plimsy::testing
