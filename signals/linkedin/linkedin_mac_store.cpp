#include "signals/linkedin/linkedin_mac_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "people/base/window_thread.h"
#include "signals/linkedin/linkedin_archive_reader.h"

namespace plimsy {

namespace fs = std::filesystem;

const char* const LinkedInMacStore::revisionIndex =
    "CREATE INDEX IF NOT EXISTS linkedin_person_rev ON linkedin_person(rev)";

namespace {

const char* const kLinkedInSchema[] = {
    "CREATE TABLE IF NOT EXISTS linkedin_person(\n"
    "  url TEXT PRIMARY KEY, name TEXT NOT NULL, company TEXT NOT NULL, title TEXT NOT NULL, connected_on "
    "REAL, "
    "email TEXT,\n"
    "  sent INTEGER NOT NULL, received INTEGER NOT NULL, last_message REAL, endorsed_you INTEGER NOT NULL,\n"
    "  you_endorsed INTEGER NOT NULL, era_employer TEXT, era TEXT, shared_employer TEXT, has_history INTEGER "
    "NOT "
    "NULL,\n"
    "  archived INTEGER NOT NULL, match_kind TEXT, match_id TEXT, match_keys TEXT, match_rank INTEGER, "
    "rejected "
    "TEXT,\n"
    "  keep_linkedin_only INTEGER NOT NULL, answered_at REAL, score REAL, rev INTEGER NOT NULL) WITHOUT "
    "ROWID",
    LinkedInMacStore::revisionIndex,
    "CREATE TABLE IF NOT EXISTS linkedin_answer(id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS linkedin_kv(k TEXT PRIMARY KEY, v TEXT NOT NULL) WITHOUT ROWID",
};

// Columns added to tables of earlier layouts, in this order.
constexpr std::pair<const char*, const char*> kLinkedInMigration[] = {
    {"auto", "INTEGER NOT NULL DEFAULT 0"},
    {"other_keys", "TEXT"},
    {"reason", "TEXT"},
    {"reason_at", "REAL"},
    {"places", "TEXT"},
    {"places_at", "REAL"},
    {"update_sent", "REAL"},
    {"update_done", "TEXT"},
    {"tags", "TEXT"},
    {"tags_at", "REAL"},
    {"shared_overlap", "INTEGER NOT NULL DEFAULT 0"},
};

// Finalizes a prepared statement on every way out.
struct LinkedInStatement {
    sqlite3_stmt* statement = nullptr;
    ~LinkedInStatement() {
        if (statement) sqlite3_finalize(statement);
    }
};

}  // namespace

const char* const LinkedInMacStore::recordColumns =
    "url, name, company, title, connected_on, email, sent, received, last_message, endorsed_you, "
    "you_endorsed, "
    "era_employer, era, shared_employer, has_history, archived, match_kind, match_id, match_keys, "
    "match_rank, "
    "rejected, keep_linkedin_only, answered_at, score, auto, other_keys, reason, reason_at, places, "
    "places_at, "
    "update_sent, update_done, tags, tags_at, shared_overlap";

// The names, companies and titles are read at most as long as an import now keeps them (and an
// address no longer than an address can be): a file an earlier build filled with cells of
// kilobytes reads as one of today's, without those kilobytes reaching every record and row.
static_assert(LinkedInArchiveReader::mostFullNameScalars == 129 &&
                  LinkedInArchiveReader::mostCompanyScalars == 128 &&
                  LinkedInArchiveReader::mostTitleScalars == 128 &&
                  LinkedInArchiveReader::mostEmailBytes == 254,
              "the reading SELECT cuts as the archive reader does");
const char* const LinkedInMacStore::readingSelect =
    "SELECT url, substr(name, 1, 129), substr(company, 1, 128), substr(title, 1, 128), connected_on, "
    "CASE WHEN length(email) > 254 THEN NULL ELSE email END, sent, received, last_message, endorsed_you, "
    "you_endorsed, substr(era_employer, 1, 128), era, substr(shared_employer, 1, 128), has_history, "
    "archived, match_kind, match_id, match_keys, "
    "match_rank, rejected, keep_linkedin_only, answered_at, score, auto, other_keys, reason, reason_at, "
    "places, "
    "places_at, update_sent, update_done, tags, tags_at, shared_overlap FROM linkedin_person";

LinkedInMacStore::LinkedInMacStore(const fs::path& stateDir) : url_(stateDir / fileName) {}

LinkedInMacStore::~LinkedInMacStore() {
    if (checkpointing_.joinable()) checkpointing_.join();
    if (!db_) return;
    try {
        deleteSettledQueue();
    } catch (const std::exception&) {
        // Left in the table: settled items are never read again, whether deleted or not.
    }
    sqlite3_close_v2(db_);
}

bool LinkedInMacStore::exists() const {
    std::error_code ignored;
    return fs::exists(url_, ignored);
}

LinkedInStoreError LinkedInMacStore::lastError() const {
    if (!db_) return LinkedInStoreError("open", 0, url_);
    return LinkedInStoreError(sqlite3_errmsg(db_), sqlite3_errcode(db_), url_);
}

void LinkedInMacStore::fail() const {
    throw lastError();
}

namespace {

// The connections' names, companies and addresses are the member's own: the database and its
// log files are for this user alone, whatever the umask, and also when they exist already. SQLite
// gives the log files it makes the database's mode.
void keepPrivate(const fs::path& database) {
    const int fd = ::open(database.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        (void)::fchmod(fd, 0600);
        ::close(fd);
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const int log = ::open((database.native() + suffix).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (log < 0) continue;
        (void)::fchmod(log, 0600);
        ::close(log);
    }
}

}  // namespace

void LinkedInMacStore::openIfNeeded() {
    if (db_) return;
    // The opening creates the file and its folder and brings an earlier layout up to date, in a
    // transaction of its own.
    window_thread::blockingCall("LinkedIn store open");
    fs::create_directories(url_.parent_path());
    keepPrivate(url_);
    sqlite3* handle = nullptr;
    // The store's own mutex guards every use of the handle, so SQLite's lock around each call
    // (taken and released for every column of every row read) would only cost time.
    const int opened = sqlite3_open_v2(
        url_.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        std::string message = "open";
        if (handle) {
            message = sqlite3_errmsg(handle);
            sqlite3_close_v2(handle);
        }
        throw LinkedInStoreError(message, opened, url_);
    }
    // From here the handle stays, even when a step below fails.
    db_ = handle;
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    // The tables and any columns an earlier layout lacks, in one transaction: one commit to wait
    // for instead of one per statement, and a layout changed whole or not at all. A deferred
    // one: a file already in the present layout is only read, so its opening takes no write
    // lock, as before.
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    try {
        for (const char* statement : kLinkedInSchema)
            if (sqlite3_exec(db_, statement, nullptr, nullptr, nullptr) != SQLITE_OK) fail();
        std::set<std::string> columns;
        {
            LinkedInStatement info{prepare("PRAGMA table_info(linkedin_person)")};
            int stepped = SQLITE_ROW;
            while ((stepped = sqlite3_step(info.statement)) == SQLITE_ROW) {
                const auto* name = sqlite3_column_text(info.statement, 1);
                if (name) columns.insert(reinterpret_cast<const char*>(name));
            }
            if (stepped != SQLITE_DONE) fail();
        }
        for (const auto& [name, type] : kLinkedInMigration) {
            if (columns.count(name)) continue;
            const std::string alter =
                std::string("ALTER TABLE linkedin_person ADD COLUMN ") + name + " " + type;
            if (sqlite3_exec(db_, alter.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail();
        }
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    } catch (...) {
        // A failed rollback is dropped: the caller hears of the first failure only.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        emptyLog();
        throw;
    }
    // A log an earlier run left behind (a write that failed on a full disk, and a run that ended
    // before it gave the room back) is emptied now.
    emptyLog();
}

void LinkedInMacStore::emptyLog() {
    // Only this store's connection uses the file, so nothing reads the log meanwhile. Should the
    // copy fail (a full disk with committed pages still to copy), the log stays for the next try.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

sqlite3_stmt* LinkedInMacStore::prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
            SQLITE_OK ||
        statement == nullptr) {
        if (statement) sqlite3_finalize(statement);
        fail();
    }
    return statement;
}

void LinkedInMacStore::bindAll(sqlite3_stmt* statement, const std::vector<SQLValue>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        const SQLValue& value = values[i];
        int bound = SQLITE_OK;
        if (const auto* text = std::get_if<std::string>(&value)) {
            bound = sqlite3_bind_text(statement, position, text->data(), static_cast<int>(text->size()),
                                      SQLITE_TRANSIENT);
        } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
            bound = sqlite3_bind_int64(statement, position, *integer);
        } else if (const auto* real = std::get_if<double>(&value)) {
            bound = sqlite3_bind_double(statement, position, *real);
        } else {
            bound = sqlite3_bind_null(statement, position);
        }
        if (bound != SQLITE_OK) fail();
    }
}

void LinkedInMacStore::query(const std::string& sql, const std::vector<SQLValue>& values,
                             const std::function<void(sqlite3_stmt*)>& row) {
    LinkedInStatement run{prepare(sql)};
    bindAll(run.statement, values);
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(run.statement)) == SQLITE_ROW)
        if (row) row(run.statement);
    if (stepped != SQLITE_DONE) fail();
}

LinkedInMacStore::PreparedWrite::PreparedWrite(LinkedInMacStore& store, const std::string& sql)
    : store_(store), sql_(sql) {}

LinkedInMacStore::PreparedWrite::~PreparedWrite() {
    if (statement_) sqlite3_finalize(statement_);
}

void LinkedInMacStore::PreparedWrite::run(const std::vector<SQLValue>& values) {
    window_thread::blockingCall("LinkedIn store write");
    if (!statement_) statement_ = store_.prepare(sql_);
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    store_.bindAll(statement_, values);
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(statement_)) == SQLITE_ROW) {
    }
    if (stepped != SQLITE_DONE) store_.fail();
    sqlite3_reset(statement_);
}

void LinkedInMacStore::execute(const std::string& sql, const std::vector<SQLValue>& values) {
    window_thread::blockingCall("LinkedIn store write");
    query(sql, values, nullptr);
}

void LinkedInMacStore::executeTexts(const std::string& sql, const std::vector<std::string>& texts) {
    window_thread::blockingCall("LinkedIn store write");
    std::vector<SQLValue> values(texts.begin(), texts.end());
    query(sql, values, nullptr);
}

void LinkedInMacStore::queryInts(const std::string& sql, const std::vector<std::int64_t>& ints,
                                 const std::function<void(sqlite3_stmt*)>& row) {
    std::vector<SQLValue> values(ints.begin(), ints.end());
    query(sql, values, row);
}

std::vector<LinkedInRecord> LinkedInMacStore::selectRecords(const std::string& sql,
                                                            const std::vector<std::string>& texts) {
    std::vector<LinkedInRecord> out;
    std::vector<SQLValue> values(texts.begin(), texts.end());
    query(sql, values, [&out](sqlite3_stmt* statement) { out.push_back(readRecord(statement)); });
    return out;
}

std::vector<LinkedInRecord> LinkedInMacStore::selectRecordsInts(const std::string& sql,
                                                                const std::vector<std::int64_t>& ints) {
    std::vector<LinkedInRecord> out;
    queryInts(sql, ints, [&out](sqlite3_stmt* statement) { out.push_back(readRecord(statement)); });
    return out;
}

std::int64_t LinkedInMacStore::queryInt(const std::string& sql) {
    std::int64_t value = 0;
    query(sql, {}, [&value](sqlite3_stmt* statement) { value = sqlite3_column_int64(statement, 0); });
    return value;
}

std::optional<std::string> LinkedInMacStore::kvText(const std::string& key) {
    std::optional<std::string> value;
    query("SELECT v FROM linkedin_kv WHERE k = ?", {SQLValue{key}}, [&value](sqlite3_stmt* statement) {
        const auto* text = sqlite3_column_text(statement, 0);
        if (text) {
            value = std::string(reinterpret_cast<const char*>(text),
                                static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        } else {
            value.reset();
        }
    });
    return value;
}

std::set<std::string> LinkedInMacStore::kvSet(const std::string& key) {
    const auto text = kvText(key);
    std::set<std::string> out;
    if (!text) return out;
    const auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return out;
    for (const auto& element : parsed) {
        if (!element.is_string()) return {};
        out.insert(element.get<std::string>());
    }
    return out;
}

void LinkedInMacStore::kvWrite(const std::string& key, const std::string& value) {
    executeTexts("INSERT OR REPLACE INTO linkedin_kv(k, v) VALUES (?, ?)", {key, value});
}

void LinkedInMacStore::transaction(const std::function<void()>& body) {
    window_thread::blockingCall("LinkedIn store write");
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    const auto rollBack = [this]() {
        // A failed rollback is dropped: the caller hears of the first failure only.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // What the write put in the log is of no use now: its room goes back to the disk (on a
        // full one, it is all the room there is).
        emptyLog();
    };
    const std::int64_t deletedBefore = queueDeletedThrough_;
    try {
        deleteSettledQueue();
        body();
    } catch (...) {
        rollBack();
        queueDeletedThrough_ = deletedBefore;
        throw;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        LinkedInStoreError error = lastError();
        rollBack();
        queueDeletedThrough_ = deletedBefore;
        throw error;
    }
}

void LinkedInMacStore::settleQueueThrough(std::int64_t answerID) {
    // Only the items there now: a mark beyond the queue's end settles nothing queued later.
    const std::int64_t last = queryInt("SELECT COALESCE(MAX(id), 0) FROM linkedin_answer");
    queueSettledThrough_ = std::max(queueSettledThrough_, std::min(answerID, last));
}

void LinkedInMacStore::deleteSettledQueue() {
    if (queueSettledThrough_ <= queueDeletedThrough_) return;
    execute("DELETE FROM linkedin_answer WHERE id <= ?", {SQLValue{queueSettledThrough_}});
    queueDeletedThrough_ = queueSettledThrough_;
}

}  // namespace plimsy
