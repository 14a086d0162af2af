// The app model's group threads, contact names and pins, its book counts and its Composer index,
// on a generated sample with the stores in memory.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <filesystem>
#include <fstream>

#include "app/tests/model_fixture.h"
#include "people/handles/handle_key.h"
#include "tools/testsupport/faults/source_faults.h"

namespace plimsy::testing {
namespace mac_model_threads_test {

namespace fs = std::filesystem;
using Kind = MacModel::Phase::Kind;

// Work folders of the given kind still in the work root.
int workFolders(const MacModel& model, const std::string& prefix) {
    int found = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(model.workRoot(), error))
        if (entry.path().filename().string().starts_with(prefix)) ++found;
    return found;
}

bool scanLanded(MacModel& model) {
    const bool landed = waitUntil(
        [&] { return model.threadsScanned() && !model.scanningThreads() && !model.loadingNames(); });
    settle(model);
    return landed;
}

TEST(MacModelThreads, AScanRunsOnlyWithAccessOutsideAReadAndOneAtATime) {
    {
        ModelFixture fixture;
        fixture.arguments << "-PlimsyMacPretendNoAccess"
                          << "YES";
        auto model = fixture.start();
        model->scanGroupThreads();
        EXPECT_FALSE(model->scanningThreads());
        settle(*model);
        EXPECT_FALSE(model->threadsScanned());
    }
    ModelFixture fixture;
    auto model = fixture.start();
    ASSERT_EQ(model->fda(), FullDiskAccess::State::granted);
    model->setPhase(MacModel::Phase::of(Kind::reading));
    model->scanGroupThreads();
    EXPECT_FALSE(model->scanningThreads()) << "a head-start read brings its own threads";
    model->setPhase(MacModel::Phase::of(Kind::idle));

    QSignalSpy threadChanges(model.get(), &MacModel::threadListChanged);
    model->scanGroupThreads();
    EXPECT_TRUE(model->scanningThreads());
    model->scanGroupThreads();  // ignored while the first runs
    ASSERT_TRUE(scanLanded(*model));
    EXPECT_EQ(threadChanges.count(), 1) << "one landing, told once: the threads and the scanned flag";
    EXPECT_EQ(model->threadList().shown.size(), 3u);
    EXPECT_FALSE(model->localNames().byHandle.empty()) << "names follow the scan";
    EXPECT_EQ(workFolders(*model, "scan-"), 0);
    EXPECT_EQ(workFolders(*model, "names-"), 0);
}

// A scan that cannot read Messages is no scan: the list stays as it was and Crews still offers
// to find the chats; the scan after the database is mended lands.
TEST(MacModelThreads, AFailedScanIsNoScanLeavesNoFolderAndTheNextOneLands) {
    ModelFixture fixture;
    auto model = fixture.start();
    const auto chat = MacSources::locate(fixture.source()).messages;
    ASSERT_TRUE(chat);
    std::optional<faults::SourceFaultOn> damaged(std::in_place, *chat, faults::SourceFault::damaged);

    QSignalSpy threadChanges(model.get(), &MacModel::threadListChanged);
    model->scanGroupThreads();
    ASSERT_TRUE(waitUntil([&] { return !model->scanningThreads(); }));
    settle(*model);
    EXPECT_FALSE(model->threadsScanned());
    EXPECT_TRUE(model->threadList().shown.empty());
    EXPECT_EQ(threadChanges.count(), 0);
    EXPECT_EQ(workFolders(*model, "scan-"), 0);
    EXPECT_EQ(workFolders(*model, "names-"), 0);

    damaged.reset();
    model->scanGroupThreads();
    ASSERT_TRUE(scanLanded(*model));
    EXPECT_EQ(model->threadList().shown.size(), 3u);
}

TEST(MacModelThreads, APinToggledTwiceEndsAsItWasAndTheHostHearsBothStars) {
    ModelFixture fixture;
    auto model = fixture.start();
    auto host = model->sync()->host();
    const SyncSecrets secrets = testsOwnIo([&] { return host->completePairing(fixture.now, 4); });
    model->scanGroupThreads();
    ASSERT_TRUE(scanLanded(*model));
    ASSERT_FALSE(model->threadList().shown.empty());
    const MacGroupThread thread = model->threadList().shown.back();
    const ThreadPins before = model->threadList().pins;
    ASSERT_FALSE(before.contains(thread.chatRowID));
    const std::string key = HandleKey::threadKey(secrets.handleSalt, thread.guid);
    auto star = [&] {
        auto mirror = testsOwnIo([&] { return host->mirrorSnapshot(); });
        EXPECT_TRUE(mirror && mirror->stars.contains(key));
        return mirror && mirror->stars.contains(key) ? mirror->stars.at(key) : SyncStar{};
    };

    // The list shows the pin at once; the file and the star follow on the worker.
    model->togglePin(thread);
    EXPECT_TRUE(model->threadList().pins.contains(thread.chatRowID));
    settle(*model);
    EXPECT_EQ(model->pinStore().load(), model->threadList().pins);
    EXPECT_TRUE(star().starred);

    model->togglePin(thread);
    EXPECT_EQ(model->threadList().pins, before);
    settle(*model);
    EXPECT_EQ(model->pinStore().load(), before);
    EXPECT_FALSE(star().starred);

    // A pins file that cannot be written gives the pins back; the host still hears the current
    // state.
    fs::remove(model->pinStore().url());
    fs::create_directories(model->pinStore().url());
    fixture.now = fixture.now.adding(60);
    model->togglePin(thread);
    settle(*model);
    EXPECT_EQ(model->threadList().pins, before);
    EXPECT_FALSE(star().starred);
    EXPECT_EQ(star().actedAt, fixture.now);
}

TEST(MacModelBook, TwoQuickRefreshesApplyOnlyTheSecond) {
    ModelFixture fixture;
    auto model = fixture.start();
    std::vector<std::optional<Date>> landed;
    QObject::connect(model.get(), &MacModel::bookChanged, model.get(), [&] {
        landed.push_back(model->book() ? std::optional<Date>(model->book()->asOf) : std::nullopt);
    });
    const Date first = fixture.now;
    model->refreshBookCounts(true);
    fixture.now = first.adding(60);
    model->refreshBookCounts(true);
    ASSERT_TRUE(waitUntil([&] { return model->book().has_value(); }));
    settle(*model);
    // The first read may still be running: the second takes its facts rather than copying the
    // databases again, and only the second refresh lands.
    EXPECT_TRUE(waitUntil([&] { return workFolders(*model, "book-") == 0; }));
    settle(*model);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_TRUE(landed[0] == first || landed[0] == fixture.now);
    EXPECT_EQ(model->bookBlock().kind, BookBlock::Kind::counts);

    // Nothing to read still counts as access for the block, but reads no counts.
    model->setFda(FullDiskAccess::State::nothingToRead);
    model->refreshBookCounts(false);
    EXPECT_FALSE(model->book());
    EXPECT_EQ(model->bookBlock().kind, BookBlock::Kind::none);
    model->setFda(FullDiskAccess::State::missing);
    EXPECT_EQ(model->bookBlock().kind, BookBlock::Kind::needsAccess);
}

TEST(MacModelCompose, TheIndexIsRebuiltOncePerRealChangeOfItsInputs) {
    ModelFixture fixture;
    auto model = fixture.start();
    EXPECT_TRUE(model->composeFollowing());
    EXPECT_EQ(model->composeRevision(), 0) << "empty inputs at start build nothing";

    model->scanGroupThreads();
    ASSERT_TRUE(scanLanded(*model));
    ASSERT_FALSE(model->localNames().byHandle.empty());
    // The threads landed, then the names: one rebuild each. The index is built on the pool, which
    // a busy machine may not have run yet.
    EXPECT_EQ(model->composeRevision(), 2);
    ASSERT_TRUE(waitUntil([&] { return model->composeIndex()->revision() == model->composeRevision(); }));
    ASSERT_EQ(model->composeIndex()->revision(), 2);
    EXPECT_EQ(model->composeIndex()->inputs(), model->composeInputs());
    EXPECT_EQ(model->composeIndex()->inputs().threads, model->threadList().shown);

    // The same threads and names again change nothing.
    const auto index = model->composeIndex();
    model->scanGroupThreads();
    ASSERT_TRUE(waitUntil([&] { return !model->scanningThreads() && !model->loadingNames(); }));
    settle(*model);
    EXPECT_EQ(model->composeRevision(), 2);
    EXPECT_EQ(model->composeIndex(), index);
}

}  // namespace mac_model_threads_test
}  // namespace plimsy::testing
