#include "signals/reading/snapshot_copy.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "signals/reading/read_only_database.h"

namespace plimsy {

namespace fs = std::filesystem;

namespace {

// Closes the descriptor however the copy ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::int64_t nanosOf(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + static_cast<std::int64_t>(time.tv_nsec);
}

// A directory keeps the errno a read of it gives; every other kind of file that is not
// regular is refused by name.
std::optional<CopyFailure> refusal(mode_t mode) {
    if (S_ISREG(mode)) return std::nullopt;
    if (S_ISDIR(mode)) return CopyFailure{EISDIR, false};
    return CopyFailure{0, true};
}

// Copies up to `left` bytes from the current offsets: in the kernel where it can, else by
// reads and writes. Returns 0 or the errno of the failing call; ECANCELED once the read the copy
// is for should stop, looked at before each run of a few dozen megabytes (a fraction of a second
// even from a slow disk).
int copyBytes(int in, int out, std::int64_t left) {
    bool kernelCopy = true;
    std::array<char, 1 << 16> buffer;
    std::int64_t sinceLook = 0;
    constexpr std::int64_t kBytesPerLook = std::int64_t{32} << 20;
    while (left > 0) {
        if (sinceLook >= kBytesPerLook || sinceLook == 0) {
            if (ReadOnlyDatabase::readsShouldStop()) return ECANCELED;
            sinceLook = 0;
        }
        std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(left, kBytesPerLook - sinceLook));
        if (kernelCopy) {
            ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, want, 0);
            if (copied > 0) {
                left -= copied;
                sinceLook += copied;
                continue;
            }
            if (copied == 0) return 0;  // the file shrank: what is left is all there is
            if (errno == EINTR) continue;
            if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) {
                kernelCopy = false;  // plain reads and writes from here on
                continue;
            }
            return errno;
        }
        ssize_t got = ::read(in, buffer.data(), std::min(want, buffer.size()));
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        for (ssize_t done = 0; done < got;) {
            ssize_t wrote = ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (wrote < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            done += wrote;
        }
        left -= got;
        sinceLook += got;
    }
    return 0;
}

// Copies the first `size` bytes and keeps the file's holes: only the runs of data are written,
// and the size is set at the end. A file system that cannot tell holes from data has the whole
// file copied. Returns 0 or the errno of the failing call.
int copyKeepingHoles(int in, int out, std::int64_t size) {
    std::int64_t at = 0;
    while (at < size) {
        const off_t data = ::lseek(in, static_cast<off_t>(at), SEEK_DATA);
        if (data < 0 && errno == ENXIO) break;  // nothing but a hole up to the end
        if (data < 0 && (errno == EINVAL || errno == EOPNOTSUPP)) {
            if (::lseek(in, static_cast<off_t>(at), SEEK_SET) < 0 ||
                ::lseek(out, static_cast<off_t>(at), SEEK_SET) < 0)
                return errno;
            return copyBytes(in, out, size - at);
        }
        if (data < 0) return errno;
        if (data >= size) break;
        const off_t hole = ::lseek(in, data, SEEK_HOLE);
        if (hole < 0) return errno;
        const std::int64_t end = std::min<std::int64_t>(hole, size);
        if (::lseek(in, data, SEEK_SET) < 0 || ::lseek(out, data, SEEK_SET) < 0) return errno;
        if (int error = copyBytes(in, out, end - data); error != 0) return error;
        at = end;
    }
    // A hole at the end is a size, not data; a file that shrank meanwhile is copied as far as
    // it went.
    struct stat now {};
    if (::fstat(in, &now) != 0) return errno;
    if (::ftruncate(out, static_cast<off_t>(std::min<std::int64_t>(size, now.st_size))) != 0) return errno;
    return 0;
}

// The data of the file `info` describes: its holes take no room in a copy.
std::uint64_t allocatedOf(const struct stat& info) {
    return std::min<std::uint64_t>(static_cast<std::uint64_t>(info.st_blocks) * 512,
                                   static_cast<std::uint64_t>(info.st_size));
}

// Whether the folder of `out` lacks the room for the data `info` describes: a copy that cannot
// fit is not begun, so it never fills the disk on the way to failing.
bool lacksRoomFor(int out, const struct stat& info) {
    struct statvfs room {};
    if (::fstatvfs(out, &room) != 0) return false;  // unknown: the copy's own writes will tell
    return allocatedOf(info) > static_cast<std::uint64_t>(room.f_bavail) * room.f_frsize;
}

DatabaseStamp::Part partOf(const fs::path& path, bool withHeader) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    DatabaseStamp::Part part{true,
                             static_cast<std::uint64_t>(info.st_dev),
                             static_cast<std::uint64_t>(info.st_ino),
                             static_cast<std::int64_t>(info.st_size),
                             nanosOf(info.st_mtim),
                             nanosOf(info.st_ctim),
                             {}};
    if (!withHeader || !S_ISREG(info.st_mode)) return part;  // never opened: the copy refuses it
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) return part;
    struct stat opened {};
    if (::fstat(file.fd, &opened) != 0 || !S_ISREG(opened.st_mode)) return part;
    for (std::size_t done = 0; done < part.header.size();) {
        ssize_t got =
            ::pread(file.fd, part.header.data() + done, part.header.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return part;
}

}  // namespace

std::uint64_t copyRoomOf(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return allocatedOf(info);
}

std::string CopyFailure::describe() const {
    return notRegular ? "not a regular file" : "errno " + std::to_string(error);
}

std::optional<CopyFailure> copyRegularFile(const fs::path& from, const fs::path& to) {
    // Look before opening: opening a device can have effects of its own.
    struct stat before {};
    if (::stat(from.c_str(), &before) != 0) return CopyFailure{errno, false};
    if (auto refused = refusal(before.st_mode)) return refused;

    // Without O_NONBLOCK a FIFO swapped in after the look would block the open for good.
    Descriptor in{::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (in.fd < 0) return CopyFailure{errno, false};
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) return CopyFailure{errno, false};
    if (auto refused = refusal(info.st_mode)) return refused;

    Descriptor out{::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (out.fd < 0) return CopyFailure{errno, false};
    int error = 0;
    // A clone takes the file as it is at one instant; bytes written after the size was taken
    // may come along, which is as good as a copy made a moment later.
    if (::ioctl(out.fd, FICLONE, in.fd) != 0)
        error = lacksRoomFor(out.fd, info) ? ENOSPC : copyKeepingHoles(in.fd, out.fd, info.st_size);
    int closed = ::close(out.fd);
    out.fd = -1;
    if (closed != 0 && error == 0) error = errno;
    if (error != 0) return CopyFailure{error, false};
    return std::nullopt;
}

bool DatabaseStamp::fits(const DatabaseStamp& later) const {
    auto sameFile = [](const Part& a, const Part& b) {
        return a.present == b.present && a.device == b.device && a.inode == b.inode;
    };
    if (!sameFile(main, later.main) || !sameFile(log, later.log)) return false;
    if (log.present) return log.header == later.log.header && log.size <= later.log.size;
    return main == later.main;
}

DatabaseStamp DatabaseStamp::of(const fs::path& database) {
    return {partOf(database, false), partOf(database.native() + "-wal", true)};
}

namespace {

// The first bytes of a journal header, and the last ones of a super-journal record.
constexpr std::array<unsigned char, 8> kJournalMagic{0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

}  // namespace

bool hotJournal(const fs::path& journal) {
    // A commit zeroes the header's first bytes (or empties or removes the file).
    const auto& kMagic = kJournalMagic;
    Descriptor file{::open(journal.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) return false;
    std::array<unsigned char, kMagic.size()> start{};
    ssize_t got;
    do {
        got = ::pread(file.fd, start.data(), start.size(), 0);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(start.size()) && start == kMagic;
}

bool writerHoldsMainFile(const fs::path& database) {
    // SQLite's lock bytes: the pending byte, the reserved byte, then the range of shared locks.
    // A writer about to write pages holds the pending byte, and while it writes the whole shared
    // range, each as a write lock; readers only ever hold read locks there.
    constexpr off_t kPendingByte = 0x40000000;
    constexpr off_t kSharedFirst = kPendingByte + 2;
    constexpr off_t kSharedSize = 510;
    Descriptor file{::open(database.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) return false;
    auto writeLocked = [&](off_t start, off_t length) {
        // Asked as a lock of the open file description, which sees the record locks of every
        // other process.
        struct flock query {};
        query.l_type = F_RDLCK;
        query.l_whence = SEEK_SET;
        query.l_start = start;
        query.l_len = length;
        return ::fcntl(file.fd, F_OFD_GETLK, &query) == 0 && query.l_type != F_UNLCK;
    };
    return writeLocked(kPendingByte, 1) || writeLocked(kSharedFirst, kSharedSize);
}

bool forgetSuperJournal(const fs::path& journal) {
    // The record, at the very end of the journal: the 4-byte number of the page it stands in for,
    // the name, the name's 4-byte length and 4-byte checksum, then the magic. SQLite takes a name
    // only where the magic closes the file, so a record whose magic is gone names nothing.
    Descriptor file{::open(journal.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC)};
    if (file.fd < 0) return errno == ENOENT;
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const off_t magicAt = info.st_size - static_cast<off_t>(kJournalMagic.size());
    if (magicAt < 0) return true;
    std::array<unsigned char, kJournalMagic.size()> end{};
    ssize_t got;
    do {
        got = ::pread(file.fd, end.data(), end.size(), magicAt);
    } while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(end.size())) return false;
    if (end != kJournalMagic) return true;
    const std::array<unsigned char, kJournalMagic.size()> blank{};
    ssize_t put;
    do {
        put = ::pwrite(file.fd, blank.data(), blank.size(), magicAt);
    } while (put < 0 && errno == EINTR);
    return put == static_cast<ssize_t>(blank.size());
}

}  // namespace plimsy
