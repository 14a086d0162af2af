// The atomic writer when the flush to disk fails, and the reader before files that are not small
// regular files. The test binary stands in for the C library's fsync, so that a flush can be made
// to fail on demand; otherwise every call reaches the real one.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "people/base/atomic_file.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

namespace base_atomic_file_test {

std::atomic<bool> failFlush{false};
// Flushes of folders, counted while the test looks.
std::atomic<int> folderFlushes{0};

}  // namespace base_atomic_file_test

extern "C" int fsync(int fd) {
    if (::base_atomic_file_test::failFlush.load()) {
        errno = EIO;
        return -1;
    }
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) ++::base_atomic_file_test::folderFlushes;
    using Fsync = int (*)(int);
    static const Fsync real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace plimsy {
namespace base_atomic_file_test {

namespace fs = std::filesystem;

std::size_t openDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

TEST(AtomicFileTest, AFailedFlushClosesTheFileAndLeavesNoTrace) {
    testing::ScratchDir dir;
    const fs::path path = dir / "state.json";
    writeFileAtomically(path, "old");
    const std::size_t before = openDescriptors();

    ::base_atomic_file_test::failFlush = true;
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_THROW(writeFileAtomically(path, "new"), FileError);
    ::base_atomic_file_test::failFlush = false;

    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(readFileIfPresent(path), "old");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u);  // no temporary file left beside it
}

TEST(AtomicFileTest, TheFolderIsFlushedAfterTheRename) {
    testing::ScratchDir dir;
    ::base_atomic_file_test::folderFlushes = 0;
    writeFileAtomically(dir / "state.json", "new");
    // Without it a power loss can take the rename back while the old file's blocks are reused.
    EXPECT_GE(::base_atomic_file_test::folderFlushes.load(), 1);
}

TEST(AtomicFileTest, LeftoversOfAnInterruptedWriteAreRemovedAndOtherFilesKept) {
    testing::ScratchDir dir;
    const std::vector<std::string> leftovers = {"sync-mirror.sealed.tmp-3735928559", "sync-marks.json.tmp-0"};
    const std::vector<std::string> kept = {"sync-mirror.sealed", "notes.tmp",        "notes.tmp-",
                                           "notes.tmp-12ab",     "notes.tmp-12.bak", ".tmp-123"};
    for (const auto& name : leftovers) testing::writeText(dir / name, "half");
    for (const auto& name : kept) testing::writeText(dir / name, "theirs");
    fs::create_directory(dir / "photos.tmp-42");  // a folder is never this writer's
    testing::writeText(dir / "work" / "inner.json.tmp-7", "not at the top");

    EXPECT_EQ(removeAtomicWriteLeftovers(dir.path()), leftovers.size());

    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_EQ(readFileIfPresent(dir / name), "theirs") << name;
    EXPECT_TRUE(fs::is_directory(dir / "photos.tmp-42"));
    EXPECT_TRUE(fs::exists(dir / "work" / "inner.json.tmp-7"));
    EXPECT_EQ(removeAtomicWriteLeftovers(dir / "missing"), 0u);
}

TEST(AtomicFileTest, ReadsOnlySmallRegularFilesAndNeverWaits) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::optional<std::size_t> readBytes;  // nothing: read as absent
    };
    const auto sized = [](std::size_t bytes) {
        return [bytes](const fs::path& path) {
            writeFileAtomically(path, "");
            fs::resize_file(path, bytes);
        };
    };
    const std::vector<Case> cases = {
        {"a small file", [](const fs::path& path) { writeFileAtomically(path, "{\"a\":1}"); }, 7},
        {"an empty file", sized(0), 0},
        {"a file at the bound", sized(smallFileMaxBytes), smallFileMaxBytes},
        {"a file one byte past the bound", sized(smallFileMaxBytes + 1), std::nullopt},
        {"a pipe nobody writes to", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         std::nullopt},
        {"a device", [](const fs::path& path) { fs::create_symlink("/dev/null", path); }, std::nullopt},
        {"a folder", [](const fs::path& path) { fs::create_directory(path); }, std::nullopt},
        {"nothing", [](const fs::path&) {}, std::nullopt},
    };
    for (const auto& c : cases) {
        testing::ScratchDir dir;
        const fs::path path = dir / "state.json";
        c.make(path);
        auto read = std::async(std::launch::async, [&] { return readFileIfPresent(path); });
        if (read.wait_for(testing::waitDeadline()) != std::future_status::ready) {
            ADD_FAILURE() << c.name << ": the read waits";
            // A writer that comes and goes lets a read stuck on a pipe end.
            const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
        const auto text = read.get();
        EXPECT_EQ(text ? std::optional<std::size_t>(text->size()) : std::nullopt, c.readBytes) << c.name;
    }
}

}  // namespace base_atomic_file_test
}  // namespace plimsy
