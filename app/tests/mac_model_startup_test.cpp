// The app model's start-up: its order, where the state lives, the pairing kept in memory only,
// the access probe the settings choose, the sweep of the work root and the what-moved decision.
#include <gtest/gtest.h>

#include "app/model/mac_model.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/tests/model_fixture.h"
#include "people/sync/sync_secrets.h"

using namespace plimsy;
using namespace plimsy::testing;
namespace fs = std::filesystem;

namespace mac_model_startup_test {

// The position of `what` in the log at or after `from`; the log's size when absent.
std::size_t find(const std::vector<std::string>& log, const std::string& what, std::size_t from) {
    for (std::size_t i = from; i < log.size(); ++i)
        if (log[i] == what) return i;
    return log.size();
}

TEST(MacModelStartUp, RunsInOrderFromTheStoresToTheStartedController) {
    ModelFixture fixture;
    // Settings stored rather than given at launch, so that their reads are seen; a Wi-Fi
    // pairing and pins from an earlier run.
    fixture.arguments.clear();
    fixture.stored->setValue("PlimsyMacStateDir", QString::fromStdString(fixture.state().string()));
    fixture.stored->setValue("PlimsyMacSource", QString::fromStdString(fixture.source().string()));
    testsOwnIo(
        [&] { SyncKeychain(fixture.secretService).save(SyncSecrets::fresh(std::nullopt, fixtureNow)); });
    ThreadPinStore(fixture.state() / "thread-pins.json").save({5, 9});

    auto model = fixture.start();
    EXPECT_TRUE(waitUntil([&] { return model->sync()->hasServer(); }));

    const auto log = fixture.log->calls();
    const std::vector<std::string> order = {
        "read PlimsyMacStateDir",         // the stores on the state folder
        "pairing keychain",               // the pairing-record store
        "secrets keychain",               // the sync secrets store
        "secrets load",                   // the controller created and refreshed once
        "sweep",                          // the work root
        "read PlimsyMacPretendNoAccess",  // the access refresh
        "secrets load",                   // the controller started: should it listen?
        "server",                         // it should: paired
    };
    std::size_t at = 0;
    for (const auto& step : order) {
        const std::size_t found = find(log, step, at);
        ASSERT_LT(found, log.size()) << "no \"" << step << "\" after step " << at;
        at = found + 1;
    }
    // The pairing record is read beside the worker, so that the sync's start never waits on the
    // keyring for it; what moved is decided once it and the access are in.
    const std::size_t pairingLoad = find(log, "pairing load", 0);
    const std::size_t access = find(log, "read PlimsyMacPretendNoAccess", 0);
    const std::size_t whatMoved = find(log, "read PlimsyMacWhatMoved", 0);
    ASSERT_LT(whatMoved, log.size());
    EXPECT_LT(pairingLoad, whatMoved);
    EXPECT_LT(access, whatMoved);
    EXPECT_EQ(model->threadList().pins, (ThreadPins{5, 9}));
    EXPECT_TRUE(model->sync()->paired());
    EXPECT_GE(model->reconnect()->revision(), 1);
    EXPECT_TRUE(model->composeFollowing());
}

TEST(MacModelStartUp, StateFolderOverrideHoldsEveryFileAndItsWorkFolder) {
    ModelFixture fixture;
    auto model = fixture.start();
    EXPECT_EQ(model->stateDir(), fixture.state());
    EXPECT_EQ(model->store().url(), fixture.state() / "high-water.json");
    EXPECT_EQ(model->pinStore().url(), fixture.state() / "thread-pins.json");
    EXPECT_EQ(model->firstStore().url(), fixture.state() / "mac-first.json");
    EXPECT_EQ(model->workRoot(), fixture.state() / "work");
    EXPECT_EQ(model->sync()->host()->stateDirectory(), fixture.state());

    // Without the override: the data folder's "app.plimsy.mac" and the private work root.
    ModelFixture plain(false);
    plain.arguments.clear();
    auto standard = plain.start();
    EXPECT_EQ(standard->stateDir(), plain.dir / "data" / "app.plimsy.mac");
    EXPECT_EQ(standard->workRoot(), plain.dir / "private-work");
}

TEST(MacModelStartUp, EphemeralPairingNeverTouchesTheSecretService) {
    ModelFixture fixture;
    // What an earlier run left in the secret service stays unseen.
    testsOwnIo([&] {
        PairingKeychain(fixture.secretService)
            .save(PairingRecord{std::string(64, 'a'), std::string(32, 'b')});
    });
    testsOwnIo(
        [&] { SyncKeychain(fixture.secretService).save(SyncSecrets::fresh(std::nullopt, fixtureNow)); });
    fixture.arguments << "-PlimsyMacEphemeralPairing"
                      << "YES";
    auto model = fixture.start();
    EXPECT_FALSE(model->pairing());
    EXPECT_FALSE(model->sync()->paired());

    // A Wi-Fi pairing made now stays in memory as well.
    SyncSecrets secrets = SyncSecrets::fresh(std::nullopt, fixtureNow);
    model->adoptSyncPairing(secrets);
    settle(*model);
    EXPECT_EQ(model->pairing()->salt, secrets.handleSalt);
    EXPECT_EQ(model->pairingStore()->load()->salt, secrets.handleSalt);
    for (const auto& call : fixture.log->calls()) {
        EXPECT_NE(call, "pairing keychain");
        EXPECT_NE(call, "secrets keychain");
    }
    testsOwnIo([&] { EXPECT_NE(PairingKeychain(fixture.secretService).load()->salt, secrets.handleSalt); });
}

TEST(MacModelStartUp, AccessFollowsTheSourceSettingOrTheLiveCheck) {
    struct Case {
        QStringList extra;
        bool withSource;
        FullDiskAccess::State fda;
        bool liveAsked;
    };
    const std::vector<Case> cases = {
        {{}, true, FullDiskAccess::State::granted, false},
        {{"-PlimsyMacPretendNoAccess", "YES"}, true, FullDiskAccess::State::missing, false},
        {{}, false, FullDiskAccess::State::granted, true},
    };
    for (const auto& c : cases) {
        ModelFixture fixture;
        if (!c.withSource)
            fixture.arguments = {"-PlimsyMacStateDir", QString::fromStdString(fixture.state().string())};
        fixture.arguments += c.extra;
        auto model = fixture.start();
        EXPECT_EQ(model->fda(), c.fda) << c.extra.join(" ").toStdString();
        EXPECT_EQ(model->sync()->access(), c.fda);
        EXPECT_EQ(fixture.log->saw("live access"), c.liveAsked);
        EXPECT_EQ(model->contactsAccess(),
                  c.withSource ? MacContactsAccess::notAsked : MacContactsAccess::allowed);
    }
}

TEST(MacModelStartUp, SweepsOnlyTheWorkFoldersItNames) {
    ModelFixture fixture;
    const fs::path work = fixture.state() / "work";
    const fs::path leftover = work / "run-6F9619FF-8B86-D011-B42D-00C04FC964FF";
    const fs::path scan = work / "scan-6f9619ff-8b86-d011-b42d-00c04fc964fe";
    const fs::path users = work / "holiday photos";
    const fs::path lookalike = work / "run-not-a-uuid";
    for (const auto& folder : {leftover, scan, users, lookalike}) fs::create_directories(folder);
    writeText(leftover / "chat.db", "copy");
    auto model = fixture.start();
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_FALSE(fs::exists(scan));
    EXPECT_TRUE(fs::exists(users));
    EXPECT_TRUE(fs::exists(lookalike));
}

TEST(MacModelStartUp, WhatMovedShowsOnceAfterAnUpdateNeverOnAFreshStartAndFollowsTheSettingWhenOverridden) {
    {
        // A first launch on nothing: the fresh era, never shown.
        ModelFixture fixture(false);
        fixture.arguments.clear();
        auto model = fixture.start();
        EXPECT_FALSE(model->showsWhatMoved());
        EXPECT_EQ(model->settings().string("plimsy.nav.whatMoved.era"), "fresh");
    }
    {
        // The first launch that records the era over a used state folder shows it once.
        ModelFixture fixture(false);
        fixture.arguments.clear();
        writeText(fixture.dir / "data" / "app.plimsy.mac" / "high-water.json", "{}");
        EXPECT_TRUE(fixture.start()->showsWhatMoved());
        EXPECT_EQ(fixture.stored->value("plimsy.nav.whatMoved.era"), QVariant("updated"));
        EXPECT_FALSE(fixture.start()->showsWhatMoved());
    }
    {
        // A stored pairing also counts as in use.
        ModelFixture fixture(false);
        fixture.arguments.clear();
        testsOwnIo([&] {
            PairingKeychain(fixture.secretService)
                .save(PairingRecord{std::string(64, 'a'), std::string(32, 'b')});
        });
        EXPECT_TRUE(fixture.start()->showsWhatMoved());
    }
    for (bool setting : {false, true}) {
        // With the state folder overridden only the setting counts, and nothing is recorded.
        ModelFixture fixture(false);
        writeText(fixture.state() / "high-water.json", "{}");
        if (setting)
            fixture.arguments << "-PlimsyMacWhatMoved"
                              << "YES";
        EXPECT_EQ(fixture.start()->showsWhatMoved(), setting);
        EXPECT_FALSE(fixture.stored->value("plimsy.nav.whatMoved.era"));
    }
}

}  // namespace mac_model_startup_test
