// The app model keeping step: the debounced orbit reload, access gained, the last send restored
// for this pairing only, and the first-run flags.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "app/tests/model_fixture.h"
#include "people/handles/handle_key.h"

using namespace plimsy;
using namespace plimsy::testing;
namespace fs = std::filesystem;

namespace mac_model_state_test {

TEST(MacModelOrbit, ABurstOfReloadsEndsInOneLoadAfterTheLast) {
    ModelFixture fixture(false);
    auto model = fixture.start();
    model->reloadOrbit();  // no orbit model yet: nothing to reload
    EXPECT_TRUE(waitForQueued());
    EXPECT_EQ(model->orbitReloads(), 0);
    EXPECT_FALSE(model->orbit());

    MacOrbitModel* orbit = model->orbitModel();
    EXPECT_EQ(model->orbitModel(), orbit);
    // Each request restarts the delay; the event loop does not turn between them, so no delay can
    // run out in between however busy the machine is.
    for (int i = 0; i < 3; ++i) model->reloadOrbit();
    EXPECT_EQ(orbit->loads(), 0);
    EXPECT_TRUE(waitUntil([&] { return orbit->loads() == 1; }));
    // A second load would have been due with the first: its delay started at the same moment.
    EXPECT_TRUE(waitForQueued());
    EXPECT_EQ(orbit->loads(), 1);
    EXPECT_EQ(model->orbitReloads(), 1);
}

TEST(MacModelAccess, OnlyLeavingMissingReloadsAnOrbitReadWithoutSignals) {
    // The live check decides, with no read-source root to pretend it.
    ModelFixture fixture(false);
    fixture.arguments = fixture.arguments.mid(0, 2);
    auto access = std::make_shared<std::atomic<FullDiskAccess::State>>(FullDiskAccess::State::missing);
    fixture.env.liveAccessCheck = [access] { return access->load(); };
    auto model = fixture.start();
    ASSERT_EQ(model->fda(), FullDiskAccess::State::missing);
    MacOrbitModel* orbit = model->orbitModel();
    orbit->reload();
    ASSERT_TRUE(waitUntil([&] { return orbit->loads() == 1; }));
    EXPECT_FALSE(orbit->readWithSignals());

    model->setFda(FullDiskAccess::State::missing);
    EXPECT_TRUE(waitForQueued());
    EXPECT_EQ(orbit->loads(), 1);
    access->store(FullDiskAccess::State::granted);
    model->setFda(FullDiskAccess::State::granted);
    EXPECT_TRUE(waitUntil([&] { return orbit->loads() == 2; }));
    EXPECT_TRUE(orbit->readWithSignals());
    model->setFda(FullDiskAccess::State::nothingToRead);
    EXPECT_TRUE(waitForQueued());
    EXPECT_EQ(orbit->loads(), 2);
}

TEST(MacModelLastSend, RestoredOnlyForAMarkOfThisPairing) {
    ModelFixture fixture(false);
    const PairingRecord record{std::string(64, 'a'), std::string(32, 'b')};
    testsOwnIo([&] { PairingKeychain(fixture.secretService).save(record); });
    HighWater mark;
    mark.saltFingerprint = HandleKey::fingerprint(std::string(64, 'f'));
    mark.sentAt = fixtureNow;
    HighWaterStore::inFolder(fixture.state()).save(mark);
    LastSendSummary summary;
    summary.contacts = 12;
    summary.save(HighWaterStore::inFolder(fixture.state()));
    ThreadPinStore(fixture.state() / "thread-pins.json").save({3, 1});

    auto model = fixture.start();
    EXPECT_FALSE(model->lastSent());  // a mark of another pairing
    EXPECT_FALSE(model->lastSummary());

    // The model is the files' only writer and reads them at start-up: a later launch finds the
    // mark of its pairing.
    mark.saltFingerprint = record.fingerprint();
    HighWaterStore::inFolder(fixture.state()).save(mark);
    model = fixture.start();
    EXPECT_EQ(model->lastSent(), fixtureNow);
    ASSERT_TRUE(model->lastSummary());
    EXPECT_EQ(model->lastSummary()->contacts, 12);
    // A summary without shapes or pins takes today's pins as its baseline, on disk too.
    EXPECT_EQ(model->lastSummary()->pinsAtSend, (std::vector<std::int64_t>{1, 3}));
    model->waitForWorker();
    EXPECT_EQ(LastSendSummary::load(HighWaterStore::inFolder(fixture.state()))->pinsAtSend,
              (std::vector<std::int64_t>{1, 3}));
}

// The pairing's record from the keyring, its answer held until the test lets it go.
class HeldPairingStore : public PairingStore {
public:
    HeldPairingStore(std::shared_ptr<PairingStore> inner, std::shared_future<void> answer)
        : inner_(std::move(inner)), answer_(std::move(answer)) {}
    std::optional<PairingRecord> load() override {
        answer_.wait();
        return inner_->load();
    }
    void save(const PairingRecord& record) override { inner_->save(record); }
    void clear() override { inner_->clear(); }

private:
    std::shared_ptr<PairingStore> inner_;
    std::shared_future<void> answer_;
};

// The last send of this pairing is shown whether the keyring answers before the start-up's own
// reads of the state folder land or after them (a keyring slower than the disk, as on a busy
// machine).
TEST(MacModelLastSend, RestoredWhetherTheKeyringAnswersBeforeTheStartUpsReadsOrAfter) {
    for (const bool keyringLast : {false, true}) {
        SCOPED_TRACE(keyringLast ? "the keyring answers after the reads" : "the keyring answers before them");
        ModelFixture fixture(false);
        const PairingRecord record{std::string(64, 'a'), std::string(32, 'b')};
        testsOwnIo([&] { PairingKeychain(fixture.secretService).save(record); });
        HighWater mark;
        mark.saltFingerprint = record.fingerprint();
        mark.sentAt = fixtureNow;
        HighWaterStore::inFolder(fixture.state()).save(mark);
        std::promise<void> answer;
        std::shared_future<void> answered = answer.get_future().share();
        if (!keyringLast) answer.set_value();
        fixture.env.keychainPairingStore = [&fixture, answered] {
            return std::make_shared<HeldPairingStore>(
                std::make_shared<PairingKeychain>(fixture.secretService), answered);
        };
        fixture.env.settings =
            std::make_shared<AppSettings>(fixture.stored, QStringList{"plimsy"} + fixture.arguments);
        auto model = std::make_unique<MacModel>(fixture.env);
        // The state folder's reads, then access's, each on the worker and then on this thread.
        for (int stage = 0; stage < 2; ++stage) {
            model->waitForWorker();
            EXPECT_TRUE(waitForQueued());
        }
        if (keyringLast) answer.set_value();
        ASSERT_TRUE(waitUntil([&] { return model->started(); }));
        EXPECT_EQ(model->lastSent(), fixtureNow);
        model->waitForWorker();
    }
}

TEST(MacModelFirstRun, PuttingOffAccessIsKeptAndOpensLinkedInOnlyWhileUnpaired) {
    ModelFixture fixture(false);
    fixture.arguments << "-PlimsyMacPretendNoAccess"
                      << "YES";
    auto model = fixture.start();
    EXPECT_EQ(model->firstScreen(), MacFirstScreen::access);
    model->dismissFirstCard();
    EXPECT_TRUE(model->first().accessDeclined);
    EXPECT_EQ(model->selection(), MacPage::linkedIn);
    EXPECT_EQ(model->firstScreen(), MacFirstScreen::alone);
    model->waitForWorker();  // the file is written there
    EXPECT_TRUE(MacFirstStore(fixture.state() / "mac-first.json").load().accessDeclined);

    // The flag survives a restart; while paired, putting off access leaves the page alone.
    ModelFixture paired(false);
    paired.arguments << "-PlimsyMacPretendNoAccess"
                     << "YES";
    testsOwnIo([&] {
        PairingKeychain(paired.secretService).save(PairingRecord{std::string(64, 'a'), std::string(32, 'b')});
    });
    auto other = paired.start();
    other->dismissFirstCard();
    EXPECT_EQ(other->selection(), MacPage::home);
    EXPECT_EQ(other->firstScreen(), MacFirstScreen::todayFirstOpen);
    EXPECT_TRUE(fixture.start()->first().accessDeclined);

    model->finishReading();
    EXPECT_EQ(model->selection(), MacPage::people);
    model->waitForWorker();
    EXPECT_TRUE(MacFirstStore(fixture.state() / "mac-first.json").load().readingDone);
}

}  // namespace mac_model_state_test

namespace plimsy::testing {
namespace mac_model_state_test {

TEST(MacSignalSources, SourcesAndWordsFollowTheThreeFacts) {
    using State = FullDiskAccess::State;
    // Nothing to read still counts as access: every reader on, no nagging, no Contacts offer.
    const MacSignalSources nothing{State::nothingToRead, false, MacContactsAccess::notAsked, {}};
    EXPECT_TRUE(nothing.readsSignals());
    EXPECT_FALSE(nothing.nagsForAccess());
    EXPECT_FALSE(nothing.offersContacts());
    for (const auto& row : nothing.rows()) EXPECT_TRUE(row.on);

    const MacSignalSources denied{State::missing, false, MacContactsAccess::denied, {}};
    const auto rows = denied.rows();
    EXPECT_FALSE(rows[2].on);
    EXPECT_EQ(MacNoAccessCopy::sourceState(rows[2]), "Off");
    EXPECT_EQ(MacNoAccessCopy::sourceState(rows[3]), "Off \u00B7 needs Full Disk Access");
    EXPECT_EQ(MacNoAccessCopy::sourceState(rows[0]), "On");
    EXPECT_TRUE(denied.nagsForAccess());
    EXPECT_FALSE(denied.offersContacts());
    EXPECT_FALSE(denied.readsContactsFramework());

    const MacSignalSources allowed{State::missing, true, MacContactsAccess::allowed, {}};
    EXPECT_TRUE(allowed.rows()[2].on);
    EXPECT_TRUE(allowed.readsContactsFramework());
    EXPECT_TRUE(allowed.syncsWithoutSignals());
    EXPECT_FALSE(allowed.nagsForAccess());
}

}  // namespace mac_model_state_test
}  // namespace plimsy::testing

namespace mac_model_state_test {

TEST(MacModelLinkedInSwitch, TheHostSendsOneStampKeptInTheSettingsAcrossLaunches) {
    ModelFixture fixture(false);
    const Date firstNow = fixture.now;
    std::optional<LinkedInSwitchStamp> first;
    {
        auto model = fixture.start();
        first = model->sync()->host()->linkedInSwitch.stamp();
    }
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->on);
    EXPECT_EQ(first->by, LinkedInSwitchStamp::By::debug);
    EXPECT_EQ(first->at, firstNow);
    ASSERT_TRUE(fixture.stored->value("PlimsyLinkedInSwitchStamp"));

    fixture.now = firstNow.adding(3600);
    auto again = fixture.start();
    EXPECT_EQ(again->sync()->host()->linkedInSwitch.stamp(), first);
    // The phone's stamp is never taken.
    EXPECT_FALSE(again->sync()->host()->linkedInSwitch.adopt(
        LinkedInSwitchStamp{false, fixture.now, LinkedInSwitchStamp::By::member}));
    EXPECT_EQ(again->sync()->host()->linkedInSwitch.stamp(), first);
}

}  // namespace mac_model_state_test
