#include "signals/reading/read_only_database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "people/base/unicode.h"
#include "people/base/window_thread.h"
#include "signals/reading/bounded_temp_vfs.h"
#include "signals/reading/column_policy.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/private_folder.h"
#include "signals/reading/snapshot_copy.h"

namespace plimsy {

namespace fs = std::filesystem;

namespace {

struct PolicyRules {
    SqliteAuthorizer authorizer;
    void (*check)(std::string_view);
};

// Indexed by the policy's position: metadata, localNames, people.
const std::array<PolicyRules, 3> kPolicies{{
    {&MetadataPolicy::authorizer, &MetadataPolicy::assertMetadataOnly},
    {&MacLocalNames::authorizer, &MacLocalNames::assertNamesOnly},
    {&PeoplePolicy::authorizer, &PeoplePolicy::assertAllowed},
}};

const PolicyRules& rulesOf(ReadOnlyDatabase::Policy policy) {
    return kPolicies.at(static_cast<std::size_t>(policy));
}

bool isValidUtf8(const unsigned char* bytes, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        unsigned char c = bytes[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        char32_t scalar;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            scalar = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            scalar = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            scalar = c & 0x07;
        } else {
            return false;
        }
        if (i + length > size) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            scalar = (scalar << 6) | (bytes[i + k] & 0x3F);
        }
        if ((length == 2 && scalar < 0x80) || (length == 3 && scalar < 0x800) ||
            (length == 4 && scalar < 0x10000) || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string decodeUtf8(const void* data, int size) {
    if (size <= 0 || data == nullptr) return {};
    auto bytes = static_cast<const unsigned char*>(data);
    std::string_view raw(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    if (isValidUtf8(bytes, raw.size())) return std::string(raw);
    return unicode::fromScalars(unicode::toScalars(raw));
}

// Finalizes the statement however the run ends.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// A snapshot whose copy reads as corrupt is taken again at once, at most this many times in all.
constexpr int kSnapshotAttempts = 5;
// A snapshot of a database that another program is writing (its copies do not fit together, or
// its rollback journal is hot under the writer's lock) is taken again after a pause that doubles
// each time, this many times at most: about three seconds in all, far longer than a write of
// Messages lasts.
constexpr int kInUseWaits = 6;
constexpr std::chrono::milliseconds kFirstInUsePause{50};

// The parts of a database that are copied, in this order: the main file, the write-ahead log and
// its index, and the rollback journal, copied after the main file so that it holds the old pages
// of every page a transaction had written into the main file's copy.
constexpr std::array<const char*, 4> kPartSuffixes{"", "-wal", "-shm", "-journal"};

thread_local ReadOnlyDatabase::PartCopiedHook partCopiedHook;
thread_local ReadOnlyDatabase::PartCopier partCopier;
std::mutex everyThreadCopierLock;
ReadOnlyDatabase::PartCopier everyThreadCopier;  // guarded by everyThreadCopierLock
thread_local ReadOnlyDatabase::Pause inUsePause;
std::mutex everyThreadPauseLock;
ReadOnlyDatabase::Pause everyThreadPause;  // guarded by everyThreadPauseLock
thread_local ReadOnlyDatabase::CancelCheck threadCancel;
std::atomic<bool> readsStopped{false};
std::atomic<int> snapshotsTaken{0};

// Counts a snapshot while it is being taken.
struct SnapshotUnderway {
    SnapshotUnderway() { snapshotsTaken.fetch_add(1); }
    ~SnapshotUnderway() { snapshotsTaken.fetch_sub(1); }
    SnapshotUnderway(const SnapshotUnderway&) = delete;
    SnapshotUnderway& operator=(const SnapshotUnderway&) = delete;
};

// The largest text or BLOB a statement may read or make. A real cell of the readers' columns is a
// few kilobytes at most (a card's thumbnail the largest); a crafted file must not make the
// process hold a gigabyte per value.
constexpr int kLengthLimit = 8 << 20;
// The longest statement, the schema's own included: a real schema's longest is a few kilobytes.
constexpr int kStatementLimit = 1 << 20;
// Virtual machine steps between two looks at the read's cancel: a look costs a few nanoseconds,
// and even steps that each handle a value as long as the length limit end a cancelled read in a
// fraction of a second.
constexpr int kStepsPerCancelLook = 100;

int cancelLook(void* data) {
    if (readsStopped.load(std::memory_order_relaxed)) return 1;
    auto* check = static_cast<const ReadOnlyDatabase::CancelCheck*>(data);
    return *check && (*check)() ? 1 : 0;
}

// Every copy is a file from outside: opened as SQLite advises for untrusted files, so its schema
// can run no code of its own. Views and triggers are off (an allow-listed name that is one reads
// as damaged, below), functions in the schema are not trusted, no statement may change the schema
// or the file's pages by hand, no other file is attached, a value is at most kLengthLimit long and
// a statement kStatementLimit, and each page's cells are checked to fit the page as it is read.
void distrustSchema(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kLengthLimit);
    sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, kStatementLimit);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_exec(db, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
}

// The folder has no room left, or the user's quota is used up.
bool outOfRoom(const CopyFailure& failure) {
    return !failure.notRegular && (failure.error == ENOSPC || failure.error == EDQUOT);
}

// The room a copy of the database takes: its parts as they are now.
std::uint64_t sizeOfParts(const fs::path& of) {
    std::uint64_t total = 0;
    for (const char* suffix : kPartSuffixes) total += copyRoomOf(of.native() + suffix);
    return total;
}

// Removes the copy and its log files.
void removeCopies(const fs::path& copy) {
    for (const char* suffix : kPartSuffixes) {
        std::error_code ignored;
        fs::remove(copy.native() + suffix, ignored);
    }
}

bool existsFollowing(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// What went wrong with one copy: SQLite's result code and the text to report.
struct CopyFault {
    int code = SQLITE_ERROR;
    std::string text;

    // The file reads whole but its schema is not one a reader reads: taking it again changes nothing.
    bool schemaRefused = false;

    bool corrupt() const { return (code & 0xff) == SQLITE_CORRUPT; }
};

// Copies the main file and the log files present; true when the copies fit together.
bool copyParts(const fs::path& of, const fs::path& copy) {
    window_thread::blockingCall("copy of a source database");
    DatabaseStamp before = DatabaseStamp::of(of);
    for (const char* suffix : kPartSuffixes) {
        fs::path sourcePart = of.native() + suffix;
        fs::path copyPart = copy.native() + suffix;
        // A leftover part from an earlier copy goes even when the source has none, so a
        // stale log is never folded into this copy.
        fs::remove(copyPart);
        if (!existsFollowing(sourcePart)) continue;
        ReadOnlyDatabase::PartCopier copier = partCopier;
        if (!copier) {
            std::lock_guard guard(everyThreadCopierLock);
            copier = everyThreadCopier;
        }
        std::optional<CopyFailure> failure =
            copier ? copier(sourcePart, copyPart) : copyRegularFile(sourcePart, copyPart);
        // A journal or log that a commit removed after it was seen: the stamp tells whether
        // the main file moved meanwhile.
        if (failure && *suffix != '\0' && !failure->notRegular && failure->error == ENOENT) continue;
        if (failure && !failure->notRegular && failure->error == ECANCELED)
            throw MacSignalsError::sqlite("read cancelled");
        if (failure && outOfRoom(*failure)) {
            // What was copied so far goes at once: it only takes room others may need.
            removeCopies(copy);
            throw MacSignalsError::noSpace(copy.parent_path(), sizeOfParts(of));
        }
        // A database, or a log or journal of one, that is a folder, a pipe or a device is not one
        // that can be read: the database is named, whatever part of it is not a file.
        if (failure && (failure->notRegular || failure->error == EISDIR))
            throw MacSignalsError::damaged(
                of.filename().string(),
                (*suffix == '\0' ? "" : sourcePart.filename().string() + ": ") + failure->describe());
        if (failure)
            throw MacSignalsError::sqlite("copy " + sourcePart.filename().string() + ": " +
                                          failure->describe());
        if (partCopiedHook) partCopiedHook(suffix, copyPart);
    }
    return before.fits(DatabaseStamp::of(of));
}

// Waits before a snapshot of a database in use is taken again; a read stopped meanwhile ends.
void pauseBeforeRetry(std::chrono::milliseconds pause) {
    ReadOnlyDatabase::Pause everyThread;
    if (!inUsePause) {
        std::lock_guard guard(everyThreadPauseLock);
        everyThread = everyThreadPause;
    }
    if (inUsePause) {
        inUsePause(pause);
    } else if (everyThread) {
        everyThread(pause);
    } else {
        constexpr std::chrono::milliseconds kLook{10};
        for (auto waited = std::chrono::milliseconds::zero(); waited < pause; waited += kLook) {
            if (ReadOnlyDatabase::readsShouldStop()) break;
            std::this_thread::sleep_for(kLook);
        }
    }
    if (ReadOnlyDatabase::readsShouldStop()) throw MacSignalsError::sqlite("read cancelled");
}

// Whether the copies were taken while another program was writing the database: they do not fit
// together, or the copied journal is hot while its writer still holds the main file.
bool takenInUse(bool fits, const fs::path& of, const fs::path& copy) {
    return !fits || (hotJournal(copy.native() + "-journal") && writerHoldsMainFile(of));
}

// The size a roll back gives the copy is the one the journal's header gives for the database
// before its transaction, in pages of the header's size, and each of those pages comes from the
// copy or from one of the journal's own records (a transaction that shrank the database keeps every
// page it cut off there, all but the one page of SQLite's locks, which holds nothing). A header
// that claims more than the two hold together is no journal a writer left: rolled back, it would
// grow the copy to its claim, up to 16 TiB of nothing. A header SQLite does not take (a page size
// that is no power of two from 512 to 65536) is left to SQLite, which reads it as damaged itself.
std::optional<CopyFault> claimBeyondWhatIsHeld(const fs::path& copy, const fs::path& journal) {
    // The header: the magic, the record count, the nonce, then the database's size in pages
    // before the transaction, the sector size and the page size, each four bytes big-endian.
    std::array<unsigned char, 28> header{};
    {
        std::ifstream in(journal, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    }
    auto field = [&](std::size_t at) {
        return std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
               std::uint32_t{header[at + 2]} << 8 | std::uint32_t{header[at + 3]};
    };
    const std::uint64_t pages = field(16);
    const std::uint64_t pageSize = field(24);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return std::nullopt;
    std::error_code error;
    const std::uint64_t copySize = fs::file_size(copy, error);
    if (error) return std::nullopt;
    const std::uint64_t journalSize = fs::file_size(journal, error);
    if (error) return std::nullopt;
    if (pages * pageSize <= copySize + journalSize + pageSize) return std::nullopt;
    return CopyFault{SQLITE_CORRUPT, "rollback: the journal claims " + std::to_string(pages) +
                                         " pages, more than the database and the journal hold"};
}

// A hot journal that no writer holds is what a program that stopped in the middle of a write
// left: SQLite rolls it back into the copy, as it would into the database, when the copy is
// first read by a connection that may write it.
std::optional<CopyFault> rollBack(const fs::path& copy) {
    window_thread::blockingCall("roll back of a copied journal");
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw MacSignalsError::sqlite("open copy for rollback: " + message);
    }
    std::optional<CopyFault> fault;
    if (sqlite3_exec(db, "select count(*) from sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK)
        fault = CopyFault{sqlite3_extended_errcode(db), "rollback: " + std::string(sqlite3_errmsg(db))};
    sqlite3_close(db);
    return fault;
}

std::optional<CopyFault> checkpoint(const fs::path& copy) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw MacSignalsError::sqlite("open copy for checkpoint: " + message);
    }
    char* error = nullptr;
    int rc =
        sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, &error);
    std::optional<CopyFault> fault;
    if (rc != SQLITE_OK) {
        fault = CopyFault{sqlite3_extended_errcode(db),
                          "checkpoint: " + std::string(error != nullptr ? error : "?")};
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return fault;
}

// Whether a policy reads the name, in any case.
bool allowListed(std::string_view name) {
    return PeoplePolicy::isAllowedTable(name);
}

// The text of a statement's column, empty for NULL.
std::string textOf(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "");
}

// Runs a statement over the schema and returns the first refusal `refuse` makes of its rows.
// A statement that cannot run refuses nothing here: the reads that follow meet the same fault.
std::optional<CopyFault> firstRefusal(
    sqlite3* db, const char* sql, const std::function<std::optional<std::string>(sqlite3_stmt*)>& refuse) {
    Statement statement;
    if (sqlite3_prepare_v2(db, sql, -1, &statement.stmt, nullptr) != SQLITE_OK) return std::nullopt;
    for (;;) {
        const int rc = sqlite3_step(statement.stmt);
        if (rc != SQLITE_ROW) {
            if (rc == SQLITE_DONE) return std::nullopt;
            return CopyFault{sqlite3_extended_errcode(db), "open: " + std::string(sqlite3_errmsg(db))};
        }
        if (std::optional<std::string> refused = refuse(statement.stmt))
            return CopyFault{SQLITE_CORRUPT, std::move(*refused), true};
    }
}

// An allow-listed name that is not a plain table makes the file one that no reader of the real
// application's files can read: damaged, not read. What each name is comes from what SQLite made
// of the schema, never from its text: the entry's type (an index or a view under the name), the
// table list's kind (a virtual table however its text is written) and its columns (a generated
// column is computed as it is read, by code the file brings).
std::optional<CopyFault> notPlainTable(sqlite3* db) {
    std::optional<CopyFault> fault = firstRefusal(db, "select name, type from sqlite_schema",
                                                  [](sqlite3_stmt* row) -> std::optional<std::string> {
                                                      const std::string name = textOf(row, 0);
                                                      const std::string type = textOf(row, 1);
                                                      if (!allowListed(name) || type == "table")
                                                          return std::nullopt;
                                                      return name + " is a " + type + ", not a table";
                                                  });
    if (fault) return fault;
    fault =
        firstRefusal(db, "select name, type from pragma_table_list where schema = 'main'",
                     [](sqlite3_stmt* row) -> std::optional<std::string> {
                         const std::string name = textOf(row, 0);
                         const std::string type = textOf(row, 1);
                         if (!allowListed(name) || type == "table") return std::nullopt;
                         return name + " is a " + (type == "view" ? type : type + " table") + ", not a table";
                     });
    if (fault) return fault;
    // Hidden columns: 1 of a virtual table, 2 and 3 generated ones.
    return firstRefusal(
        db,
        "select l.name, c.name from pragma_table_list as l join pragma_table_xinfo(l.name) as c "
        "where l.schema = 'main' and l.type = 'table' and c.hidden != 0",
        [](sqlite3_stmt* row) -> std::optional<std::string> {
            const std::string name = textOf(row, 0);
            if (!allowListed(name)) return std::nullopt;
            return name + "." + textOf(row, 1) + " is a generated column, not a stored one";
        });
}

// Reads the schema, which touches the first page and the schema's pages: a copy torn by a
// write reads as corrupt here more often than not, and a file of a format this SQLite does not
// read ("unsupported file format") fails here too.
std::optional<CopyFault> schemaFault(sqlite3* db) {
    int rc = sqlite3_exec(db, "select count(*) from sqlite_schema", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return notPlainTable(db);
    return CopyFault{sqlite3_extended_errcode(db), "open: " + std::string(sqlite3_errmsg(db))};
}

}  // namespace

std::string readOnlyUri(const fs::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : path.native()) {
        bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::string_view("-._~!$&'()*+,;=:@/").find(static_cast<char>(c)) != std::string_view::npos;
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    // An absolute path gets an empty authority, so a path that begins with "//" stays a path.
    std::string prefix = !encoded.empty() && encoded.front() == '/' ? "file://" : "file:";
    return prefix + encoded + "?mode=ro&immutable=1";
}

// MARK: failures

MacSignalsError ReadOnlyDatabase::failure(int resultCode, const std::string& fileName,
                                          const std::string& message) {
    switch (resultCode & 0xff) {
        case SQLITE_INTERRUPT:
            return MacSignalsError::sqlite("read cancelled");
        case SQLITE_AUTH:
            return MacSignalsError::forbiddenRead(message);
        default:
            // A copy is private, opened read-only and immutable, and read by fixed statements: no
            // real database of the kinds read makes them fail (a value past the length limit, a
            // format this SQLite does not read, pages or a schema that do not fit, temporary work
            // past its limit). Whatever SQLite says, the named file is one that cannot be read.
            return MacSignalsError::damaged(fileName, message);
    }
}

// MARK: rows

std::int64_t ReadOnlyDatabase::Row::int64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double ReadOnlyDatabase::Row::float64(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::optional<std::string> ReadOnlyDatabase::Row::string(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_BLOB: {
            const void* data = sqlite3_column_blob(stmt_, column);
            return decodeUtf8(data, sqlite3_column_bytes(stmt_, column));
        }
        default: {
            const unsigned char* text = sqlite3_column_text(stmt_, column);
            if (text == nullptr) return std::nullopt;
            return decodeUtf8(text, sqlite3_column_bytes(stmt_, column));
        }
    }
}

std::optional<Bytes> ReadOnlyDatabase::Row::blob(int column) const {
    if (sqlite3_column_type(stmt_, column) != SQLITE_BLOB) return std::nullopt;
    auto data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
    int size = sqlite3_column_bytes(stmt_, column);
    if (data == nullptr || size <= 0) return std::nullopt;
    return Bytes(data, data + size);
}

bool ReadOnlyDatabase::Row::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int ReadOnlyDatabase::Row::type(int column) const {
    return sqlite3_column_type(stmt_, column);
}

// MARK: snapshot

ReadOnlyDatabase ReadOnlyDatabase::snapshot(const fs::path& of, const fs::path& into,
                                            const std::optional<std::string>& name, Policy policy) {
    SnapshotUnderway underway;
    makePrivateFolder(into);
    fs::path copy = fs::absolute(into) / (name ? fs::path(*name) : of.filename());
    int attempt = 1;
    int waits = 0;
    for (;;) {
        // The main file and a log that started over while they were copied do not fit together.
        const bool fits = copyParts(of, copy);
        if (takenInUse(fits, of, copy)) {
            if (waits == kInUseWaits)
                throw MacSignalsError::busy(of.filename().string(), "another program is writing it");
            pauseBeforeRetry(kFirstInUsePause * (1 << waits));
            ++waits;
            continue;
        }
        // The copied journal is a file from outside: a super-journal it names is no file of the
        // copy's, and a connection that may write the copy (a roll back, a checkpoint) would open
        // and delete it. Blanked first, so they open and delete only the copy's own parts.
        const fs::path journal = copy.native() + "-journal";
        std::optional<CopyFault> fault;
        if (!forgetSuperJournal(journal))
            fault = CopyFault{SQLITE_IOERR, "the copied journal could not be checked"};
        if (!fault && hotJournal(journal)) {
            fault = claimBeyondWhatIsHeld(copy, journal);
            if (!fault) fault = rollBack(copy);
        }
        if (!fault && existsFollowing(copy.native() + "-wal")) fault = checkpoint(copy);
        if (!fault) {
            ReadOnlyDatabase db = open(copy, policy);
            fault = schemaFault(db.db_);
            if (!fault) {
                sqlite3_set_authorizer(db.db_, rulesOf(policy).authorizer, nullptr);
                return db;
            }
        }
        if ((fault->code & 0xff) == SQLITE_FULL) {
            // Folding the log into the copy needs room too.
            removeCopies(copy);
            throw MacSignalsError::noSpace(copy.parent_path(), sizeOfParts(of));
        }
        if (fault->corrupt() && attempt < kSnapshotAttempts && !fault->schemaRefused) {
            ++attempt;
            continue;
        }
        throw ReadOnlyDatabase::failure(fault->code, of.filename().string(), fault->text);
    }
}

ReadOnlyDatabase ReadOnlyDatabase::reopen() const {
    // The other thread's reader stops with this one's.
    CancelScope sameCancel(*cancel_);
    ReadOnlyDatabase db = open(copyPath_, policy_);
    sqlite3_set_authorizer(db.db_, rulesOf(policy_).authorizer, nullptr);
    return db;
}

ReadOnlyDatabase ReadOnlyDatabase::open(const fs::path& copyPath, Policy policy) {
    sqlite3* db = nullptr;
    std::string uri = readOnlyUri(copyPath);
    // One connection serves one reader at a time, so it goes without SQLite's per-call locking,
    // which a pass over a million rows would otherwise pay for at every column it reads.
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    // Through the file layer whose temporary files (a large sort's spill) stop at a limit.
    if (sqlite3_open_v2(uri.c_str(), &db, flags, BoundedTempVfs::name()) != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw MacSignalsError::sqlite("open: " + message);
    }
    distrustSchema(db);
    // The copy is private and never changes while it is read, so it is read through a memory
    // map: the readers' joins look rows up by ROWID all over the file, and a mapped page costs
    // no system call. Set before the authorizer, which refuses every pragma.
    sqlite3_exec(db, "PRAGMA mmap_size=1099511627776", nullptr, nullptr, nullptr);
    ReadOnlyDatabase opened(db, copyPath, policy);
    *opened.cancel_ = threadCancel;
    sqlite3_progress_handler(db, kStepsPerCancelLook, &cancelLook, opened.cancel_.get());
    return opened;
}

ReadOnlyDatabase::CancelScope::CancelScope(CancelCheck check)
    : previous_(std::exchange(threadCancel, std::move(check))) {}

ReadOnlyDatabase::CancelScope::~CancelScope() {
    threadCancel = std::move(previous_);
}

void ReadOnlyDatabase::stopAllReads() {
    readsStopped.store(true);
}

int ReadOnlyDatabase::snapshotsUnderway() {
    return snapshotsTaken.load();
}

bool ReadOnlyDatabase::readsShouldStop() {
    return readsStopped.load() || (threadCancel && threadCancel());
}

void ReadOnlyDatabase::setPartCopiedHook(PartCopiedHook hook) {
    partCopiedHook = std::move(hook);
}

void ReadOnlyDatabase::setPartCopier(PartCopier copier) {
    partCopier = std::move(copier);
}

void ReadOnlyDatabase::setPartCopierOnEveryThread(PartCopier copier) {
    std::lock_guard guard(everyThreadCopierLock);
    everyThreadCopier = std::move(copier);
}

void ReadOnlyDatabase::setPause(Pause pause) {
    inUsePause = std::move(pause);
}

void ReadOnlyDatabase::setPauseOnEveryThread(Pause pause) {
    std::lock_guard guard(everyThreadPauseLock);
    everyThreadPause = std::move(pause);
}

ReadOnlyDatabase::ReadOnlyDatabase(ReadOnlyDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      copyPath_(std::move(other.copyPath_)),
      policy_(other.policy_),
      cancel_(std::move(other.cancel_)) {}

ReadOnlyDatabase& ReadOnlyDatabase::operator=(ReadOnlyDatabase&& other) noexcept {
    if (this != &other) {
        sqlite3_close(db_);
        db_ = std::exchange(other.db_, nullptr);
        copyPath_ = std::move(other.copyPath_);
        policy_ = other.policy_;
        cancel_ = std::move(other.cancel_);
    }
    return *this;
}

ReadOnlyDatabase::~ReadOnlyDatabase() {
    sqlite3_close(db_);
}

// MARK: statements

void ReadOnlyDatabase::each(std::string_view sql, const RowCallback& callback) const {
    rulesOf(policy_).check(sql);
    if (db_ == nullptr) throw MacSignalsError::sqlite("database is closed");
    Statement statement;
    std::string text(sql);
    if (sqlite3_prepare_v2(db_, text.c_str(), -1, &statement.stmt, nullptr) != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db_);
        if (message.find("prohibited") != std::string::npos ||
            message.find("not authorized") != std::string::npos)
            throw MacSignalsError::forbiddenRead(message);
        // A statement SQLite cannot parse is this program's fault, not the file's.
        if (message == "incomplete input" || message.ends_with("syntax error"))
            throw MacSignalsError::sqlite(message);
        // A copy without a table or column the statement reads is no database of the kind read:
        // said as damaged, like one whose pages are.
        throw failure(sqlite3_errcode(db_), copyPath_.filename().string(), message);
    }
    if (statement.stmt == nullptr) return;  // only white space or a comment: no rows
    Row row(statement.stmt);
    for (;;) {
        int rc = sqlite3_step(statement.stmt);
        if (rc == SQLITE_ROW) {
            callback(row);
        } else if (rc == SQLITE_DONE) {
            return;
        } else {
            throw failure(rc, copyPath_.filename().string(), sqlite3_errmsg(db_));
        }
    }
}

bool ReadOnlyDatabase::hasTable(std::string_view table) const {
    if (db_ == nullptr) return false;
    // Quotes inside the name are doubled so that the name can only ever be a name.
    std::string sql = "select 1 from \"";
    for (char c : table) {
        sql += c;
        if (c == '"') sql += '"';
    }
    sql += "\" limit 0";
    Statement statement;
    return sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement.stmt, nullptr) == SQLITE_OK;
}

}  // namespace plimsy
