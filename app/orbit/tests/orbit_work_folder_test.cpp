// The people load's work folder: when it cannot be made, the phone's placements still show, the
// folder is named as not writable, and the next load once it can be made reads again; while
// another read's copies are on disk, the load waits for them to go, and a newer load replaces it.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "app/orbit/orbit_page_model.h"
#include "app/tests/app_test_support.h"
#include "people/handles/handle_key.h"
#include "signals/headstart/book_facts.h"
#include "signals/reading/copy_turn.h"
#include "signals/reading/read_only_database.h"
#include "signals/reading/work_folder_removal.h"
#include "signals/synchost/mac_sync_host.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace orbit_work_folder_test {

namespace fs = std::filesystem;

TEST(OrbitWorkFolder, AWorkFolderThatCannotBeMadeShowsTheMirrorNamesTheFolderAndRecovers) {
    testing::ScratchDir dir;
    generateSampleSource(dir / "root", SampleSourceOptions::tiny(3));
    const Date now = Date::since1970(1'800'000'000.0);
    auto host = std::make_shared<MacSyncHost>(
        dir / "state", std::make_shared<MemorySyncSecretsStore>(),
        [&] { return MacSources::locate(dir / "root"); }, dir / "host-work",
        ThreadPinStore(dir / "thread-pins.json"), [now] { return now; },
        [] { return FullDiskAccess::State::granted; });
    const SyncSecrets secrets = host->completePairing(now, 3);
    {
        IoMutexLock guard(host->lock());
        host->macPlacingEdit(secrets, [&](SyncMirror& mirror) {
            for (const char* handle : {"+14065550101", "friend@example.com"}) {
                SyncPlacement placement({HandleKey::key(secrets.handleSalt, handle)}, Layer::family,
                                        Ring::inner, Pull::hold, now, SyncDevice::phone);
                mirror.placements[placement.id] = placement;
            }
            return true;
        });
    }
    ASSERT_TRUE(host->flushMirror());

    // A file stands where the work root's parent should be: no folder can be made under it.
    const fs::path blocker = dir / "blocked";
    testing::writeText(blocker, "");
    MacOrbitLoaderInputs inputs;
    inputs.host = host;
    inputs.sources = [&] { return MacSources::locate(dir / "root"); };
    inputs.workRoot = blocker / "work";
    inputs.accessProbe = [] { return FullDiskAccess::State::granted; };
    inputs.clock = [now] { return now; };
    MacOrbitModel model([inputs] { return MacOrbitModel::peopleLoad(inputs); });
    auto loadOnce = [&model] {
        const int before = model.loads();
        model.reload();
        ASSERT_TRUE(testing::waitUntil([&] { return model.loads() > before; }));
    };

    loadOnce();
    EXPECT_EQ(model.people(), 2) << "the phone's placements show";
    const std::string problem = model.readProblem().toStdString();
    EXPECT_NE(problem.find(inputs.workRoot.string() + " isn't writable"), std::string::npos) << problem;
    EXPECT_EQ(problem.find("Messages"), std::string::npos) << problem;
    EXPECT_EQ(problem.find("Full Disk Access"), std::string::npos) << problem;
    EXPECT_EQ(problem.find("What was read before"), std::string::npos)
        << "nothing was read before: " << problem;

    // The folder can be made again: the next load reads this computer's people too.
    fs::remove(blocker);
    loadOnce();
    EXPECT_TRUE(model.readProblem().isEmpty()) << model.readProblem().toStdString();
    EXPECT_GT(model.people(), 2);
}

TEST(OrbitWorkFolder, ALoadWaitsForTheCopiesOfTheReadBeforeItAndANewerOneReplacesIt) {
    testing::ScratchDir dir;
    generateSampleSource(dir / "root", SampleSourceOptions::tiny(4));
    const MacSources sources = MacSources::locate(dir / "root");
    const fs::path workRoot = dir / "work";
    auto orbitFolders = [&] {
        int count = 0;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(workRoot, error))
            count += entry.path().filename().string().rfind("orbit-", 0) == 0;
        return count;
    };

    // A book read holds its copies until it is let go.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> holding{false};
    auto book = std::async(std::launch::async, [&] {
        ReadOnlyDatabase::setPartCopiedHook([&](std::string_view suffix, const fs::path& part) {
            if (!suffix.empty() || part.filename() != "chat.db") return;
            holding = true;
            released.wait();
        });
        BookFacts facts = BookFactsReader::read(sources, workRoot);
        ReadOnlyDatabase::setPartCopiedHook(nullptr);
        return facts;
    });
    ASSERT_TRUE(testing::waitUntil([&] { return holding.load(); }));

    MacOrbitLoaderInputs inputs;
    inputs.sources = [sources] { return sources; };
    inputs.workRoot = workRoot;
    inputs.accessProbe = [] { return FullDiskAccess::State::granted; };
    MacOrbitModel model([inputs] { return MacOrbitModel::peopleLoad(inputs); });
    model.reload();
    ASSERT_TRUE(testing::waitUntil([] { return CopyTurn::waiting() == 1; }));
    EXPECT_EQ(orbitFolders(), 0) << "no copies beside the book read's";
    // A second request while it waits: only the newer load lands.
    model.reload();
    EXPECT_EQ(model.loads(), 0);

    release.set_value();
    EXPECT_FALSE(book.get().handles.empty());
    ASSERT_TRUE(testing::waitUntil([&] { return model.loads() == 1; }));
    EXPECT_GT(model.people(), 0);
    EXPECT_TRUE(model.readProblem().isEmpty()) << model.readProblem().toStdString();
    WorkFolderRemoval::waitUntilIdle();
    EXPECT_EQ(orbitFolders(), 0);
}

}  // namespace orbit_work_folder_test
}  // namespace plimsy
