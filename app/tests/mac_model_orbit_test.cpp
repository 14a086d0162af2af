// The app model's orbit: the loader's inputs, the first read's progress reaching the reading
// counts and the thread list, and the join report cached per shown rows and exported.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <mutex>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/tests/model_fixture.h"
#include "people/base/atomic_file.h"
#include "signals/placing/mac_mirror_sink.h"

namespace plimsy::testing {
namespace mac_model_orbit_test {

// Rows built here share the same single line, so the join report can tell them apart only by
// source: a mac row counts as joined, a phoneOnly row as phone only.
MacPersonRow placedRow(MacPersonRow::Source source, std::string firstName) {
    MacPersonRow row;
    row.firstName = std::move(firstName);
    row.source = source;
    row.lines = {MacLine{Layer::family, Ring::inner, Pull::hold, std::nullopt}};
    return row;
}

// A loader that reports the first read's progress and gives two placed people.
struct FakeOrbitLoad {
    // Guards seen, which the load writes and a test reads, possibly from different threads. The
    // thread member isn't covered, so it must be set before the first load starts.
    std::mutex lock;
    std::optional<MacOrbitLoaderInputs> seen;
    MacGroupThread thread;

    MacOrbitLoad operator()(const MacOrbitLoaderInputs& inputs) {
        {
            // The scope ends before the callbacks below, so the model is never called back with
            // this lock held.
            std::lock_guard guard(lock);
            seen = inputs;
        }
        // Left empty once the model is paired, so it must be tested before it is called.
        if (inputs.firstRead) {
            // Two contacts and one thread become the first two numbers of the reading counts {2,
            // 1, 4, true}. No event reports the 4: it comes from textedThisYear in the stats
            // below.
            inputs.firstRead(MacFirstReadEvent::contacts(2));
            inputs.firstRead(MacFirstReadEvent::groupChats({thread}));
        }
        MacOrbitLoad load;
        load.withSignals = true;
        load.people = {placedRow(MacPersonRow::Source::mac, "Ann"),
                       placedRow(MacPersonRow::Source::phoneOnly, "Bo")};
        // Nine cards against two rows: a report that counted rows instead of taking this figure
        // would give 2.
        load.stats.cards = 9;
        load.stats.textedThisYear = 4;
        return load;
    }
};

TEST(MacModelOrbit, TheFirstReadFillsTheReadingCountsAndTheThreadsWithoutAScan) {
    ModelFixture fixture;
    fixture.arguments << "-PlimsyMacNoReveal"
                      << "YES";
    // Shared because the fake holds a mutex and can't be copied. The loader's lambda and the test
    // then see the same object, so what the load records in seen can be read here.
    auto fake = std::make_shared<FakeOrbitLoad>();
    fake->thread.chatRowID = 77;
    fake->thread.guid = "chat77";
    fixture.env.orbitLoad = [fake](const MacOrbitLoaderInputs& inputs) { return (*fake)(inputs); };
    auto model = fixture.start();
    ASSERT_EQ(model->firstScreen(), MacFirstScreen::reading);
    EXPECT_FALSE(model->joinReport());

    MacOrbitModel* orbit = model->orbitModel();
    EXPECT_FALSE(model->joinReport()) << "none before the orbit has loaded";
    orbit->reload();
    // The rows and the reading counts are awaited together, since being ready doesn't by itself
    // show that the counts have been filled in.
    ASSERT_TRUE(waitUntil([&] { return orbit->ready() && model->reading().done; }));
    settle(*model);
    {
        std::lock_guard guard(fake->lock);
        ASSERT_TRUE(fake->seen);
        EXPECT_EQ(fake->seen->host, model->sync()->host());
        EXPECT_EQ(fake->seen->workRoot, model->workRoot());
        EXPECT_EQ(fake->seen->accessProbe(), FullDiskAccess::State::granted);
        EXPECT_EQ(fake->seen->sources().messages, MacSources::locate(fixture.source()).messages);
    }

    // The reported counts stand; the orbit fills only what no report gave.
    EXPECT_EQ(model->reading(), (MacFirstReading{2, 1, 4, true}));
    EXPECT_TRUE(model->threadsScanned());
    ASSERT_EQ(model->threadList().shown.size(), 1u);
    EXPECT_EQ(model->threadList().shown[0].chatRowID, 77);
    EXPECT_FALSE(model->scanningThreads()) << "the reported chats stand in for a scan";

    auto report = model->joinReport();
    ASSERT_TRUE(report);
    // Ann's mac row gives the one joined and Bo's phoneOnly row the one phone only, so 1 + 1 = 2
    // placed.
    EXPECT_EQ(report->placed, 2);
    EXPECT_EQ(report->joined, 1);
    EXPECT_EQ(report->phoneOnly, 1);
    EXPECT_EQ(report->cards, 9);
    // Empty means not counted, which differs from a count of 0. The exported metrics keep the
    // difference by leaving the key out.
    EXPECT_FALSE(report->onlyOnPhone);
    // Compares the pointers, not the figures: an equal report built afresh would fail here.
    EXPECT_EQ(model->joinReport(), report) << "the same rows give the cached report";

    model->exportMetrics();
    ASSERT_TRUE(model->metricsUrl());
    auto json = nlohmann::json::parse(*readFileIfPresent(*model->metricsUrl()));
    EXPECT_EQ(json["orbit_placed"], 2);
    EXPECT_EQ(json["orbit_joined_to_a_mac_card"], 1);
    EXPECT_EQ(json["orbit_phone_only"], 1);
    EXPECT_EQ(json["orbit_possible_duplicates"], 0);
    EXPECT_EQ(json["orbit_cards"], 9);
    EXPECT_FALSE(json.contains("only_on_phone_sync_read"));

    orbit->reload();
    // Waits on the number of loads, because ready() was already reached by the first load and
    // couldn't show that the second has finished.
    ASSERT_TRUE(waitUntil([&] { return orbit->loads() == 2; }));
    auto again = model->joinReport();
    ASSERT_TRUE(again);
    // The loader gives the same figures again, so the report must be a different object with equal
    // contents.
    EXPECT_NE(again, report) << "new rows are counted again";
    EXPECT_EQ(*again, *report);
}

// The cached report hangs on two things, the shown rows and the only on phone count. Here the rows
// stay as they are and the count alone changes.
TEST(MacModelOrbit, TheJoinReportIsCountedAgainWhenTheOnlyOnPhoneCountChanges) {
    ModelFixture fixture;
    auto fake = std::make_shared<FakeOrbitLoad>();
    fixture.env.orbitLoad = [fake](const MacOrbitLoaderInputs& inputs) { return (*fake)(inputs); };
    auto model = fixture.start();
    auto host = model->sync()->host();
    testsOwnIo([&] { host->completePairing(fixture.now, 4); });
    settle(*model);
    MacOrbitModel* orbit = model->orbitModel();
    orbit->reload();
    ASSERT_TRUE(waitUntil([&] { return orbit->ready(); }));
    settle(*model);
    auto report = model->joinReport();
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->onlyOnPhone) << "no sync read has counted the cards yet";

    // Off the guard: the sync's own work may still hold the lock while it writes.
    testsOwnIo([&] {
        IoMutexLock guard(host->lock());
        // An empty list is still a list that was read, so the count becomes 0 rather than staying
        // empty.
        host->cardKeys = std::vector<std::string>{};
    });
    // The status picks up the new keys through a refresh, so the report is asked for again only
    // once the status has a count.
    model->sync()->refresh();
    ASSERT_TRUE(waitUntil([&] { return model->sync()->status().onlyOnPhone.has_value(); }));
    auto counted = model->joinReport();
    ASSERT_TRUE(counted);
    EXPECT_NE(counted, report);
    EXPECT_EQ(counted->onlyOnPhone, 0);
    // Still one load, so the new report can't be due to new rows.
    EXPECT_EQ(orbit->loads(), 1) << "the same rows";
    EXPECT_EQ(model->joinReport(), counted);
}

TEST(MacModelOrbit, PairedTheLoaderGetsNoFirstReadReports) {
    ModelFixture fixture;
    auto fake = std::make_shared<FakeOrbitLoad>();
    fixture.env.orbitLoad = [fake](const MacOrbitLoaderInputs& inputs) { return (*fake)(inputs); };
    // The argument goes in before the model starts and is acted on by applyLaunchOptions(). The
    // pairing is awaited before the reload, as a load begun earlier could still get the first
    // read's callback.
    fixture.arguments << "-PlimsyMacPairCode"
                      << "ABCDEF";
    auto model = fixture.start();
    model->applyLaunchOptions();
    ASSERT_TRUE(waitUntil([&] { return model->pairing().has_value(); }));
    MacOrbitModel* orbit = model->orbitModel();
    orbit->reload();
    ASSERT_TRUE(waitUntil([&] { return orbit->ready(); }));
    settle(*model);
    std::lock_guard guard(fake->lock);
    ASSERT_TRUE(fake->seen);
    EXPECT_FALSE(fake->seen->firstRead);
    // The load's stats still carry textedThisYear = 4, yet the counts keep their defaults: once
    // paired, neither events nor stats fill them.
    EXPECT_EQ(model->reading(), MacFirstReading{});
}

TEST(MacModelOrbit, PlacingSinksGoThroughTheSyncHostsMirror) {
    ModelFixture fixture;
    auto model = fixture.start();
    auto sinks = model->placingSinks();
    auto* mirror = dynamic_cast<MacMirrorSink*>(sinks.placement.get());
    ASSERT_NE(mirror, nullptr);
    // Both sinks lead to one mirror object, so placements and labels go through the same sync
    // host.
    EXPECT_EQ(dynamic_cast<MacMirrorSink*>(sinks.labels.get()), mirror);
    EXPECT_EQ(mirror->host(), model->sync()->host());
    EXPECT_FALSE(sinks.placement->canPlace());
    EXPECT_EQ(sinks.labels->editing(), MacPlacingAvailability::notPaired);
}

// The page offers the LinkedIn filter while the feature is on, and follows it being turned.
TEST(MacModelOrbit, TheOrbitModelFollowsWhetherLinkedInIsOn) {
    ModelFixture fixture;
    auto model = fixture.start();
    MacOrbitModel* orbit = model->orbitModel();
    EXPECT_EQ(orbit->linkedInOn(), model->linkedIn()->isOn());
    // Whichever way the feature starts, going on and then off makes at least one real change for
    // the orbit model to follow.
    for (bool on : {true, false}) {
        model->linkedIn()->setOn(on);
        EXPECT_TRUE(waitUntil([&] { return orbit->linkedInOn() == on; })) << on;
    }
}

// A people load that found no writable work folder names it, blames no read access, and loads
// again by itself at the next sync's news and when the window comes back, until the folder mends.
TEST(MacModelOrbit, AnUnwritableWorkFolderIsTriedAgainAtEachSyncAndWhenTheWindowComesBack) {
    ModelFixture fixture;
    // The number of loads that still find the folder blocked. Atomic because loads may run off the
    // test's thread.
    auto blockedLoads = std::make_shared<std::atomic<int>>(2);
    fixture.env.orbitLoad = [blockedLoads](const MacOrbitLoaderInputs& inputs) {
        MacOrbitLoad load;
        // fetch_sub gives the value before the subtraction: 2 and 1 fail the first two loads, 0
        // lets the third through, and later loads see negative numbers and succeed too.
        if (blockedLoads->fetch_sub(1) > 0) {
            load.workFolderUnwritable = true;
            load.readFailure = "The folder " + inputs.workRoot.string() +
                               " isn't writable, so Plimsy for Mac has nowhere to copy what it reads.";
            return load;
        }
        load.withSignals = true;
        load.people = {placedRow(MacPersonRow::Source::mac, "Ann")};
        return load;
    };
    auto model = fixture.start();
    MacOrbitModel* orbit = model->orbitModel();
    orbit->reload();  // the page's first load
    // A load that fails is counted as well, so loads() tells the attempts apart.
    ASSERT_TRUE(waitUntil([&] { return orbit->loads() == 1; }));
    EXPECT_TRUE(orbit->workFolderUnwritable());
    EXPECT_NE(orbit->readProblem().toStdString().find(model->workRoot().string() + " isn't writable"),
              std::string::npos);

    // A sync's news: the folder is still unwritable.
    model->sync()->hostStatusChanged();
    ASSERT_TRUE(waitUntil([&] { return orbit->loads() == 2; }));
    EXPECT_TRUE(orbit->workFolderUnwritable());

    // The window comes back once the folder was mended: the page reads again.
    model->refreshAccess();
    ASSERT_TRUE(waitUntil([&] { return orbit->loads() == 3; }));
    EXPECT_FALSE(orbit->workFolderUnwritable());
    EXPECT_TRUE(orbit->readProblem().isEmpty());
    EXPECT_EQ(orbit->people(), 1);

    // Nothing stands in the way any more: neither asks for another load.
    int refreshes = 0;
    // That no load follows can be checked only after both triggers have run, so their signals are
    // awaited before the load count is read.
    bool accessRefreshed = false;
    QObject::connect(model->sync(), &MacSync::refreshed, [&] { ++refreshes; });
    QObject::connect(model.get(), &MacModel::accessRefreshed, [&] { accessRefreshed = true; });
    model->refreshAccess();
    model->sync()->hostStatusChanged();
    ASSERT_TRUE(waitUntil([&] { return accessRefreshed && refreshes > 0; }));
    // A load begun but not yet finished wouldn't show in loads(), so this is checked too.
    EXPECT_FALSE(orbit->loading());
    EXPECT_EQ(orbit->loads(), 3);
}

}  // namespace mac_model_orbit_test
}  // namespace plimsy::testing
