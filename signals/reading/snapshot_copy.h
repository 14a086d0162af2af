// Copying the files of a database that another program may be writing: only regular files,
// never more than they held when the copy began, and a stamp that tells whether the database
// moved while it was being copied.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace plimsy {

// Why a file could not be copied: the errno of the failing call, or a file that is not a
// regular file (a FIFO, a device or a socket, also behind a link), which is never opened in a
// way that could block and never read.
struct CopyFailure {
    int error = 0;
    bool notRegular = false;

    // "errno <n>" or "not a regular file".
    std::string describe() const;
};

// Copies `from` to the new file `to` (mode 0600, never an existing file): a clone where the
// file system can, else a copy in the kernel or plain reads and writes that keeps the file's
// holes. At most the size `from` had when it was opened is copied, so a file that grows
// meanwhile cannot make the copy run on. A copy whose data would not fit the free room of the
// folder fails with ENOSPC before anything is written, and a copy for a read that should stop
// (ReadOnlyDatabase::readsShouldStop) with ECANCELED within a few dozen megabytes. Nothing on
// success; on failure the partly written `to` stays for the caller.
std::optional<CopyFailure> copyRegularFile(const std::filesystem::path& from,
                                           const std::filesystem::path& to);

// The room a copy of `file` takes: copyRegularFile keeps holes, so the blocks the file has on its
// disk, never more than its size. 0 for a file that is missing or not a regular file.
std::uint64_t copyRoomOf(const std::filesystem::path& file);

// What the main file and the write-ahead log of a database looked like (following links):
// identity, size and change times of each, and the log's header. The "-shm" file is left out: readers
// write it too, and a copy's own is rebuilt when the copy is first opened.
struct DatabaseStamp {
    struct Part {
        bool present = false;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNanos = 0;
        std::int64_t changedNanos = 0;
        // Of the log only: its 32-byte header, whose salts change whenever the log starts over
        // (file times too coarse to tell two writes apart can miss that).
        std::array<unsigned char, 32> header{};
        bool operator==(const Part&) const = default;
    };
    Part main;
    Part log;
    bool operator==(const DatabaseStamp&) const = default;

    static DatabaseStamp of(const std::filesystem::path& database);

    // Whether files copied one after the other between this stamp and `later` fit together.
    // Frames added to the log meanwhile, and pages a checkpoint wrote into the main file from a
    // log that is still whole, do no harm: the copied log holds every page that could be torn.
    // A log that started over (new salts in its header), shrank, went away or was replaced, a
    // replaced main file, or a main file written while no log was there to mend it, do.
    bool fits(const DatabaseStamp& later) const;
};

// Whether the rollback journal `journal` is hot: it holds the old pages of a transaction that
// has begun writing the main file (its header is whole once the first page is about to be
// written), so the main file alone is no database as any transaction left it. False for a missing
// or empty journal and for one a commit has cleared.
bool hotJournal(const std::filesystem::path& journal);

// Blanks the record at the end of a copied rollback journal that names the super-journal of a
// transaction over several databases. Rolling a journal back that names one makes SQLite open
// that file, read it and delete it: a path that an outside file chose, anywhere on the disk (a
// document, or a pipe whose open never returns). The copy is rolled back as a journal of one
// database instead, to the state before its transaction began, as SQLite does itself when the
// record reads as damaged. The page records before it are left as they are, and a journal
// without such a record is not touched. True when the journal names no super-journal now (also
// when there is none); false when it could not be read or written, or is not a regular file.
bool forgetSuperJournal(const std::filesystem::path& journal);

// Whether a connection holds the lock under which SQLite writes pages into the main file of
// `database` in rollback-journal mode (its pending or exclusive lock), seen from any process.
bool writerHoldsMainFile(const std::filesystem::path& database);

}  // namespace plimsy
