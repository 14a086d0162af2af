/*
 * Replaces a small file whole by way of a temporary neighbour, reads one back under a size bound,
 * and clears temporaries that a dead process left behind. The writer and the cleaner share one
 * name mark, so a change to how temporaries are named must be matched in the name test. Writing
 * reports failure by throwing; reading and cleaning report it through a missing result or a lower
 * count.
 */
#include "people/base/atomic_file.h"

#include "people/base/file_write_gate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <system_error>

namespace plimsy {

namespace fs = std::filesystem;

namespace {

// Takes the error number as an argument because cleanup calls made before it may already have
// changed errno.
[[noreturn]] void fail(const std::string& what, const fs::path& file, int error) {
    throw FileError(what + ": " + std::strerror(error), file, error);
}

constexpr std::string_view temporaryMark = ".tmp-";

}  // namespace

void writeFileAtomically(const fs::path& path, std::string_view contents) {
    std::error_code error;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), error);
        if (error)
            throw FileError("cannot create folder " + path.parent_path().string() + ": " + error.message(),
                            path, error.value());
    }
    // Asked before a temporary is made, so a refusal leaves no stray file behind; a nonzero answer
    // is reported as the error number.
    if (const int refused = fileWriteRefusal(path)) fail("cannot write " + path.string(), path, refused);
    std::random_device device;
    fs::path temporary = path;
    temporary += std::string(temporaryMark) + std::to_string(device());
    // O_EXCL refuses a name already taken rather than writing into another writer's temporary. The
    // rename carries mode 0600 along, so the target ends up open to its owner alone, whatever mode
    // it had before.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) fail("cannot write " + path.string(), path, errno);
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        // May take fewer bytes than offered: if 4096 of 10000 go out, the next pass offers the
        // remaining 5904.
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            fail("cannot write " + path.string(), path, saved);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The descriptor is closed whether or not the flush worked.
    int synced = ::fsync(fd);
    // Kept at once, since close may overwrite errno. A failing close also counts as a failed
    // write, but an earlier flush error takes precedence.
    int saved = errno;
    if (::close(fd) != 0 && synced == 0) {
        synced = -1;
        saved = errno;
    }
    if (synced != 0) {
        ::unlink(temporary.c_str());
        fail("cannot write " + path.string(), path, saved);
    }
    // Must follow the flush: renamed first, the new name could point at incomplete contents after
    // a power loss.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(temporary.c_str());
        fail("cannot replace " + path.string(), path, saved);
    }
    // The new name is only as lasting as the folder's own entry for it.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) fail("cannot flush folder " + folder.string(), path, errno);
    const int flushed = ::fsync(folderFd);
    const int flushError = errno;
    ::close(folderFd);
    // A file system that cannot flush a folder (EINVAL) keeps the rename as well as it can.
    if (flushed != 0 && flushError != EINVAL)
        fail("cannot flush folder " + folder.string(), path, flushError);
}

bool isAtomicWriteLeftover(const std::string& fileName) {
    // The last mark counts and something must precede it: "a.tmp-1.tmp-22" passes on "22", while
    // ".tmp-22" and "a.tmp-" do not.
    const std::size_t mark = fileName.rfind(temporaryMark);
    if (mark == std::string::npos || mark == 0) return false;
    const std::string_view digits = std::string_view(fileName).substr(mark + temporaryMark.size());
    return !digits.empty() &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::size_t removeAtomicWriteLeftovers(const fs::path& folder) {
    std::size_t removed = 0;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return 0;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::directory_entry& entry = *entries;
        if (!isAtomicWriteLeftover(entry.path().filename().string())) continue;
        std::error_code ignored;
        // The link itself is examined, not its target, so a symbolic link with a matching name
        // stays, as does an entry whose status cannot be read.
        if (!fs::is_regular_file(entry.symlink_status(ignored))) continue;
        if (fs::remove(entry.path(), ignored)) ++removed;
    }
    return removed;
}

std::optional<std::string> readFileIfPresent(const fs::path& path, std::size_t maxBytes) {
    // Without waiting: opening a pipe with no writer would block until one comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> contents;
    struct stat info = {};
    // Kind and size come from the open descriptor, so they describe the very file being read even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uintmax_t>(info.st_size) <= maxBytes) {
        // Read to one byte past the bound, so a file that grew since is refused too.
        std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
        std::size_t filled = 0;
        bool failed = false;
        while (filled <= maxBytes) {
            // Reached only when the file outgrew its reported size. With a bound of 10 and a
            // reported size of 3, the buffer grows 4, 8, 11; filling all 11 ends the loop and
            // refuses the file.
            if (filled == text.size()) text.resize(std::min(text.size() * 2, maxBytes + 1));
            const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) failed = true;
            if (got <= 0) break;
            filled += static_cast<std::size_t>(got);
        }
        if (!failed && filled <= maxBytes) {
            text.resize(filled);
            contents = std::move(text);
        }
    }
    ::close(fd);
    return contents;
}

}  // namespace plimsy
