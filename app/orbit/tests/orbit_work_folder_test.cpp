// The people load when its work folder cannot be made: the phone's placements still show, the
// folder is named as not writable, and the next load once it can be made reads again.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/orbit/orbit_page_model.h"
#include "app/tests/app_test_support.h"
#include "people/handles/handle_key.h"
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
        std::lock_guard guard(host->lock());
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

}  // namespace orbit_work_folder_test
}  // namespace plimsy
