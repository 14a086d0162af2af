// A Messages database from outside that no reader can read (a column every reader needs dropped,
// a value past the length limit, a format this SQLite does not read, a log that is a pipe): each
// reader says the file is damaged, by name, and what it reads from the other sources stays.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "people/handles/handle_key.h"
#include "people/headstart/pairing.h"
#include "signals/cache/mac_read_cache.h"
#include "signals/cards/mac_people_load.h"
#include "signals/headstart/book_facts.h"
#include "signals/headstart/head_start_runner.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/read_only_database.h"
#include "signals/reading/work_folder_removal.h"
#include "signals/synchost/read_failure_words.h"
#include "tools/sample-source/sample_source.h"
#include "tools/sample-source/sample_sqlite.h"
#include "tools/testsupport/test_support.h"

namespace fs = std::filesystem;
using namespace plimsy;

namespace reader_damaged_source_test {

std::optional<std::string> normalizeRaw(std::string_view raw) {
    return HandleKey::normalize(raw);
}

// Folds the log into the main file and leaves the database without one.
void withoutLog(const fs::path& file) {
    sample_source::SampleDatabase db(file);
    db.exec("PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE");
}

// Writes the schema format number (the header's bytes 44 to 47, big-endian).
void setSchemaFormat(const fs::path& file, unsigned char format) {
    withoutLog(file);
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(44);
    const char bytes[4] = {0, 0, 0, static_cast<char>(format)};
    out.write(bytes, sizeof bytes);
}

struct Damage {
    const char* what;
    std::function<void(const fs::path& chat)> apply;
};

const Damage damages[] = {
    {"message.date dropped",
     [](const fs::path& chat) {
         sample_source::SampleDatabase db(chat);
         db.exec("drop index message_idx_handle; drop index message_idx_date");
         db.exec("alter table message drop column date");
     }},
    {"a date past the length limit",
     [](const fs::path& chat) {
         sample_source::SampleDatabase(chat).exec(
             "update message set date = printf('%.*c', 9000000, 'x') where ROWID = (select max(ROWID) from "
             "message)");
     }},
    {"schema format 5", [](const fs::path& chat) { setSchemaFormat(chat, 5); }},
    {"a log that is a pipe",
     [](const fs::path& chat) {
         withoutLog(chat);
         ASSERT_EQ(::mkfifo((chat.string() + "-wal").c_str(), 0600), 0);
     }},
};

// Every reader of the sources fails on the damaged chat.db, naming it; the people load keeps
// the cards and says why nothing else is there.
void readsSayDamaged(const plimsy::testing::ScratchDir& scratch, const MacSources& sources, Date now) {
    const fs::path work = scratch.path() / "work";
    fs::create_directories(work);

    struct Case {
        const char* what;
        std::function<void()> read;
    };
    const std::string nonce = Pairing::generateNonce();
    HeadStartRunner runner(sources, work, HighWaterStore(scratch.path() / "hw.json"), {"salt", nonce});
    MacReadCache cache;
    const Case cases[] = {
        {"book facts", [&] { BookFactsReader::read(sources, work); }},
        {"full read",
         [&] {
             MacReader::read(sources, work / "full", normalizeRaw, {now, std::nullopt, false});
         }},
        {"sync build", [&] { runner.build(std::nullopt, now, {}, &cache, nullptr); }},
        {"head start", [&] { runner.prepareSince(std::nullopt, now, {}); }},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << c.what << ": read on";
        } catch (const std::exception& error) {
            const MacSignalsError* damaged = MacSignalsError::ofKind(error, MacSignalsError::Kind::damaged);
            EXPECT_TRUE(damaged) << c.what << ": " << error.what();
            EXPECT_EQ(MacReadFailureWords::unreadableDatabase(error), std::optional<std::string>("chat.db"))
                << c.what << ": " << error.what();
            EXPECT_NE(MacReadFailureWords::of(error, work).value_or("").find("couldn't read chat.db"),
                      std::string::npos)
                << c.what;
        }
    }

    // The people page still lists everyone on the cards, and says why nothing else is there.
    MacPeopleLoad::Arguments people;
    people.sources = sources;
    people.workDir = work / "orbit";
    fs::create_directories(people.workDir);
    people.now = now;
    people.readsSignals = true;
    const MacPeople::Joined joined = MacPeopleLoad::live(people);
    EXPECT_FALSE(joined.rows.empty());
    EXPECT_NE(joined.readFailure.value_or("").find("couldn't read chat.db"), std::string::npos)
        << joined.readFailure.value_or("(none)");
    WorkFolderRemoval::waitUntilIdle();
}

TEST(ReaderDamagedSource, AMessagesDatabaseNoReaderCanReadIsSaidDamaged) {
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        plimsy::testing::ScratchDir scratch;
        auto summary = generateSampleSource(scratch.path() / "source", SampleSourceOptions::tiny(5));
        const MacSources sources = MacSources::locate(summary.root);
        const Date now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
        damage.apply(*sources.messages);
        readsSayDamaged(scratch, sources, now);
    }
}

// Whatever SQLite answers a read of a copy with, the file is named as damaged; only a cancelled
// read and a refused statement are not damage.
TEST(ReaderDamagedSource, EverySqliteFailureOfACopyIsSaidAsDamage) {
    const int damagedCodes[] = {
        SQLITE_ERROR,        SQLITE_INTERNAL, SQLITE_PERM,       SQLITE_ABORT,    SQLITE_BUSY,
        SQLITE_LOCKED,       SQLITE_NOMEM,    SQLITE_READONLY,   SQLITE_IOERR,    SQLITE_CORRUPT,
        SQLITE_NOTFOUND,     SQLITE_FULL,     SQLITE_CANTOPEN,   SQLITE_PROTOCOL, SQLITE_EMPTY,
        SQLITE_SCHEMA,       SQLITE_TOOBIG,   SQLITE_CONSTRAINT, SQLITE_MISMATCH, SQLITE_MISUSE,
        SQLITE_NOLFS,        SQLITE_FORMAT,   SQLITE_RANGE,      SQLITE_NOTADB,   SQLITE_IOERR_SHORT_READ,
        SQLITE_CORRUPT_INDEX};
    for (int code : damagedCodes) {
        const MacSignalsError error = ReadOnlyDatabase::failure(code, "chat.db", sqlite3_errstr(code));
        EXPECT_EQ(error.kind(), MacSignalsError::Kind::damaged) << code;
        EXPECT_EQ(
            MacReadFailureWords::of(error),
            "Plimsy for Mac couldn't read chat.db: the file is damaged or isn't a database. What was read "
            "before is kept.")
            << code;
    }
    EXPECT_EQ(ReadOnlyDatabase::failure(SQLITE_INTERRUPT, "chat.db", "interrupted"),
              MacSignalsError::sqlite("read cancelled"));
    EXPECT_EQ(ReadOnlyDatabase::failure(SQLITE_AUTH, "chat.db", "not authorized"),
              MacSignalsError::forbiddenRead("not authorized"));
}

}  // namespace reader_damaged_source_test
