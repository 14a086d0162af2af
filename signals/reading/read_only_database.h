// A read-only snapshot of a local database that belongs to another application.
// The file and its write-ahead-log companions are copied into a private folder, a copied
// log is folded into the copy, and the copy is opened read-only and immutable with the
// authorizer of one column policy. Every statement passes the policy's word check first. A
// snapshot is used by one thread at a time: its connection does without SQLite's own locking.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "people/base/bytes.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/snapshot_copy.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plimsy {

class ReadOnlyDatabase {
public:
    // Which column policy applies: its statement check and its authorizer.
    enum class Policy { metadata, localNames, people };

    // The current row of a running statement; valid only inside the row callback.
    class Row {
    public:
        // SQLite's storage classes, as type() reports them.
        static constexpr int integerType = 1;
        static constexpr int floatType = 2;
        static constexpr int textType = 3;
        static constexpr int blobType = 4;
        static constexpr int nullType = 5;

        explicit Row(sqlite3_stmt* stmt) : stmt_(stmt) {}

        // SQLite's conversions apply; NULL reads as 0.
        std::int64_t int64(int column) const;
        double float64(int column) const;
        // NULL: absent. Text and BLOB bytes decoded as UTF-8, bad sequences as U+FFFD.
        std::optional<std::string> string(int column) const;
        // Only a BLOB of at least one byte gives bytes.
        std::optional<Bytes> blob(int column) const;
        bool isNull(int column) const;
        // 1 integer, 2 float, 3 text, 4 blob, 5 null.
        int type(int column) const;

    private:
        sqlite3_stmt* stmt_;
    };

    using RowCallback = std::function<void(const Row&)>;

    // Copies `of` (and its "-wal", "-shm" and "-journal" files when present) into the folder
    // `into` under `name` (else the source's file name), folds a copied log into the copy, rolls a
    // hot journal that no writer holds back into it, and opens it. Only regular files are copied,
    // each up to the size it had when its copy began. When the copies do not fit together (the
    // log started over or went away, or the main file was written, while they were made) or the
    // journal is hot under a writer's lock, the snapshot is taken again after a pause that grows
    // each time, and MacSignalsError::busy (naming the file) is thrown when the writer goes on
    // all the while; a copy that reads as corrupt is taken again at once, five times in all at
    // most, and then MacSignalsError::damaged is thrown; so is a hot journal whose header claims
    // a database larger than the copy and the journal hold together. A copy that cannot be read
    // otherwise (see failure), a part that is not a regular file, and a copy where a name the policies
    // read is no plain table (an index, a view, a virtual table, a table with a generated
    // column) throw MacSignalsError::damaged naming `of` at once. Throws
    // MacSignalsError::noSpace (naming `into` and the size of the copy, the partial copies removed)
    // when the folder has no room for the copy, the file system's error for other folder trouble
    // and MacSignalsError::sqlite for other copy failures ("copy <file>: errno <n>") and for
    // failures to open the copy. The copies stay in the folder; the caller removes it.
    static ReadOnlyDatabase snapshot(const std::filesystem::path& of, const std::filesystem::path& into,
                                     const std::optional<std::string>& name, Policy policy);

    // Whether the read should stop. Looked at every hundred steps of a running statement (and
    // the process's stop, below); a statement stopped so throws MacSignalsError::sqlite ("read
    // cancelled"). A connection takes the check of the thread that opens it; reopen() passes it on.
    using CancelCheck = std::function<bool()>;
    class CancelScope {
    public:
        // Connections opened on this thread while the scope lives take `check`.
        explicit CancelScope(CancelCheck check);
        ~CancelScope();
        CancelScope(const CancelScope&) = delete;
        CancelScope& operator=(const CancelScope&) = delete;

    private:
        CancelCheck previous_;
    };
    // Stops every read of the process at its next look, for good: the quit waits for none.
    static void stopAllReads();
    // How many snapshots are being taken now, on any thread: the only time a read touches the
    // source's files, which may sit on a disk or share that stops answering.
    static int snapshotsUnderway();
    // Whether a read on the calling thread should stop now: its scope's check says so, or every
    // read was stopped. For waits of a read that run no statement.
    static bool readsShouldStop();

    // Another connection to the same copy under the same policy, for a reader on another thread.
    // Throws MacSignalsError::sqlite when the copy cannot be opened.
    ReadOnlyDatabase reopen() const;

    ReadOnlyDatabase(ReadOnlyDatabase&& other) noexcept;
    ReadOnlyDatabase& operator=(ReadOnlyDatabase&& other) noexcept;
    ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
    ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;
    ~ReadOnlyDatabase();

    // Checks the statement against the policy, prepares it and calls back once per row.
    // A refused statement throws MacSignalsError::forbiddenRead; a cancelled one
    // MacSignalsError::sqlite ("read cancelled"), as is one SQLite cannot parse (with SQLite's
    // message); every other failure of SQLite (damaged pages, a missing table or column, a value
    // past the length limit...) MacSignalsError::damaged, naming the copy's file; the callback's
    // own error passes through unchanged.
    void each(std::string_view sql, const RowCallback& callback) const;

    // The error a read of the database `fileName` ends in when SQLite fails with `resultCode`
    // (plain or extended) and `message`: a cancelled read (SQLITE_INTERRUPT) is
    // MacSignalsError::sqlite ("read cancelled"), a statement the authorizer refused
    // MacSignalsError::forbiddenRead, and every other code MacSignalsError::damaged.
    static MacSignalsError failure(int resultCode, const std::string& fileName, const std::string& message);

    // True when the table exists and the policy admits it. Never throws; pass fixed names.
    bool hasTable(std::string_view table) const;

    const std::filesystem::path& copyPath() const { return copyPath_; }
    Policy policy() const { return policy_; }

    // For tests that change a source in the middle of a snapshot: called on the snapshotting
    // thread after each part is copied, with its suffix ("", "-wal", "-shm") and the copy's path.
    using PartCopiedHook =
        std::function<void(std::string_view suffix, const std::filesystem::path& copyPart)>;
    static void setPartCopiedHook(PartCopiedHook hook);
    // For tests of a folder that cannot take a copy: copies one part in place of
    // copyRegularFile on this thread (usually by wrapping it); none restores it.
    using PartCopier = std::function<std::optional<CopyFailure>(const std::filesystem::path& from,
                                                                const std::filesystem::path& to)>;
    static void setPartCopier(PartCopier copier);
    // The same for the copies of every thread that has no copier of its own (a model's reads on
    // its pools); none restores copyRegularFile.
    static void setPartCopierOnEveryThread(PartCopier copier);
    // For tests of a database in use: waits in place of the pause before a snapshot is taken
    // again on this thread, given the pause's length; none restores the pause.
    using Pause = std::function<void(std::chrono::milliseconds)>;
    static void setPause(Pause pause);
    // The same for the snapshots of every thread that has no pause of its own (a model's reads
    // on its pools); none restores the pause.
    static void setPauseOnEveryThread(Pause pause);

private:
    ReadOnlyDatabase(sqlite3* db, std::filesystem::path copyPath, Policy policy)
        : db_(db), copyPath_(std::move(copyPath)), policy_(policy) {}

    static ReadOnlyDatabase open(const std::filesystem::path& copyPath, Policy policy);

    sqlite3* db_ = nullptr;
    std::filesystem::path copyPath_;
    Policy policy_ = Policy::metadata;
    // Where the connection's progress handler looks; kept at one address when the value moves.
    std::unique_ptr<CancelCheck> cancel_ = std::make_unique<CancelCheck>();
};

// The "file:" URI under which a copy is opened read-only and immutable; the path is
// percent-encoded so that "?", "#" and "%" in a folder name stay part of the path.
std::string readOnlyUri(const std::filesystem::path& path);

}  // namespace plimsy
