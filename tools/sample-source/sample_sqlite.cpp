/*
 * Wraps a SQLite connection and its prepared statements, turning failed opens, prepares, steps and
 * scripts into SampleSourceError with SQLite's own message. A statement borrows the connection it
 * was given, so it has to be destroyed before the database object closes that connection. An
 * insert binds its values, calls run() and can then be bound again; a query calls step() and reads
 * columns while it returns true.
 */
#include "tools/sample-source/sample_sqlite.h"

#include <sqlite3.h>

#include "tools/sample-source/sample_source.h"

namespace plimsy::sample_source {

namespace {

[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw SampleSourceError(std::string(what) + ": " +
                            (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

SampleStatement::SampleStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        // The destructor does not run for a constructor that throws, so the cleanup is done here.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        fail(db_, "prepare " + std::string(sql.substr(0, 60)));
    }
}

SampleStatement::~SampleStatement() {
    sqlite3_finalize(stmt_);
}

SampleStatement& SampleStatement::bind(int index, int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

SampleStatement& SampleStatement::bind(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
    return *this;
}

SampleStatement& SampleStatement::bind(int index, std::string_view text) {
    // The explicit size means the view needs no terminator, and SQLITE_TRANSIENT makes SQLite copy
    // the bytes, so the caller's text may go away before the step.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SampleStatement& SampleStatement::bindBlob(int index, std::string_view bytes) {
    sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

SampleStatement& SampleStatement::bindNull(int index) {
    sqlite3_bind_null(stmt_, index);
    return *this;
}

void SampleStatement::run() {
    const int rc = sqlite3_step(stmt_);
    // The result is kept first, then the statement is made ready for its next use, even when the
    // step failed and this throws.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) fail(db_, "step");
}

bool SampleStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, "step");
}

int64_t SampleStatement::int64(int column) {
    return sqlite3_column_int64(stmt_, column);
}

double SampleStatement::real(int column) {
    return sqlite3_column_double(stmt_, column);
}

std::string SampleStatement::text(int column) {
    // Reading the bytes with their count keeps zero bytes inside the value. NULL and a zero-length
    // value both come back as an empty string.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return bytes != nullptr ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

bool SampleStatement::isNull(int column) {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

void SampleStatement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

SampleDatabase::SampleDatabase(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. A failed open
        // usually still leaves a handle that has to be closed.
        const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw SampleSourceError("open " + file.string() + ": " + message);
    }
}

SampleDatabase::~SampleDatabase() {
    sqlite3_close(db_);
}

void SampleDatabase::exec(std::string_view sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "?";
        sqlite3_free(error);
        throw SampleSourceError("exec " + std::string(sql.substr(0, 60)) + ": " + message);
    }
}

int64_t SampleDatabase::scalar(std::string_view sql) {
    SampleStatement statement(db_, sql);
    return statement.step() ? statement.int64(0) : 0;
}

void SampleDatabase::bulkMode() {
    // A negative cache size counts KiB, so this is 32 MiB.
    exec(
        "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-32768; PRAGMA "
        "temp_store=MEMORY");
}

void SampleDatabase::liveLogMode() {
    exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0");
    int applied = 0;
    // SQLite reports the setting now in force through the last argument, so both the call and its
    // effect are checked.
    if (sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &applied) != SQLITE_OK || applied != 1) {
        fail(db_, "keep the log on close");
    }
}

}  // namespace plimsy::sample_source
