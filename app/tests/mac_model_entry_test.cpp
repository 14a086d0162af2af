// Launch options in their order, navigation requests, opened pairing links that wait for the
// user's yes, pairing codes of both kinds, and the pairing changes that follow.
#include <gtest/gtest.h>

#include <QPointer>

#include <atomic>

#include "app/PlimsyWindow/app_delegate.h"
#include "app/core/window_courier.h"
#include "app/model/mac_model.h"
#include "app/tests/model_fixture.h"
#include "local-sync/sync_client.h"
#include "local-sync/tests/patient_budget.h"
#include "people/handles/handle_key.h"
#include "people/headstart/pair_link.h"
#include "signals/synchost/mac_pairing.h"
#include "signals/synchost/mac_sync_host.h"
#include "tools/testsupport/faults/write_faults.h"

using namespace plimsy;
using namespace plimsy::testing;
namespace fs = std::filesystem;

namespace mac_model_entry_test {

const std::string airDropCode = "ABCDEF";

std::unique_ptr<MacModel> launched(ModelFixture& fixture, const QStringList& options) {
    fixture.arguments += options;
    auto model = fixture.start();
    model->applyLaunchOptions();
    return model;
}

void writeMark(const ModelFixture& fixture, const std::string& salt) {
    HighWater mark;
    mark.saltFingerprint = HandleKey::fingerprint(salt);
    mark.sentAt = fixtureNow;
    HighWaterStore::inFolder(fixture.state()).save(mark);
}

TEST(MacModelLaunch, SixSymbolCodePairsByAirDropAndArmsTheSyncWithTheSameCode) {
    ModelFixture fixture;
    auto model = launched(fixture, {"-PlimsyMacPairCode", "abc-def"});
    EXPECT_EQ(model->phase().kind, MacModel::Phase::Kind::pairing);
    EXPECT_TRUE(waitUntil([&] { return model->pairing().has_value(); }));
    settle(*model);
    EXPECT_EQ(model->phase().kind, MacModel::Phase::Kind::idle);
    EXPECT_EQ(model->codeText(), "");
    EXPECT_FALSE(model->linkNotice());  // typed, not opened
    testsOwnIo([&] { EXPECT_EQ(model->pairingStore()->load(), model->pairing()); });
    EXPECT_TRUE(model->sync()->status().waitingForPhone);

    // With a pairing held, the option is ignored on the next launch.
    auto again = launched(fixture, {});
    ASSERT_TRUE(again->pairing());
    EXPECT_EQ(again->pairing(), model->pairing());
    EXPECT_EQ(again->phase().kind, MacModel::Phase::Kind::idle);
}

TEST(MacModelLaunch, EightSymbolCodeGoesToTheSyncNeverToTheAirDropPairing) {
    ModelFixture fixture;
    auto model = launched(fixture, {"-PlimsyMacPairCode", "ABCD-EFGH"});
    settle(*model);
    EXPECT_EQ(model->codeText(), "");
    EXPECT_FALSE(model->codeError());
    EXPECT_EQ(model->phase().kind, MacModel::Phase::Kind::idle);
    EXPECT_FALSE(model->pairing());
    EXPECT_TRUE(model->sync()->hasServer());
    EXPECT_TRUE(model->sync()->status().waitingForPhone);

    // One the host refuses (a look-alike) changes nothing and never reaches the AirDrop side.
    model->setCodeText("ABCD-EFG0");
    model->submitCode();
    EXPECT_EQ(model->codeError(), MacModel::pairCodeWrong);
    EXPECT_EQ(model->phase().kind, MacModel::Phase::Kind::idle);
}

TEST(MacModelLaunch, ViewOptionsOpenTheirPlaceAndDebugWinsOverView) {
    struct Case {
        QStringList options;
        MacPage page;
        NavSetupRow row;
        bool debugUnlocked;
    };
    const std::vector<Case> cases = {
        {{"-PlimsyMacView", "setup:openTo"}, MacPage::home, NavSetupRow::features, false},
        {{"-PlimsyMacView", "setup:debug"}, MacPage::setup, NavSetupRow::features, false},
        {{"-PlimsyMacView", "setup:privacy"}, MacPage::setup, NavSetupRow::privacy, false},
        {{"-PlimsyMacView", "setup"}, MacPage::setup, NavSetupRow::features, false},
        {{"-PlimsyMacView", "sync"}, MacPage::setup, NavSetupRow::sync, false},
        {{"-PlimsyMacView", "people"}, MacPage::people, NavSetupRow::features, false},
        {{"-PlimsyMacView", "Sync"}, MacPage::home, NavSetupRow::features, false},
        {{"-PlimsyMacView", "people", "-PlimsyMacShowDebug", "YES"},
         MacPage::setup,
         NavSetupRow::debug,
         true},
        // A link lands on the sync row; an explicit view wins over it.
        {{"-PlimsyMacOpenLink", "plimsy://pair?c=ABCDEF", "-PlimsyMacView", "people"},
         MacPage::people,
         NavSetupRow::sync,
         false},
    };
    for (const auto& c : cases) {
        ModelFixture fixture(false);
        auto model = launched(fixture, c.options);
        const std::string label = c.options.join(" ").toStdString();
        EXPECT_EQ(model->selection(), c.page) << label;
        EXPECT_EQ(model->setupRow(), c.row) << label;
        EXPECT_EQ(model->debugUnlocked(), c.debugUnlocked) << label;
        EXPECT_FALSE(fixture.stored->value("app.plimsy.mac.debug.unlocked")) << label;  // this run only
    }
}

TEST(MacModelLaunch, AutoReadWaitsForThePairingThenReadsWhenASendIsPossible) {
    {
        ModelFixture fixture;
        auto model =
            launched(fixture, {"-PlimsyMacPairCode", airDropCode.c_str(), "-PlimsyMacAutoRead", "YES"});
        ASSERT_EQ(model->phase().kind, MacModel::Phase::Kind::pairing);
        EXPECT_TRUE(waitUntil([&] { return model->phase().kind == MacModel::Phase::Kind::ready; }))
            << model->phase().message;
        ASSERT_TRUE(model->prepared());
        EXPECT_GT(model->prepared()->rowCount, 0);
        EXPECT_FALSE(model->prepared()->isDelta);
        model->discardPrepared();
        settle(*model);
        EXPECT_TRUE(fs::is_empty(fixture.state() / "work"));
    }
    for (const QStringList& options :
         {QStringList{"-PlimsyMacAutoRead", "YES"},
          QStringList{"-PlimsyMacAutoRead", "YES", "-PlimsyMacPairCode", airDropCode.c_str(),
                      "-PlimsyMacPretendNoAccess", "YES"}}) {
        // Without a pairing, or without access, nothing happens after the wait.
        ModelFixture fixture;
        auto model = launched(fixture, options);
        // The wait is deleted once it has decided.
        const QPointer<QObject> wait = model->findChild<QObject*>(QStringLiteral("autoReadWait"));
        EXPECT_TRUE(wait) << options.join(" ").toStdString();
        EXPECT_TRUE(waitUntil([&] { return wait.isNull(); }));
        settle(*model);
        EXPECT_EQ(model->phase().kind, MacModel::Phase::Kind::idle) << options.join(" ").toStdString();
        EXPECT_FALSE(model->prepared());
    }
}

TEST(MacModelLinks, AnOpenedLinkAsksBeforePairingAndDecliningChangesNothing) {
    ModelFixture fixture;
    auto model = launched(fixture, {"-PlimsyMacOpenLink", "plimsy://pair?c=ABCDEF"});
    settle(*model);
    EXPECT_EQ(model->pendingLinkCode(), airDropCode);
    EXPECT_EQ(model->selection(), MacPage::setup);
    EXPECT_EQ(model->setupRow(), NavSetupRow::sync);
    EXPECT_EQ(model->phase().kind, MacModel::Phase::Kind::idle);
    EXPECT_FALSE(model->pairing());
    EXPECT_FALSE(model->sync()->status().waitingForPhone);
    EXPECT_FALSE(fixture.log->saw("pairing save"));

    model->declineLinkCode();
    settle(*model);
    EXPECT_FALSE(model->pendingLinkCode());
    EXPECT_FALSE(model->pairing());
    EXPECT_FALSE(model->linkNotice());
    EXPECT_FALSE(model->sync()->status().waitingForPhone);
    EXPECT_FALSE(fixture.log->saw("pairing save"));
    model->confirmLinkCode();  // nothing pending: nothing happens
    EXPECT_EQ(model->phase().kind, MacModel::Phase::Kind::idle);

    // Confirmed, the link pairs, says so, and hands its code to the unpaired sync.
    model->handleUrl("plimsy://pair?c=ABCDEF");
    model->confirmLinkCode();
    EXPECT_FALSE(model->pendingLinkCode());
    EXPECT_EQ(model->phase().kind, MacModel::Phase::Kind::pairing);
    EXPECT_TRUE(waitUntil([&] { return model->pairing().has_value(); }));
    settle(*model);
    EXPECT_EQ(model->linkNotice(), MacModel::pairedByLink);
    EXPECT_TRUE(model->sync()->status().waitingForPhone);
}

// A web page can open a pairing link: confirmed, it pairs the head start, but the code the user
// typed for the Wi-Fi sync stays the one the sync waits for, so only the user's iPhone can pair.
TEST(MacModelLinks, ALinkNeverDisplacesACodeTheUserTyped) {
    for (const std::string typed : {"ABCDEFGH", "HJKMNP"}) {
        SCOPED_TRACE(typed);
        ModelFixture fixture(false);
        auto model = fixture.start();
        model->setCodeText(QString::fromStdString(typed));
        model->submitCode();
        ASSERT_TRUE(waitUntil([&] { return model->sync()->status().waitingForPhone; }));
        settle(*model);
        ASSERT_EQ(model->sync()->host()->pendingCode(), typed);

        model->handleUrl("plimsy://pair?c=ABCDEF");
        model->confirmLinkCode();
        ASSERT_TRUE(waitUntil([&] { return model->linkNotice() == MacModel::pairedByLink; }));
        settle(*model);
        EXPECT_EQ(model->sync()->host()->pendingCode(), typed);
    }
}

TEST(MacModelLinks, WebLinksPairOnlyWhenTypedAndBadLinksSayWhy) {
    ModelFixture fixture(false);
    auto model = fixture.start();
    const std::string web = *PairLink::webURL(airDropCode);
    model->handleUrl(QString::fromStdString(web));
    EXPECT_EQ(model->linkNotice(), QString::fromLatin1(MacPairing::linkCodeFailed));
    EXPECT_FALSE(model->pendingLinkCode());

    model->setCodeText(QString::fromStdString("  " + web + "\n"));
    EXPECT_TRUE(model->canSubmitCode());
    model->submitCode();
    EXPECT_EQ(model->phase().kind, MacModel::Phase::Kind::pairing);
    EXPECT_TRUE(waitUntil([&] { return model->pairing().has_value(); }));

    for (const char* blank : {"", "   ", "hello"}) {
        model->setCodeText(blank);
        EXPECT_FALSE(model->canSubmitCode()) << blank;
    }
}

TEST(MacModelPairing, ReplacingAPairingKeepsTheMarkOnlyForTheSameSalt) {
    ModelFixture fixture(false);
    const std::string salt = std::string(60, '1') + "abcd";
    const PairingRecord held{salt, std::string(32, 'e')};
    testsOwnIo([&] { PairingKeychain(fixture.secretService).save(held); });
    auto model = fixture.start();
    ASSERT_EQ(model->pairing(), held);

    // A Wi-Fi pairing with the same salt keeps the mark; with another, the mark goes.
    writeMark(fixture, salt);
    SyncSecrets same = SyncSecrets::fresh(std::nullopt, fixtureNow);
    same.handleSalt = salt;
    model->adoptSyncPairing(same);
    settle(*model);
    EXPECT_TRUE(fs::exists(fixture.state() / "high-water.json"));
    EXPECT_EQ(model->pairing(), (PairingRecord{salt, same.bundleNonce}));
    testsOwnIo([&] { EXPECT_EQ(model->pairingStore()->load(), model->pairing()); });
    EXPECT_EQ(model->linkNotice(), MacModel::pairedOnWiFi);
    EXPECT_EQ(model->phase().kind, MacModel::Phase::Kind::idle);

    const SyncSecrets other = SyncSecrets::fresh(std::nullopt, fixtureNow);
    model->adoptSyncPairing(other);
    settle(*model);
    EXPECT_FALSE(fs::exists(fixture.state() / "high-water.json"));
    EXPECT_EQ(model->pairing()->salt, other.handleSalt);

    // A pairing link while paired asks to replace; confirmed, the new salt drops the mark.
    writeMark(fixture, other.handleSalt);
    model->handleUrl("plimsy://pair?c=ABCDEF");
    EXPECT_EQ(model->pendingLinkCode(), airDropCode);
    EXPECT_EQ(model->pairing()->salt, other.handleSalt);
    model->confirmLinkCode();
    EXPECT_TRUE(waitUntil([&] { return model->pairing()->salt != other.handleSalt; }));
    settle(*model);
    EXPECT_FALSE(fs::exists(fixture.state() / "high-water.json"));
}

// Closing the last window keeps a paired application only where its tray item shows: without
// one nothing else could quit it.
TEST(MacModelPairing, ClosingTheLastWindowQuitsUnlessPairedWithATrayItem) {
    for (const bool paired : {false, true}) {
        ModelFixture fixture(false);
        if (paired)
            testsOwnIo([&] {
                SyncKeychain(fixture.secretService).save(SyncSecrets::fresh(std::nullopt, fixtureNow));
            });
        auto model = fixture.start();
        ASSERT_EQ(model->sync()->paired(), paired);
        AppDelegate delegate;
        delegate.attach(model.get());
        EXPECT_TRUE(delegate.shouldQuitAfterLastWindowClosed(false)) << paired;
        EXPECT_EQ(delegate.shouldQuitAfterLastWindowClosed(true), !paired);
    }
}

TEST(MacModelPairing, UnpairForgetsBothPairingsAndTheMark) {
    ModelFixture fixture(false);
    testsOwnIo([&] {
        PairingKeychain(fixture.secretService)
            .save(PairingRecord{std::string(64, 'a'), std::string(32, 'b')});
    });
    testsOwnIo(
        [&] { SyncKeychain(fixture.secretService).save(SyncSecrets::fresh(std::nullopt, fixtureNow)); });
    auto model = fixture.start();
    ASSERT_TRUE(model->pairing());
    ASSERT_TRUE(model->sync()->paired());
    writeMark(fixture, std::string(64, 'a'));
    model->setCodeText("nonsense");
    model->submitCode();
    ASSERT_TRUE(model->codeError());

    model->unpair();
    settle(*model);
    EXPECT_FALSE(model->pairing());
    EXPECT_FALSE(model->sync()->paired());
    testsOwnIo([&] { EXPECT_FALSE(PairingKeychain(fixture.secretService).load()); });
    testsOwnIo([&] { EXPECT_FALSE(SyncKeychain(fixture.secretService).load()); });
    EXPECT_FALSE(fs::exists(fixture.state() / "high-water.json"));
    EXPECT_EQ(model->phase().kind, MacModel::Phase::Kind::idle);
    EXPECT_FALSE(model->linkNotice());
    // The server keeps listening for the phone's last calls for a while after an unpair.
    testsOwnIo([&] { EXPECT_TRUE(model->sync()->host()->shouldListen()); });

    // With nothing paired it still clears both and stays idle.
    model->unpair();
    settle(*model);
    EXPECT_EQ(model->phase().kind, MacModel::Phase::Kind::idle);
}

// A secret service that will not blank the sync keys (a locked collection, a refused prompt).
class SyncKeysStay : public InMemorySecretStore {
public:
    std::atomic<bool> refuse = true;
    void saveLabelled(std::string_view service, std::string_view account, ByteView secret,
                      std::string_view label) override {
        if (refuse && service == SyncKeychain::service && secret.empty())
            throw SecretStoreError(-1, "the collection is locked");
        InMemorySecretStore::saveLabelled(service, account, secret, label);
    }
};

TEST(MacModelPairing, UnpairThatCannotForgetTheSyncKeysChangesNothingAndSaysSo) {
    ModelFixture fixture(false);
    auto secretService = std::make_shared<SyncKeysStay>();
    fixture.secretService = secretService;
    const PairingRecord held{std::string(64, 'a'), std::string(32, 'b')};
    testsOwnIo([&] { PairingKeychain(fixture.secretService).save(held); });
    testsOwnIo(
        [&] { SyncKeychain(fixture.secretService).save(SyncSecrets::fresh(std::nullopt, fixtureNow)); });
    auto model = fixture.start();
    ASSERT_TRUE(model->sync()->paired());
    writeMark(fixture, held.salt);

    model->unpair();
    settle(*model);
    EXPECT_EQ(model->pairing(), held);
    testsOwnIo([&] { EXPECT_EQ(PairingKeychain(fixture.secretService).load(), held); });
    testsOwnIo([&] { EXPECT_TRUE(SyncKeychain(fixture.secretService).load()); });
    EXPECT_TRUE(model->sync()->paired());
    EXPECT_TRUE(fs::exists(fixture.state() / "high-water.json"));
    // The keyring's own reason follows, so the user knows what to mend.
    EXPECT_EQ(model->sync()->problem(),
              MacSync::keyringRefusedLine(MacSync::unpairFailed, "secret store: the collection is locked",
                                          MacKeyringAnswer::refused));

    // Once the keys can go, the unpair goes through and the problem line with it.
    secretService->refuse = false;
    model->unpair();
    settle(*model);
    EXPECT_FALSE(model->pairing());
    EXPECT_FALSE(model->sync()->problem());
}

// A state folder that refuses the note keeping this Mac answering the phone after an unpair
// fails the unpairing whole: the keys, the pairing and every file stay, and the line says the
// folder and why, so the user knows what to mend before trying again.
TEST(MacModelPairing, UnpairThatTheStateFolderRefusesChangesNothingAndSaysWhere) {
    for (faults::WriteFault fault : faults::allWriteFaults) {
        SCOPED_TRACE(faults::nameOf(fault));
        ModelFixture fixture(false);
        const PairingRecord held{std::string(64, 'a'), std::string(32, 'b')};
        testsOwnIo([&] {
            PairingKeychain(fixture.secretService).save(held);
            SyncKeychain(fixture.secretService).save(SyncSecrets::fresh(std::nullopt, fixtureNow));
        });
        auto model = fixture.start();
        ASSERT_TRUE(model->sync()->paired());
        writeMark(fixture, held.salt);
        {
            faults::WriteFaults refused(fixture.state(), fault);
            model->unpair();
            settle(*model);
        }
        EXPECT_EQ(model->pairing(), held);
        EXPECT_TRUE(model->sync()->paired());
        testsOwnIo([&] { EXPECT_TRUE(SyncKeychain(fixture.secretService).load()); });
        EXPECT_TRUE(fs::exists(fixture.state() / "high-water.json"));
        EXPECT_FALSE(fs::exists(fixture.state() / MacSyncHost::unpairedFile));
        const QString problem = model->sync()->problem().value_or(QString());
        EXPECT_TRUE(problem.startsWith(MacSync::unpairFailed)) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QString::fromStdString(fixture.state().string())))
            << problem.toStdString();
        EXPECT_TRUE(problem.contains("can't be written (")) << problem.toStdString();

        // Once the folder takes writes, the same press unpairs and the line goes.
        model->unpair();
        settle(*model);
        EXPECT_FALSE(model->pairing());
        EXPECT_FALSE(model->sync()->problem());
        EXPECT_TRUE(fs::exists(fixture.state() / MacSyncHost::unpairedFile));
    }
}

// A secret service that will not blank the pairing record (a locked collection, a refused prompt).
class PairingRecordStays : public InMemorySecretStore {
public:
    std::atomic<bool> refuse = true;
    void saveLabelled(std::string_view service, std::string_view account, ByteView secret,
                      std::string_view label) override {
        if (refuse && service == PairingKeychain::service)
            throw SecretStoreError(-1, "the collection is locked");
        InMemorySecretStore::saveLabelled(service, account, secret, label);
    }
};

// Unpair forgets the phone's keys, but a record that stayed would bring the pairing back at the
// next launch: the pairing stays shown with its problem line until a later unpair clears it.
TEST(MacModelPairing, UnpairThatCannotClearTheRecordKeepsThePairingAndSaysSo) {
    ModelFixture fixture(false);
    auto secretService = std::make_shared<PairingRecordStays>();
    fixture.secretService = secretService;
    const PairingRecord held{std::string(64, 'a'), std::string(32, 'b')};
    secretService->refuse = false;
    testsOwnIo([&] {
        PairingKeychain(fixture.secretService).save(held);
        SyncKeychain(fixture.secretService).save(SyncSecrets::fresh(std::nullopt, fixtureNow));
    });
    secretService->refuse = true;
    auto model = fixture.start();
    ASSERT_EQ(model->pairing(), held);

    model->unpair();
    settle(*model);
    testsOwnIo([&] { EXPECT_EQ(PairingKeychain(fixture.secretService).load(), held); });
    EXPECT_EQ(model->pairing(), held) << "it would come back at the next launch";
    EXPECT_EQ(model->sync()->problem(), MacSync::keyringRefusedLine(MacSync::unpairRecordFailed,
                                                                    "secret store: the collection is locked",
                                                                    MacKeyringAnswer::refused));

    secretService->refuse = false;
    model->unpair();
    settle(*model);
    EXPECT_FALSE(model->pairing());
    testsOwnIo([&] { EXPECT_FALSE(PairingKeychain(fixture.secretService).load()); });
    EXPECT_FALSE(model->sync()->problem());
}

TEST(MacModelPairing, PairAgainThatCannotClearTheRecordKeepsThePairingAndSaysSo) {
    ModelFixture fixture(false);
    auto secretService = std::make_shared<PairingRecordStays>();
    fixture.secretService = secretService;
    const PairingRecord held{std::string(64, 'a'), std::string(32, 'b')};
    secretService->refuse = false;
    testsOwnIo([&] { PairingKeychain(fixture.secretService).save(held); });
    secretService->refuse = true;
    auto model = fixture.start();
    ASSERT_EQ(model->pairing(), held);
    // The courier put off the processor, as on two busy cores: the second Pair again is pressed
    // once the first's refusal shows, before the closure that showed it is freed.
    const window_courier::HoldSpent courierBehind;

    model->pairAgain();
    settle(*model);
    EXPECT_EQ(model->pairing(), held) << "it would come back at the next launch";
    testsOwnIo([&] { EXPECT_EQ(PairingKeychain(fixture.secretService).load(), held); });
    EXPECT_EQ(model->sync()->problem(),
              MacSync::keyringRefusedLine(MacSync::pairAgainFailed, "secret store: the collection is locked",
                                          MacKeyringAnswer::refused));

    secretService->refuse = false;
    model->pairAgain();
    settle(*model);
    EXPECT_FALSE(model->pairing());
    testsOwnIo([&] { EXPECT_FALSE(PairingKeychain(fixture.secretService).load()); });
    EXPECT_FALSE(model->sync()->problem());
}

TEST(MacModelPairing, ACodeTakenByThePhonePairsTheModelThroughTheController) {
    ModelFixture fixture;
    auto model = launched(fixture, {"-PlimsyMacPairCode", "ABCD-EFGH"});
    ASSERT_TRUE(waitUntil([&] { return model->sync()->listening() && model->sync()->port(); }));
    const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(*model->sync()->port()));
    ASSERT_TRUE(route);
    SyncSecrets secrets;
    std::thread phone([&] {
        secrets =
            SyncClient::pair("ABCDEFGH", *route, plimsy::testing::patientBudget(SyncClient::Budget::pairing));
    });
    EXPECT_TRUE(waitUntil([&] { return model->pairing().has_value(); }));
    phone.join();
    settle(*model);
    EXPECT_EQ(model->pairing(), (PairingRecord{secrets.handleSalt, secrets.bundleNonce}));
    EXPECT_EQ(model->linkNotice(), MacModel::pairedOnWiFi);
    EXPECT_EQ(model->sync()->lastSession(), QString("Paired with your iPhone"));
    EXPECT_EQ(model->sync()->sessions(), 1);
    EXPECT_TRUE(model->sync()->paired());
}

}  // namespace mac_model_entry_test
