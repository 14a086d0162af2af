// Work folders removed off the caller's thread: everything in them goes, a link inside is removed
// as a link, and waiting returns once every handed-over folder is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "signals/reading/work_folder_removal.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace work_folder_removal_test {

namespace fs = std::filesystem;
using testing::ScratchDir;

TEST(WorkFolderRemoval, RemovesHandedOverFoldersWithoutFollowingLinks) {
    ScratchDir dir;
    const fs::path kept = dir / "kept";
    fs::create_directories(kept);
    testing::writeText(kept / "precious.txt", "stay");

    for (int i = 0; i < 5; ++i) {
        const fs::path folder = dir / ("sync-" + std::to_string(i));
        fs::create_directories(folder / "ab0");
        testing::writeText(folder / "chat.db", "copy");
        testing::writeText(folder / "ab0" / "AddressBook-v22.abcddb", "copy");
        fs::create_directory_symlink(kept, folder / "link");
        WorkFolderRemoval::removeLater(folder);
    }
    WorkFolderRemoval::removeLater(dir / "never-made");
    WorkFolderRemoval::waitUntilIdle();

    for (int i = 0; i < 5; ++i) EXPECT_FALSE(fs::exists(dir / ("sync-" + std::to_string(i)))) << i;
    EXPECT_EQ(testing::readText(kept / "precious.txt"), "stay");
}

}  // namespace work_folder_removal_test
}  // namespace plimsy
