// Copies of files from outside: a schema that would run code of its own is refused as damaged,
// from what SQLite made of it, and a running read stops when it is cancelled.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "signals/reading/bounded_temp_vfs.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/read_only_database.h"
#include "signals/tests/reader_fixtures.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace reader_untrusted_test {

namespace fs = std::filesystem;
using testing::FixtureDb;
using testing::ScratchDir;
using Policy = ReadOnlyDatabase::Policy;

// A Messages database with the given edit applied after its tables are made.
fs::path craftedMessages(const ScratchDir& dir, const std::string& edit) {
    const fs::path file = dir / "src" / "chat.db";
    FixtureDb db(file);
    db.exec(testing::kMessagesSchema);
    db.exec("insert into handle (id) values ('+15550001000')");
    db.exec("insert into message (handle_id, date, is_from_me) values (1, 700000000000000000, 0)");
    db.exec(edit);
    return file;
}

// Either the snapshot or its read of the people's rows fails; the error's kind, or nullopt when
// both went through.
std::optional<MacSignalsError::Kind> readFails(const fs::path& file, const fs::path& work,
                                               std::string* text) {
    try {
        ReadOnlyDatabase copy = ReadOnlyDatabase::snapshot(file, work, std::nullopt, Policy::metadata);
        for (const char* sql : {"select ROWID, handle_id, date, is_from_me from message order by ROWID",
                                "select ROWID, id from handle"})
            copy.each(sql, [](const ReadOnlyDatabase::Row& row) { (void)row.string(1); });
        return std::nullopt;
    } catch (const MacSignalsError& error) {
        *text = error.what();
        return error.kind();
    }
}

TEST(ReaderUntrusted, SchemasThatRunCodeAreRefused) {
    struct Case {
        const char* what;
        std::string edit;
        MacSignalsError::Kind kind;
        std::string says;
    };
    const std::vector<Case> cases{
        {"an endless view in place of a table",
         "alter table message rename to message_t; create view message(ROWID, handle_id, date, is_from_me) "
         "as "
         "with recursive c(x) as (select 1 union all select x + 1 from c) select x, 1, 7e17, 0 from c",
         MacSignalsError::Kind::damaged, "damaged: chat.db: message is a view, not a table"},
        {"a view of huge made-up strings",
         "alter table handle rename to handle_t; create view handle(ROWID, id) as "
         "select 1, printf('%.*c', 20000000, 'x')",
         MacSignalsError::Kind::damaged, "damaged: chat.db: handle is a view, not a table"},
        {"an index under a table's name",
         "drop table chat_handle_join; create index chat_handle_join on handle(id)",
         MacSignalsError::Kind::damaged, "damaged: chat.db: chat_handle_join is a index, not a table"},
        // A generated column is computed, by the file's own code, as it is read: one that makes
        // each row take seconds would hold a read (and the quit) for as long as it likes.
        {"a generated column of a huge string",
         "drop table handle; create table handle (ROWID integer primary key, "
         "id text as (hex(zeroblob(20000000))), service text); insert into handle (ROWID) values (1)",
         MacSignalsError::Kind::damaged,
         "damaged: chat.db: handle.id is a generated column, not a stored one"},
        {"a slow generated column",
         "drop table message; create table message (ROWID integer primary key, handle_id integer, "
         "is_from_me integer, date integer as (instr(printf('%.*c', 2000000, 'a'), 'b')) virtual)",
         MacSignalsError::Kind::damaged,
         "damaged: chat.db: message.date is a generated column, not a stored one"},
        {"a stored generated column",
         "drop table handle; create table handle (ROWID integer primary key, id text as ('x') stored)",
         MacSignalsError::Kind::damaged,
         "damaged: chat.db: handle.id is a generated column, not a stored one"},
        // What the text of the schema says is not looked at: a comment hides nothing.
        {"a virtual table behind a comment",
         "drop table message; create /* a plain table */ virtual table message using "
         "fts5(handle_id, date, is_from_me)",
         MacSignalsError::Kind::damaged, "damaged: chat.db: message is a virtual table, not a table"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        std::string text;
        std::optional<MacSignalsError::Kind> kind =
            readFails(craftedMessages(dir, c.edit), dir / "work", &text);
        ASSERT_TRUE(kind.has_value()) << c.what;
        EXPECT_EQ(*kind, c.kind) << c.what;
        EXPECT_EQ(text, c.says) << c.what;
    }
    // Names outside the policies may be anything.
    ScratchDir dir;
    std::string text;
    EXPECT_EQ(readFails(craftedMessages(dir, "create view attachment_view as select 1"), dir / "work", &text),
              std::nullopt)
        << text;
}

// An endless statement the policy lets through (a recursive query reads no table) stands for a
// read that takes too long.
constexpr const char* kEndless =
    "with recursive c(x) as (select 1 union all select x + 1 from c) select x from c";

TEST(ReaderUntrusted, ACancelledReadStopsWhereItIs) {
    ScratchDir dir;
    const fs::path file = craftedMessages(dir, "select 1");
    std::atomic<bool> cancelled{false};
    ReadOnlyDatabase::CancelScope scope([&] { return cancelled.load(); });
    ReadOnlyDatabase copy = ReadOnlyDatabase::snapshot(file, dir / "work", std::nullopt, Policy::metadata);
    ReadOnlyDatabase other = copy.reopen();
    for (const ReadOnlyDatabase* db : {&copy, &other}) {
        cancelled = false;
        std::int64_t rows = 0;
        try {
            db->each(kEndless, [&](const ReadOnlyDatabase::Row&) {
                if (++rows == 10) cancelled = true;
            });
            ADD_FAILURE() << "an endless statement ended";
        } catch (const MacSignalsError& error) {
            EXPECT_EQ(std::string(error.what()), "sqlite: read cancelled");
        }
        EXPECT_LT(rows, 10'000);
    }
}

// A read of rows that each take long (a search of a long text for a long one, a fraction of a
// second a row), cancelled as it starts (a quit), ends at once: the file is refused before its
// first row.
TEST(ReaderUntrusted, AReadOfSlowRowsStopsWithinTwoSecondsOfItsCancel) {
    ScratchDir dir;
    // The rows are written before the column is made generated: SQLite would compute it for
    // each row written too.
    const fs::path file = craftedMessages(
        dir,
        "drop table message; create table message (ROWID integer primary key, handle_id integer, "
        "is_from_me integer); insert into message (handle_id, is_from_me) select 1, 0 from "
        "(with recursive c(x) as (select 1 union all select x + 1 from c limit 300) select x from c); "
        "pragma writable_schema = on; update sqlite_schema set sql = 'create table message (ROWID integer "
        "primary key, handle_id integer, is_from_me integer, date integer as (instr(printf(''%.*c'', "
        "4000000, ''a''), printf(''%.*c'', 60000, ''a'') || ''b'')) virtual)' where name = 'message'");
    ReadOnlyDatabase::CancelScope scope([] { return true; });
    const auto started = std::chrono::steady_clock::now();
    std::string text;
    EXPECT_TRUE(readFails(file, dir / "work", &text).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << text;
}

// A statement's temporary files stop at their limit: a sort that would spill past it fails
// rather than fill the disk.
TEST(ReaderUntrusted, TemporaryFilesStopAtTheirLimit) {
    ScratchDir dir;
    const fs::path file = craftedMessages(dir, "select 1");
    BoundedTempVfs::setTempLimit(1 << 20);
    ReadOnlyDatabase copy = ReadOnlyDatabase::snapshot(file, dir / "work", std::nullopt, Policy::metadata);
    const char* sort =
        "with recursive c(x) as (select 1 union all select x + 1 from c limit 200000) "
        "select x, randomblob(200) from c order by 2";
    std::string failure;
    try {
        copy.each(sort, [](const ReadOnlyDatabase::Row&) {});
    } catch (const MacSignalsError& error) {
        failure = error.what();
    }
    BoundedTempVfs::setTempLimit(BoundedTempVfs::defaultTempLimit);
    EXPECT_EQ(failure, "damaged: chat.db: database or disk is full");
    // Within the limit the same sort goes through.
    std::int64_t rows = 0;
    ReadOnlyDatabase again = ReadOnlyDatabase::snapshot(file, dir / "again", std::nullopt, Policy::metadata);
    again.each(sort, [&](const ReadOnlyDatabase::Row&) { ++rows; });
    EXPECT_EQ(rows, 200000);
}

TEST(ReaderUntrusted, AConnectionOpenedOutsideTheScopeIsNotCancelled) {
    ScratchDir dir;
    const fs::path file = craftedMessages(dir, "select 1");
    ReadOnlyDatabase copy = ReadOnlyDatabase::snapshot(file, dir / "work", std::nullopt, Policy::metadata);
    ReadOnlyDatabase::CancelScope scope([] { return true; });
    std::int64_t rows = 0;
    copy.each("select ROWID from message", [&](const ReadOnlyDatabase::Row&) { ++rows; });
    EXPECT_EQ(rows, 1);
}

}  // namespace reader_untrusted_test
}  // namespace plimsy
