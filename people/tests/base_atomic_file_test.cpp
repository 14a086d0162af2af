// The atomic writer when the flush to disk fails. The test binary stands in for the C library's
// fsync, so that a flush can be made to fail on demand; otherwise every call reaches the real one.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "people/base/atomic_file.h"
#include "tools/testsupport/test_support.h"

namespace {

std::atomic<bool> failFlush{false};

}  // namespace

extern "C" int fsync(int fd) {
    if (failFlush.load()) {
        errno = EIO;
        return -1;
    }
    using Fsync = int (*)(int);
    static const Fsync real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace plimsy {
namespace {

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

    failFlush = true;
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_THROW(writeFileAtomically(path, "new"), FileError);
    failFlush = false;

    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(readFileIfPresent(path), "old");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u);  // no temporary file left beside it
}

}  // namespace
}  // namespace plimsy
