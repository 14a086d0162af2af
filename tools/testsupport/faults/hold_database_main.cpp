// plimsy-hold-database <database>: another program writing a SQLite database, for the busy
// source fault (source_faults.h). It opens the database in rollback-journal mode, begins an
// exclusive transaction and writes enough to spill pages into the main file, so the journal is
// hot and its lock is held, as a Messages that is writing holds chat.db. It then prints
// "holding" and waits; when its standard input ends it rolls the transaction back (the
// database is as it was, its journal gone), puts back the journal mode it found, and exits.
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

bool run(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok) std::fprintf(stderr, "plimsy-hold-database: %s\n", error ? error : "failed");
    sqlite3_free(error);
    return ok;
}

std::string journalMode(sqlite3* db) {
    std::string mode;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "pragma journal_mode", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return mode;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: plimsy-hold-database <database>\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(argv[1], &db) != SQLITE_OK) return 1;
    sqlite3_busy_timeout(db, 5'000);
    const std::string found = journalMode(db);
    // A small page cache spills the transaction's pages into the main file before any commit.
    if (!run(db,
             "pragma journal_mode=delete; pragma cache_size=10; begin exclusive;"
             "create table plimsy_held (filler blob);"
             "with recursive n(i) as (select 1 union all select i + 1 from n where i < 400)"
             " insert into plimsy_held select randomblob(2000) from n;"))
        return 1;
    std::printf("holding\n");
    std::fflush(stdout);
    char ignored[64];
    while (std::fgets(ignored, sizeof ignored, stdin)) {
    }
    const bool letGo = run(db, "rollback") &&
                       (found.empty() || found == "delete" || run(db, "pragma journal_mode=" + found));
    sqlite3_close(db);
    return letGo ? 0 : 1;
}
