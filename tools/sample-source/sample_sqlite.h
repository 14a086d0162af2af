// A thin writer over SQLite for the sample generator: open, run, prepared inserts, and the switch to a
// write-ahead log that is left behind un-check-pointed when the file is closed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace plimsy::sample_source {

class SampleStatement {
public:
    SampleStatement(sqlite3* db, std::string_view sql);
    ~SampleStatement();
    SampleStatement(const SampleStatement&) = delete;
    SampleStatement& operator=(const SampleStatement&) = delete;

    SampleStatement& bind(int index, int64_t value);
    SampleStatement& bind(int index, double value);
    SampleStatement& bind(int index, std::string_view text);
    SampleStatement& bindBlob(int index, std::string_view bytes);
    SampleStatement& bindNull(int index);

    // Runs a statement that returns no rows, then resets it and clears its bindings.
    void run();

    // Steps once; true when a row is there. Column accessors read the current row.
    bool step();
    int64_t int64(int column);
    double real(int column);
    std::string text(int column);
    bool isNull(int column);
    void reset();

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SampleDatabase {
public:
    // Opens (creating when missing) a database file for writing.
    explicit SampleDatabase(const std::filesystem::path& file);
    ~SampleDatabase();
    SampleDatabase(const SampleDatabase&) = delete;
    SampleDatabase& operator=(const SampleDatabase&) = delete;

    void exec(std::string_view sql);
    int64_t scalar(std::string_view sql);  // first column of the first row, 0 when none or NULL
    sqlite3* handle() { return db_; }

    // Fast settings for the bulk load of a fresh file: no journal, no syncing.
    void bulkMode();
    // Puts the file in write-ahead-log mode with automatic check-points off, and makes the close leave
    // the log as it is, so rows written from now on stay in "-wal".
    void liveLogMode();

private:
    sqlite3* db_ = nullptr;
};

}  // namespace plimsy::sample_source
