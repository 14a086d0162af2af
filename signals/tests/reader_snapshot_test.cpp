// Read-only snapshots: copying with the log files, folding a live log, the private folders,
// the URI of odd paths, the row accessors and failures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "signals/reading/mac_signals_error.h"
#include "signals/reading/private_folder.h"
#include "signals/reading/read_only_database.h"
#include "signals/synchost/read_failure_words.h"
#include "signals/tests/reader_fixtures.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

namespace plimsy {
namespace reader_snapshot_test {

namespace fs = std::filesystem;
using testing::FixtureDb;
using testing::ScratchDir;
using Policy = ReadOnlyDatabase::Policy;

std::int64_t countHandles(const ReadOnlyDatabase& db) {
    std::int64_t rows = 0;
    db.each("select ROWID from handle", [&](const ReadOnlyDatabase::Row&) { ++rows; });
    return rows;
}

void makeMessages(const fs::path& file, int handles) {
    FixtureDb db(file);
    db.exec(testing::kMessagesSchema);
    for (int i = 0; i < handles; ++i)
        db.exec("insert into handle (id) values ('+1555000" + std::to_string(1000 + i) + "')");
}

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(ReaderSnapshot, PlainFileGivesOneFileCopy) {
    ScratchDir dir;
    makeMessages(dir / "src" / "chat.db", 3);
    ReadOnlyDatabase copy = ReadOnlyDatabase::snapshot(dir / "src" / "chat.db", dir / "work" / "run",
                                                       std::nullopt, Policy::metadata);
    EXPECT_EQ(copy.copyPath(), dir / "work" / "run" / "chat.db");
    EXPECT_EQ(countHandles(copy), 3);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir / "work" / "run"))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"chat.db"});
    // The copy holds message text: only this user may read it.
    EXPECT_EQ(modeOf(copy.copyPath()), 0600u);
    EXPECT_EQ(modeOf(dir / "work" / "run") & 077, 0u);
}

TEST(ReaderSnapshot, LiveLogIsFoldedIntoTheCopy) {
    ScratchDir dir;
    fs::path source = dir / "src" / "chat.db";
    makeMessages(source, 2);
    FixtureDb live(source);  // stays open, so its log is never check-pointed
    live.exec("pragma journal_mode=wal; pragma wal_autocheckpoint=0;");
    live.exec(
        "insert into handle (id) values ('a@example.com'); insert into handle (id) values "
        "('b@example.com');");
    ASSERT_TRUE(fs::exists(source.string() + "-wal"));
    ASSERT_GT(fs::file_size(source.string() + "-wal"), 0u);

    ReadOnlyDatabase copy =
        ReadOnlyDatabase::snapshot(source, dir / "work", std::string("copy.db"), Policy::metadata);
    EXPECT_EQ(copy.copyPath().filename(), "copy.db");
    EXPECT_EQ(countHandles(copy), 4);
    fs::path copyLog = dir / "work" / "copy.db-wal";
    EXPECT_TRUE(!fs::exists(copyLog) || fs::file_size(copyLog) == 0);
    // The source is untouched: its log still holds the rows.
    EXPECT_GT(fs::file_size(source.string() + "-wal"), 0u);
}

// A log left in the folder by an earlier copy of the same name is removed even though the
// source has none now, so stale pages are never folded into the new copy.
TEST(ReaderSnapshot, LeftoverLogAtTheDestinationIsRemoved) {
    ScratchDir dir;
    fs::path source = dir / "src" / "chat.db";
    {
        makeMessages(source, 1);
        FixtureDb live(source);
        live.exec("pragma journal_mode=wal; pragma wal_autocheckpoint=0;");
        live.exec("insert into handle (id) values ('stale@example.com')");
        fs::create_directories(dir / "work");
        fs::copy_file(source, dir / "work" / "chat.db");
        fs::copy_file(source.string() + "-wal", dir / "work" / "chat.db-wal");
        fs::copy_file(source.string() + "-shm", dir / "work" / "chat.db-shm");
        live.exec("pragma wal_checkpoint(TRUNCATE); pragma journal_mode=delete;");
        live.exec("delete from handle where id = 'stale@example.com'");
    }
    ASSERT_FALSE(fs::exists(source.string() + "-wal"));
    ReadOnlyDatabase copy = ReadOnlyDatabase::snapshot(source, dir / "work", std::nullopt, Policy::metadata);
    EXPECT_EQ(countHandles(copy), 1);
    EXPECT_FALSE(fs::exists(dir / "work" / "chat.db-shm"));
}

TEST(ReaderSnapshot, OddFolderNamesStayPartOfThePath) {
    ScratchDir dir;
    makeMessages(dir / "src" / "chat.db", 2);
    for (const std::string folder : {"with space", "what?mode=rw", "hash#tag", "per%20cent", "ünï cødé"}) {
        fs::path into = dir / "work" / folder;
        ReadOnlyDatabase copy =
            ReadOnlyDatabase::snapshot(dir / "src" / "chat.db", into, std::nullopt, Policy::metadata);
        EXPECT_EQ(countHandles(copy), 2) << folder;
    }
    EXPECT_EQ(readOnlyUri("/a b/c?d#e%f"), "file:///a%20b/c%3Fd%23e%25f?mode=ro&immutable=1");
    EXPECT_EQ(readOnlyUri("//x/y"), "file:////x/y?mode=ro&immutable=1");
}

TEST(ReaderSnapshot, CopyIsReadOnly) {
    ScratchDir dir;
    makeMessages(dir / "src" / "chat.db", 1);
    ReadOnlyDatabase copy =
        ReadOnlyDatabase::snapshot(dir / "src" / "chat.db", dir / "work", std::nullopt, Policy::metadata);
    EXPECT_THROW(copy.each("insert into handle (id) values ('x')", [](const ReadOnlyDatabase::Row&) {}),
                 MacSignalsError);
    EXPECT_THROW(copy.each("delete from handle", [](const ReadOnlyDatabase::Row&) {}), MacSignalsError);
    EXPECT_EQ(countHandles(copy), 1);
}

TEST(ReaderSnapshot, Failures) {
    ScratchDir dir;
    // A missing main file copies nothing and fails to open.
    try {
        ReadOnlyDatabase::snapshot(dir / "src" / "chat.db", dir / "work", std::nullopt, Policy::metadata);
        FAIL() << "opened a missing database";
    } catch (const MacSignalsError& error) {
        EXPECT_EQ(error.kind(), MacSignalsError::Kind::sqlite);
        EXPECT_EQ(std::string(error.what()), "sqlite: open: unable to open database file");
    }
    // A source part that cannot be read names the file and the errno.
    fs::create_directories(dir / "src" / "chat.db");
    try {
        ReadOnlyDatabase::snapshot(dir / "src" / "chat.db", dir / "work", std::nullopt, Policy::metadata);
        FAIL() << "copied a folder";
    } catch (const MacSignalsError& error) {
        EXPECT_EQ(error.kind(), MacSignalsError::Kind::damaged);
        EXPECT_EQ(std::string(error.what()), "damaged: chat.db: errno " + std::to_string(EISDIR));
    }
    // A file that is not a database fails as its schema is read.
    testing::writeText(dir / "junk" / "chat.db", std::string(4096, 'x'));
    try {
        ReadOnlyDatabase::snapshot(dir / "junk" / "chat.db", dir / "work2", std::nullopt, Policy::metadata);
        FAIL() << "read a file that is not a database";
    } catch (const MacSignalsError& error) {
        EXPECT_EQ(std::string(error.what()), "damaged: chat.db: open: file is not a database");
    }
}

// A read cancelled while its copy is made (a quit) stops the copy within a few dozen megabytes,
// rather than copying a large database whole first.
TEST(ReaderSnapshot, ACancelledReadStopsItsCopy) {
    ScratchDir dir;
    const fs::path source = dir / "src" / "chat.db";
    makeMessages(source, 1);
    FixtureDb(source).exec("create table filler (b blob); insert into filler values (zeroblob(80000000))");
    ReadOnlyDatabase::CancelScope cancelled([] { return true; });
    try {
        ReadOnlyDatabase::snapshot(source, dir / "work", std::nullopt, Policy::metadata);
        ADD_FAILURE() << "copied";
    } catch (const MacSignalsError& error) {
        EXPECT_EQ(std::string(error.what()), "sqlite: read cancelled");
    }
    const fs::path copy = dir / "work" / "chat.db";
    EXPECT_LT(fs::exists(copy) ? fs::file_size(copy) : 0, fs::file_size(source) / 2);
}

// A work folder whose disk fills during the copy: the error names the folder and the room the
// copy takes, and the part written so far goes at once.
TEST(ReaderSnapshot, AFolderWithoutRoomForTheCopyIsNamedWithTheRoomNeeded) {
    ScratchDir dir;
    const fs::path source = dir / "src" / "chat.db";
    makeMessages(source, 40);
    ReadOnlyDatabase::setPartCopier(
        [](const fs::path& from, const fs::path& to) -> std::optional<CopyFailure> {
            // Half the bytes land, then the disk is full.
            std::ifstream in(from, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::ofstream(to, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
            return CopyFailure{ENOSPC, false};
        });
    struct Restore {
        ~Restore() { ReadOnlyDatabase::setPartCopier(nullptr); }
    } restore;
    try {
        ReadOnlyDatabase::snapshot(source, dir / "work", std::nullopt, Policy::metadata);
        FAIL() << "copied into a full folder";
    } catch (const MacSignalsError& error) {
        EXPECT_EQ(error.kind(), MacSignalsError::Kind::noSpace);
        EXPECT_EQ(error.detail(), fs::absolute(dir / "work").string());
        std::uintmax_t parts = 0;
        for (const char* suffix : {"", "-wal", "-shm"})
            if (fs::exists(source.native() + suffix)) parts += fs::file_size(source.native() + suffix);
        EXPECT_EQ(error.bytesNeeded(), parts);
    }
    EXPECT_TRUE(fs::is_empty(dir / "work"));
}

// A FIFO or a device where a database part should be (or a link to one) is refused at once:
// it is neither waited on nor read without end.
// A database with holes (a large apparent size, little of it written) costs in the work folder
// only what it holds.
TEST(ReaderSnapshot, ASparseDatabaseIsCopiedWithItsHoles) {
    ScratchDir dir;
    const fs::path file = dir / "src" / "chat.db";
    makeMessages(file, 5);
    constexpr std::int64_t kApparent = std::int64_t{256} << 20;
    const auto allocated = [](const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return std::pair<std::int64_t, std::int64_t>{info.st_size, std::int64_t{info.st_blocks} * 512};
    };
    {
        // Data at the end too, behind a hole of most of the file.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "end", 3, kApparent - 3), 3);
        ::close(fd);
    }
    if (allocated(file).second > kApparent / 2) GTEST_SKIP() << "this file system keeps no holes";

    ReadOnlyDatabase copy = ReadOnlyDatabase::snapshot(file, dir / "work", std::nullopt, Policy::metadata);
    EXPECT_EQ(countHandles(copy), 5);
    const auto [size, taken] = allocated(copy.copyPath());
    EXPECT_EQ(size, kApparent);
    EXPECT_LT(taken, std::int64_t{8} << 20) << "the holes were written out";
    std::ifstream in(copy.copyPath(), std::ios::binary);
    in.seekg(kApparent - 3);
    std::string end(3, '\0');
    in.read(end.data(), 3);
    EXPECT_EQ(end, "end");
}

TEST(ReaderSnapshot, OnlyRegularFilesAreCopied) {
    ScratchDir dir;
    struct Case {
        std::string what;
        std::string part;  // the suffix of the part that is not a regular file
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases{
        {"FIFO", "", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"link to a FIFO", "-wal",
         [&](const fs::path& at) {
             ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
             fs::create_symlink(dir / "fifo", at);
         }},
        {"device", "", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
    };
    for (const Case& c : cases) {
        fs::path source = dir / c.what / "chat.db";
        if (c.part.empty()) {
            fs::create_directories(source.parent_path());
        } else {
            makeMessages(source, 1);
        }
        c.make(source.native() + c.part);
        auto copied = std::async(std::launch::async, [&] {
            try {
                ReadOnlyDatabase::snapshot(source, dir / "work" / c.what, std::nullopt, Policy::metadata);
                return std::string("copied");
            } catch (const MacSignalsError& error) {
                return std::string(error.what());
            }
        });
        if (copied.wait_for(plimsy::testing::waitDeadline()) != std::future_status::ready) {
            // Let a reader stuck on the FIFO go before failing.
            int writer = ::open((source.native() + c.part).c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
            ADD_FAILURE() << c.what << ": the snapshot did not return";
        }
        // The database is damaged, whichever of its parts is not a file.
        EXPECT_EQ(copied.get(), c.part.empty()
                                    ? "damaged: chat.db: not a regular file"
                                    : "damaged: chat.db: chat.db" + c.part + ": not a regular file")
            << c.what;
    }
}

// A file that grows while it is copied is copied up to the size it had when the copy began:
// a file of the proc file system says it is empty and yet reads as text.
TEST(ReaderSnapshot, CopyStopsAtTheSizeTheFileHadAtTheStart) {
    ScratchDir dir;
    fs::create_directories(dir / "src");
    fs::create_symlink("/proc/self/status", dir / "src" / "chat.db");
    ReadOnlyDatabase copy =
        ReadOnlyDatabase::snapshot(dir / "src" / "chat.db", dir / "work", std::nullopt, Policy::metadata);
    EXPECT_EQ(fs::file_size(copy.copyPath()), 0u);
}

// A snapshot whose source moved during the copy, or whose copy reads as corrupt, is taken again.
TEST(ReaderSnapshot, MovedOrCorruptCopiesAreTakenAgain) {
    ScratchDir dir;
    fs::path source = dir / "src" / "chat.db";
    makeMessages(source, 2);
    FixtureDb live(source);
    live.exec("pragma journal_mode=wal; pragma wal_autocheckpoint=0;");
    live.exec("insert into handle (id) values ('first@example.com')");  // the log has begun

    int mainCopies = 0;
    auto snapshotWith = [&](ReadOnlyDatabase::PartCopiedHook hook) {
        mainCopies = 0;
        ReadOnlyDatabase::setPartCopiedHook([&, hook](std::string_view suffix, const fs::path& copyPart) {
            if (suffix.empty()) ++mainCopies;
            hook(suffix, copyPart);
        });
        struct Unhook {
            ~Unhook() { ReadOnlyDatabase::setPartCopiedHook(nullptr); }
        } unhook;
        return ReadOnlyDatabase::snapshot(source, dir / "work", std::nullopt, Policy::metadata);
    };

    // Messages writes between the copies of the main file and of its log: a row added to the
    // log does no harm, a log that starts over after a checkpoint would miss pages the main
    // file's copy was taken without.
    ReadOnlyDatabase grown = snapshotWith([&](std::string_view suffix, const fs::path&) {
        if (suffix.empty() && mainCopies == 1)
            live.exec("insert into handle (id) values ('new@example.com')");
    });
    EXPECT_EQ(mainCopies, 1);
    EXPECT_EQ(countHandles(grown), 4);
    ReadOnlyDatabase restarted = snapshotWith([&](std::string_view suffix, const fs::path&) {
        if (suffix.empty() && mainCopies == 1)
            live.exec(
                "pragma wal_checkpoint(TRUNCATE); insert into handle (id) values ('newer@example.com')");
    });
    EXPECT_EQ(mainCopies, 2);
    EXPECT_EQ(countHandles(restarted), 5);

    // A torn first page: the copy's schema reads as malformed.
    auto tear = [](const fs::path& copyPart) {
        std::fstream file(copyPart, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(100);
        file.write("\xEE\xEE\xEE\xEE", 4);
    };
    ReadOnlyDatabase torn = snapshotWith([&](std::string_view suffix, const fs::path& copyPart) {
        if (suffix.empty() && mainCopies == 1) tear(copyPart);
    });
    EXPECT_EQ(mainCopies, 2);
    EXPECT_EQ(countHandles(torn), 5);

    // A copy that keeps reading as corrupt is reported after a few tries, at the fold of its log
    // or, without one, at the open.
    for (const std::string stage : {"checkpoint", "open"}) {
        if (stage == "open") live.exec("pragma wal_checkpoint(TRUNCATE); pragma journal_mode=delete;");
        try {
            snapshotWith([&](std::string_view suffix, const fs::path& copyPart) {
                if (suffix.empty()) tear(copyPart);
            });
            ADD_FAILURE() << "opened a corrupt copy";
        } catch (const MacSignalsError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "damaged: chat.db: " + stage + ": database disk image is malformed");
        }
        EXPECT_EQ(mainCopies, 5) << stage;
    }
}

TEST(ReaderSnapshot, PrivateFolders) {
    ScratchDir dir;
    makeMessages(dir / "src" / "chat.db", 1);
    // A link where the copy folder should be is refused, not followed.
    fs::create_directories(dir / "elsewhere");
    fs::create_directories(dir / "work");
    fs::create_directory_symlink(dir / "elsewhere", dir / "work" / "run-1");
    EXPECT_THROW(ReadOnlyDatabase::snapshot(dir / "src" / "chat.db", dir / "work" / "run-1", std::nullopt,
                                            Policy::metadata),
                 fs::filesystem_error);
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));

    WorkRoot root(dir / "state" / "work");
    EXPECT_EQ(modeOf(root.path()), 0700u);
    fs::path a = root.makeFolder("scan-");
    fs::path b = root.makeFolder("scan-");
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.filename().string().starts_with("scan-"));
    EXPECT_EQ(a.filename().string().size(), 5u + 36u);
    EXPECT_EQ(modeOf(a), 0700u);

    // An existing root with a wide mode is narrowed; one that is a link or someone else's is refused.
    fs::create_directories(dir / "wide");
    fs::permissions(dir / "wide", fs::perms::all);
    WorkRoot wide(dir / "wide");
    EXPECT_EQ(modeOf(dir / "wide"), 0700u);
    fs::create_directory_symlink(dir / "wide", dir / "link");
    EXPECT_THROW(WorkRoot(dir / "link"), fs::filesystem_error);
    if (::geteuid() == 0) {
        fs::create_directories(dir / "theirs");
        ASSERT_EQ(::chown((dir / "theirs").c_str(), 65534, 65534), 0);
        EXPECT_THROW(WorkRoot(dir / "theirs"), fs::filesystem_error);
    }
}

TEST(ReaderSnapshot, RowAccessorsAndHasTable) {
    ScratchDir dir;
    {
        FixtureDb db(dir / "src" / "chat.db");
        db.exec(testing::kMessagesSchema);
        db.exec("insert into chat (ROWID, guid, style, display_name) values (1, x'', 43, x'41ff42')");
        db.exec("insert into chat (ROWID, guid, style, display_name) values (2, 'g2', 45, null)");
        db.exec("insert into chat (ROWID, guid, style, display_name) values (3, x'6869', 43.5, 12)");
    }
    ReadOnlyDatabase copy =
        ReadOnlyDatabase::snapshot(dir / "src" / "chat.db", dir / "work", std::nullopt, Policy::metadata);
    struct Seen {
        std::optional<std::string> guid, name;
        std::optional<Bytes> guidBlob, nameBlob;
        int styleType;
        std::int64_t style;
        bool nameNull;
    };
    std::vector<Seen> seen;
    copy.each("select guid, display_name, style from chat order by ROWID",
              [&](const ReadOnlyDatabase::Row& row) {
                  seen.push_back({row.string(0), row.string(1), row.blob(0), row.blob(1), row.type(2),
                                  row.int64(2), row.isNull(1)});
              });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].guid, "");  // a zero-length BLOB is the empty text
    EXPECT_EQ(seen[0].guidBlob, std::nullopt);
    EXPECT_EQ(seen[0].name,
              "A\xEF\xBF\xBD"
              "B");  // a bad byte becomes U+FFFD
    EXPECT_EQ(seen[0].nameBlob, (Bytes{0x41, 0xff, 0x42}));
    EXPECT_EQ(seen[1].name, std::nullopt);
    EXPECT_TRUE(seen[1].nameNull);
    EXPECT_EQ(seen[1].guidBlob, std::nullopt);  // text is no blob
    EXPECT_EQ(seen[2].guid, "hi");
    EXPECT_EQ(seen[2].name, "12");
    EXPECT_EQ(seen[2].styleType, ReadOnlyDatabase::Row::floatType);
    EXPECT_EQ(seen[2].style, 43);

    EXPECT_TRUE(copy.hasTable("chat_message_join"));
    EXPECT_TRUE(copy.hasTable("MESSAGE"));
    EXPECT_FALSE(copy.hasTable("attachment"));          // does not exist
    EXPECT_FALSE(copy.hasTable("sqlite_master"));       // exists, outside the policy
    EXPECT_FALSE(copy.hasTable("chat\" where 1; --"));  // a name is only ever a name
}

TEST(ReaderSnapshot, FailingCallbackStopsAtOnce) {
    ScratchDir dir;
    makeMessages(dir / "src" / "chat.db", 5);
    ReadOnlyDatabase copy =
        ReadOnlyDatabase::snapshot(dir / "src" / "chat.db", dir / "work", std::nullopt, Policy::metadata);
    struct Stop {};
    int calls = 0;
    EXPECT_THROW(copy.each("select ROWID from handle",
                           [&](const ReadOnlyDatabase::Row&) {
                               if (++calls == 2) throw Stop{};
                           }),
                 Stop);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(countHandles(copy), 5);
}

constexpr const char* kAddThousandsOfHandles =
    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
    "insert into handle (id) select 'writer' || i || '@example.com' from n";

// A program writing the database in rollback-journal mode, in a process of its own (SQLite's
// locks belong to a process): in the middle of a transaction whose pages it has begun writing
// into the main file, until it is told to commit, or to stop without a commit as a crash would.
class JournalWriter {
public:
    explicit JournalWriter(const fs::path& database, const std::string& write = kAddThousandsOfHandles) {
        int ready[2];
        int told[2];
        if (::pipe(ready) != 0 || ::pipe(told) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(told[1]);
            sqlite3* db = nullptr;
            // A small page cache spills the transaction's pages into the main file before the commit.
            const std::string transaction =
                "pragma journal_mode=delete; pragma cache_size=10; begin exclusive; " + write;
            const bool writing =
                sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, transaction.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
            const char state = writing ? 'w' : 'x';
            (void)!::write(ready[1], &state, 1);
            char order = 0;
            if (::read(told[0], &order, 1) == 1 && order == 'c')
                sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(told[0]);
        told_ = told[1];
        char state = 0;
        EXPECT_EQ(::read(ready[0], &state, 1), 1);
        EXPECT_EQ(state, 'w') << "the writer could not begin";
        ::close(ready[0]);
    }
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;
    ~JournalWriter() { end('s'); }

    void commit() { end('c'); }
    void stopWithoutCommit() { end('s'); }

private:
    void end(char order) {
        if (pid_ <= 0) return;
        (void)!::write(told_, &order, 1);
        ::close(told_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    int told_ = -1;
};

// The pauses a snapshot waited on this thread while the scope lived, in milliseconds; each pause
// may also act, as a writer that ends meanwhile does.
struct RecordedPauses {
    std::vector<long> lengths;
    std::function<void()> during;
    RecordedPauses() {
        ReadOnlyDatabase::setPause([this](std::chrono::milliseconds pause) {
            lengths.push_back(static_cast<long>(pause.count()));
            if (during) during();
        });
    }
    ~RecordedPauses() { ReadOnlyDatabase::setPause(nullptr); }
    RecordedPauses(const RecordedPauses&) = delete;
    RecordedPauses& operator=(const RecordedPauses&) = delete;
};

const std::vector<long> kAllPauses{50, 100, 200, 400, 800, 1600};

// A database with a hot journal under its writer's lock is in use, not damaged: the snapshot
// waits with a growing pause, says the database is busy while the writer goes on, and reads the
// database once the writer has committed, during the waits or after them.
TEST(ReaderSnapshot, AHotJournalIsBusyUntilItsWriterEnds) {
    ScratchDir dir;
    const fs::path source = dir / "src" / "chat.db";
    makeMessages(source, 2);
    RecordedPauses pauses;
    {
        JournalWriter writer(source);
        ASSERT_TRUE(fs::exists(source.native() + "-journal"));
        try {
            ReadOnlyDatabase::snapshot(source, dir / "work", std::nullopt, Policy::metadata);
            ADD_FAILURE() << "read a database in the middle of a write";
        } catch (const MacSignalsError& error) {
            EXPECT_EQ(error.kind(), MacSignalsError::Kind::busy);
            EXPECT_EQ(std::string(error.what()), "busy: chat.db: another program is writing it");
            EXPECT_EQ(MacReadFailureWords::of(error),
                      "Plimsy for Mac couldn't read chat.db just now: the database is busy, another app is "
                      "writing to it. It will try again. What was read before is kept.");
            EXPECT_FALSE(MacReadFailureWords::unreadableDatabase(error)) << "said as damaged";
        }
        EXPECT_EQ(pauses.lengths, kAllPauses);
        writer.commit();
    }
    pauses.lengths.clear();
    EXPECT_EQ(countHandles(ReadOnlyDatabase::snapshot(source, dir / "work", std::nullopt, Policy::metadata)),
              3002);
    EXPECT_TRUE(pauses.lengths.empty());

    JournalWriter later(source);
    pauses.during = [&] {
        if (pauses.lengths.size() == 2) later.commit();
    };
    EXPECT_EQ(countHandles(ReadOnlyDatabase::snapshot(source, dir / "work", std::nullopt, Policy::metadata)),
              6002);
    EXPECT_EQ(pauses.lengths, (std::vector<long>{50, 100}));
}

// A hot journal that no writer holds is what a writer that stopped in the middle left behind:
// the copy is rolled back to the last commit, and the source stays as it was.
TEST(ReaderSnapshot, AJournalLeftByAStoppedWriterIsRolledBackInTheCopy) {
    ScratchDir dir;
    const fs::path source = dir / "src" / "chat.db";
    makeMessages(source, 0);
    FixtureDb(source).exec(kAddThousandsOfHandles);
    // Every page of the table is changed, and most of them are written before the stop.
    JournalWriter writer(source, "delete from handle where ROWID % 2 = 0");
    writer.stopWithoutCommit();
    const std::uintmax_t journalSize = fs::file_size(source.native() + "-journal");
    RecordedPauses pauses;
    ReadOnlyDatabase copy = ReadOnlyDatabase::snapshot(source, dir / "work", std::nullopt, Policy::metadata);
    EXPECT_EQ(countHandles(copy), 3000);
    EXPECT_TRUE(pauses.lengths.empty());
    EXPECT_EQ(fs::file_size(source.native() + "-journal"), journalSize);
}

// Puts a size, in pages, in the header of a journal in place of the database's size before its
// transaction began (the header's fifth field, after the magic, the record count and the nonce).
void claimPagesBefore(const fs::path& journal, std::uint32_t pages) {
    std::fstream file(journal, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(16);
    const char bigEndian[4]{static_cast<char>(pages >> 24), static_cast<char>(pages >> 16),
                            static_cast<char>(pages >> 8), static_cast<char>(pages)};
    file.write(bigEndian, 4);
}

// Rolling a journal back sets the copy to the size its header gives for the database before the
// transaction, and every page of that size comes from the copy or from the journal's own records.
// A header that claims more pages than the two hold together is no journal a writer left: the
// database is said damaged, and the copy does not grow to the claim (4,294,967,294 pages of 4 KiB
// are 16 TiB). The stopped writer's own journal beside it is rolled back.
TEST(ReaderSnapshot, AJournalThatClaimsMorePagesThanItHoldsIsDamaged) {
    struct Case {
        const char* name;
        // The pages the header claims, from the sizes of the main file and the journal; none
        // leaves the header as the writer wrote it.
        std::function<std::optional<std::uint32_t>(std::uintmax_t main, std::uintmax_t journal)> claim;
        bool damaged;
    };
    constexpr std::uintmax_t kPage = 4096;
    const std::vector<Case> cases{
        {"the stopped writer's journal", [](auto, auto) { return std::nullopt; }, false},
        {"a header that claims 4,294,967,294 pages", [](auto, auto) { return 4294967294u; }, true},
        {"a header that claims two pages more than the copy and the journal hold",
         [](std::uintmax_t main, std::uintmax_t journal) {
             return static_cast<std::uint32_t>((main + journal) / kPage + 2);
         },
         true},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        const fs::path source = dir / "src" / "chat.db";
        const fs::path journal = source.native() + "-journal";
        makeMessages(source, 0);
        FixtureDb(source).exec(kAddThousandsOfHandles);
        JournalWriter writer(source, "delete from handle where ROWID % 2 = 0");
        writer.stopWithoutCommit();
        const std::uintmax_t mainSize = fs::file_size(source);
        if (std::optional<std::uint32_t> pages = c.claim(mainSize, fs::file_size(journal)))
            claimPagesBefore(journal, *pages);
        try {
            ReadOnlyDatabase copy =
                ReadOnlyDatabase::snapshot(source, dir / "work", std::nullopt, Policy::metadata);
            EXPECT_FALSE(c.damaged) << c.name << ": read";
            EXPECT_EQ(countHandles(copy), 3000) << c.name;
        } catch (const MacSignalsError& error) {
            EXPECT_TRUE(c.damaged) << c.name << ": " << error.what();
            EXPECT_EQ(MacReadFailureWords::unreadableDatabase(error), "chat.db")
                << c.name << ": " << error.what();
            EXPECT_EQ(
                MacReadFailureWords::of(error),
                "Plimsy for Mac couldn't read chat.db: the file is damaged or isn't a database. What was "
                "read before is kept.")
                << c.name;
        }
        const fs::path copy = dir / "work" / "chat.db";
        if (fs::exists(copy)) EXPECT_LE(fs::file_size(copy), mainSize) << c.name << ": the copy grew";
    }
}

// Appends to a journal the record SQLite writes for a transaction over several databases: the
// number of the page the record stands in for, the super-journal's name, its length and checksum,
// then the journal's magic.
void nameSuperJournal(const fs::path& journal, const std::string& superJournal, std::uint32_t pageSize) {
    auto bigEndian = [](std::uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    std::uint32_t checksum = 0;
    for (unsigned char c : superJournal) checksum += c;
    std::ofstream out(journal, std::ios::binary | std::ios::app);
    out << bigEndian(0x40000000u / pageSize + 1) << superJournal
        << bigEndian(static_cast<std::uint32_t>(superJournal.size())) << bigEndian(checksum)
        << std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
}

// Opens a pipe's writing end on a thread of its own, which waits until someone opens it to read;
// a read of the pipe then sees it closed at once. Whether anyone did is told at the end, which
// opens the reading end itself to let the thread go.
class PipeWatch {
public:
    explicit PipeWatch(fs::path pipe) : pipe_(std::move(pipe)) {
        opener_ = std::async(std::launch::async, [this] {
            const int fd = ::open(pipe_.c_str(), O_WRONLY | O_CLOEXEC);
            const bool opened = fd >= 0 && !watchEnded_.load();
            if (fd >= 0) ::close(fd);
            return opened;
        });
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;
    ~PipeWatch() { (void)openedByOthers(); }

    bool openedByOthers() {
        if (!opener_.valid()) return opened_;
        watchEnded_.store(true);
        const int fd = ::open(pipe_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        opened_ = opener_.get();
        if (fd >= 0) ::close(fd);
        return opened_;
    }

private:
    fs::path pipe_;
    std::atomic<bool> watchEnded_{false};
    std::future<bool> opener_;
    bool opened_ = false;
};

// A journal is a file from outside, and so is any name it holds: one that names a super-journal,
// a document of the user's or a pipe, is rolled back as the journal of one database, and one that
// is not a journal SQLite would roll back (its header's magic is gone) names nothing either when
// the copy's log is folded in. The named file is never opened, read or deleted, and the copy still
// reads as the last commit left it.
TEST(ReaderSnapshot, AJournalThatNamesASuperJournalLeavesTheNamedFileAlone) {
    enum class Journal { leftByAStoppedWriter, strayBesideALog };
    enum class Named { document, pipe };
    struct Case {
        const char* name;
        Journal journal;
        Named named;
        std::int64_t handles;
    };
    const std::vector<Case> cases{
        {"a stopped writer's journal naming a document", Journal::leftByAStoppedWriter, Named::document,
         3000},
        {"a stopped writer's journal naming a pipe", Journal::leftByAStoppedWriter, Named::pipe, 3000},
        {"a stray journal beside a log naming a document", Journal::strayBesideALog, Named::document, 3},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        const fs::path source = dir / "src" / "chat.db";
        const std::string journal = source.native() + "-journal";
        std::optional<FixtureDb> live;
        if (c.journal == Journal::leftByAStoppedWriter) {
            makeMessages(source, 0);
            FixtureDb(source).exec(kAddThousandsOfHandles);
            JournalWriter writer(source, "delete from handle where ROWID % 2 = 0");
            writer.stopWithoutCommit();
        } else {
            makeMessages(source, 2);
            live.emplace(source);  // stays open, so its log is never check-pointed
            live->exec("pragma journal_mode=wal; pragma wal_autocheckpoint=0;");
            live->exec("insert into handle (id) values ('a@example.com')");
            std::ofstream(journal, std::ios::binary) << std::string(512, '\x01');
        }
        const fs::path superJournal = dir / (c.named == Named::document ? "Thesis.pages" : "pipe");
        std::optional<PipeWatch> watch;
        if (c.named == Named::document) {
            std::ofstream(superJournal) << "four years of work";
        } else {
            ASSERT_EQ(::mkfifo(superJournal.c_str(), 0600), 0);
            watch.emplace(superJournal);
        }
        nameSuperJournal(journal, superJournal.string(), 4096);

        try {
            ReadOnlyDatabase copy =
                ReadOnlyDatabase::snapshot(source, dir / "work", std::nullopt, Policy::metadata);
            EXPECT_EQ(countHandles(copy), c.handles) << c.name;
        } catch (const MacSignalsError& error) {
            ADD_FAILURE() << c.name << ": " << error.what();
        }
        EXPECT_TRUE(fs::exists(fs::symlink_status(superJournal))) << c.name << ": deleted";
        if (watch) {
            EXPECT_FALSE(watch->openedByOthers()) << c.name << ": the pipe was opened";
        }
        if (c.named == Named::document) {
            std::ifstream in(superJournal);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "four years of work") << c.name;
        }
    }
}

// A snapshot is counted while it is taken, however it ends: a quit waits only so long on one.
TEST(ReaderSnapshot, ASnapshotIsCountedWhileItIsTaken) {
    ScratchDir dir;
    const fs::path source = dir / "src" / "chat.db";
    makeMessages(source, 1);
    std::vector<int> counted;
    ReadOnlyDatabase::setPartCopiedHook(
        [&](std::string_view, const fs::path&) { counted.push_back(ReadOnlyDatabase::snapshotsUnderway()); });
    struct Unhook {
        ~Unhook() { ReadOnlyDatabase::setPartCopiedHook(nullptr); }
    } unhook;
    EXPECT_EQ(countHandles(ReadOnlyDatabase::snapshot(source, dir / "work", std::nullopt, Policy::metadata)),
              1);
    EXPECT_EQ(counted, std::vector<int>{1});
    EXPECT_EQ(ReadOnlyDatabase::snapshotsUnderway(), 0);
    EXPECT_ANY_THROW(
        ReadOnlyDatabase::snapshot(dir / "src" / "none.db", dir / "work", std::nullopt, Policy::metadata));
    EXPECT_EQ(ReadOnlyDatabase::snapshotsUnderway(), 0);
}

// A writer that never stops long enough for the copies to fit together: busy, after the waits.
TEST(ReaderSnapshot, AWriterThatNeverStopsIsBusy) {
    ScratchDir dir;
    const fs::path source = dir / "src" / "chat.db";
    makeMessages(source, 2);
    FixtureDb live(source);
    live.exec("pragma journal_mode=wal; pragma wal_autocheckpoint=0;");
    live.exec("insert into handle (id) values ('first@example.com')");
    int written = 0;
    ReadOnlyDatabase::setPartCopiedHook([&](std::string_view suffix, const fs::path&) {
        // Between the copy of the main file and of its log, the log starts over.
        if (suffix.empty())
            live.exec("pragma wal_checkpoint(TRUNCATE); insert into handle (id) values ('w" +
                      std::to_string(++written) + "@example.com')");
    });
    struct Unhook {
        ~Unhook() { ReadOnlyDatabase::setPartCopiedHook(nullptr); }
    } unhook;
    RecordedPauses pauses;
    try {
        ReadOnlyDatabase::snapshot(source, dir / "work", std::nullopt, Policy::metadata);
        ADD_FAILURE() << "read copies that do not fit together";
    } catch (const MacSignalsError& error) {
        EXPECT_EQ(error.kind(), MacSignalsError::Kind::busy);
        EXPECT_EQ(MacReadFailureWords::of(error),
                  "Plimsy for Mac couldn't read chat.db just now: the database is busy, another app is "
                  "writing to it. It will try again. What was read before is kept.");
    }
    EXPECT_EQ(pauses.lengths, kAllPauses);
    EXPECT_EQ(written, 7);
}

}  // namespace reader_snapshot_test
}  // namespace plimsy
