// The app model's people load on the small sample, paired through the phone-side client that
// pushes the sample's phone side: one reload after the landed sync, and the same rows and
// counters as the load run directly on the same inputs.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/settings/app_settings.h"
#include "app/tests/model_fixture.h"
#include "local-sync/sync_client.h"
#include "local-sync/tests/patient_budget.h"
#include "people/base/io_mutex.h"
#include "signals/cards/mac_people_load.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "tools/sample-source/sample_phone_side.h"

namespace plimsy::testing {
namespace people_load_model_test {

// The phone's store pushing the sample's phone side once.
class PushingPhoneStore : public PhoneStore {
public:
    explicit PushingPhoneStore(SyncPhoneItems items) : items_(std::move(items)) {}
    std::optional<SyncPhoneItems> currentItems(const std::string&, Date) override { return items_; }

private:
    SyncPhoneItems items_;
};

// Paired, the people are read once the Reconnect page names one of the phone's people, whichever
// page shows. Asked for after the paired start's reload went by and before that page lands (the
// LinkedIn store held meanwhile, as an import holds it), they are read all the same.
TEST(MacModelPeopleLoad, PeopleAskedForBeforeTheReconnectPageLandsAreRead) {
    ModelFixture fixture;
    testsOwnIo([&] { pairWithSamplePhone(fixture); });
    fixture.env.settings =
        std::make_shared<AppSettings>(fixture.stored, QStringList{"plimsy"} + fixture.arguments);
    auto model = std::make_unique<MacModel>(fixture.env);
    // The store held on a thread of its own until the orbit model is asked for.
    std::atomic<bool> asked = false;
    std::atomic<bool> held = false;
    std::thread holder([&, &store = model->linkedIn()->macStore()] {
        IoMutexLock hold(store.lock());
        held = true;
        pollUntil([&] { return asked.load(); });
    });
    ASSERT_TRUE(waitUntil([&] { return held.load() && model->started(); }));
    model->finishReading();
    EXPECT_TRUE(waitUntil([&] { return model->orbitReloads() == 0 && !orbitReloadDue(*model); }));
    MacOrbitModel* orbit = model->orbitModel();
    asked = true;
    holder.join();
    EXPECT_TRUE(waitUntil([&] { return orbit->ready() && !orbit->loading(); }))
        << "the people were never read";
}

TEST(MacModelPeopleLoad, ALandedPushReloadsThePeopleOnce) {
    ModelFixture fixture(false);
    // The small sample's people and cards, with fewer messages to keep the test quick.
    SampleSourceOptions options = SampleSourceOptions::small(5);
    options.messages = 4000;
    options.calls = 400;
    const SampleSourceSummary summary = generateSampleSource(fixture.source(), options);
    fixture.now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
    fixture.arguments << "-PlimsyMacPairCode"
                      << "ABCD-EFGH";
    auto model = fixture.start();
    model->applyLaunchOptions();
    MacOrbitModel* orbit = model->orbitModel();
    ASSERT_TRUE(orbit);
    ASSERT_TRUE(waitUntil([&] { return model->sync()->listening() && model->sync()->port(); }));
    const auto route = SyncClient::Route::loopback("127.0.0.1:" + std::to_string(*model->sync()->port()));
    ASSERT_TRUE(route);

    SyncSecrets secrets;
    std::thread pairing([&] {
        secrets =
            SyncClient::pair("ABCDEFGH", *route, plimsy::testing::patientBudget(SyncClient::Budget::pairing));
    });
    ASSERT_TRUE(waitUntil([&] { return model->pairing().has_value(); }));
    pairing.join();
    settle(*model);
    // The reload the pairing scheduled has run.
    ASSERT_TRUE(waitUntil([&] {
        return model->orbitReloads() > 0 && !orbitReloadDue(*model) && orbit->ready() && !orbit->loading();
    }));
    const int loadsBefore = orbit->loads();

    const SamplePhoneSide phone = makeSamplePhoneSide(summary, secrets.handleSalt);
    PushingPhoneStore store(SyncPhoneItems{phone.push.items, phone.push.counts});
    std::thread pull([&] {
        SyncClient::pull(secrets, store, SyncWants::app(), *route, plimsy::testing::patientBudget(),
                         SyncWire::version, 7, true);
    });
    pull.join();
    ASSERT_TRUE(waitUntil([&] { return orbit->loads() > loadsBefore && !orbit->loading(); }));
    // A second reload would have been asked for by now: none is waiting, and nothing is left to ask.
    settle(*model);
    EXPECT_FALSE(orbitReloadDue(*model));
    EXPECT_FALSE(orbit->loading());
    EXPECT_EQ(orbit->loads(), loadsBefore + 1);

    const auto mirror = testsOwnIo([&] { return model->sync()->host()->mirrorSnapshot(); });
    ASSERT_TRUE(mirror);
    EXPECT_FALSE(mirror->placements.empty());
    MacPeopleLoad::Arguments direct;
    direct.sources = MacSources::locate(fixture.source());
    direct.workDir = fixture.dir / "direct";
    direct.salt = secrets.handleSalt;
    direct.mirror = mirror;
    direct.now = fixture.now;
    direct.readsSignals = true;
    const auto expected = testsOwnIo([&] { return MacPeopleLoad::live(direct); });
    EXPECT_GT(expected.stats.placed, 0);
    EXPECT_EQ(orbit->stats(), expected.stats);
    EXPECT_TRUE(orbit->rows() == expected.rows);
    EXPECT_TRUE(orbit->readWithSignals());
}

}  // namespace people_load_model_test
}  // namespace plimsy::testing
