// The LinkedIn database: opening and migrating, the column forms, the import merge and the
// revision rule, and a write that fails part-way.
#include "signals/linkedin/linkedin_mac_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <stdexcept>

#include "signals/linkedin/linkedin_archive_error.h"
#include "signals/linkedin/linkedin_archive_reader.h"
#include "tools/testsupport/faults/write_faults.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace linkedin_store_test {

namespace fs = std::filesystem;
using testing::ScratchDir;

// A second connection to the store's file, as a test or another process would open it.
class LinkedInStoreSideDb {
public:
    // SQLite creates a missing file here, which lets a test lay down a database before the store
    // has opened one.
    explicit LinkedInStoreSideDb(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~LinkedInStoreSideDb() { sqlite3_close(db_); }
    // Runs one or more statements. An error is recorded as a test failure without ending the test,
    // and its text belongs to SQLite, so it is given back with sqlite3_free, which accepts null.
    void exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << error;
        sqlite3_free(error);
    }
    // Gives the first column of each row as text. SQL that cannot be prepared, for instance
    // because its table does not exist yet, leaves no statement to step and gives an empty list.
    std::vector<std::string> column(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(s, 0);
            // The text is copied at once because SQLite's pointer lasts only until the next step.
            // A null cell becomes the word NULL, so it can stand in an expected list.
            out.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// A record as an import would make it, told apart from others by its slug alone. Two calls with
// the same slug and match give equal records, which the tests rely on when they expect a second
// write to change nothing.
LinkedInRecord storeRecord(const std::string& slug, LinkedInMatch match = LinkedInMatch::none()) {
    LinkedInRow row;
    row.profileURL = "https://www.linkedin.com/in/" + slug;
    row.name = "Name " + slug;
    row.company = "Acme";
    row.match = std::move(match);
    LinkedInRecord record = LinkedInRecord::make(std::move(row), {}, {}, false, 2, 1, std::nullopt);
    // Only a matched record carries keys; one without a match is read back with none, so keys here
    // would break the comparison.
    if (record.row.match.kind != LinkedInMatch::Kind::none) record.matchKeys = {"k-" + slug, "k2-" + slug};
    // The table has no column for this count, only sent and received. 3 is the sum of the 2 and 1
    // given to make, so a record read back equals the one written.
    record.row.messageCount = 3;
    return record;
}

// Maps each address to its revision. The two lists are paired by position, which holds because
// both queries use the same order and no test writes between them.
std::map<std::string, std::int64_t> revisions(const fs::path& file) {
    LinkedInStoreSideDb db(file);
    std::map<std::string, std::int64_t> out;
    const auto urls = db.column("SELECT url FROM linkedin_person ORDER BY url");
    const auto revs = db.column("SELECT rev FROM linkedin_person ORDER BY url");
    for (std::size_t i = 0; i < urls.size(); ++i) out[urls[i]] = std::stoll(revs[i]);
    return out;
}

TEST(LinkedInStore, OpensOnFirstUseWithEveryColumn) {
    ScratchDir dir;
    // Neither directory exists yet. Constructing the store touches nothing; the first read makes
    // the directories and the file, as the two checks of exists show.
    LinkedInMacStore store(dir / "state" / "deeper");
    EXPECT_FALSE(store.exists());
    EXPECT_TRUE(store.records().empty());
    EXPECT_TRUE(store.exists());
    LinkedInStoreSideDb db(store.url());
    const auto columns = db.column("SELECT name FROM pragma_table_info('linkedin_person')");
    // The 25 columns of the earliest layout tested below and eleven newer ones. The newer ones
    // stand last because SQLite adds a column at the end, so a fresh table and a migrated one have
    // the same order.
    ASSERT_EQ(columns.size(), 36u);
    EXPECT_EQ(std::vector<std::string>(columns.end() - 11, columns.end()),
              (std::vector<std::string>{"auto", "other_keys", "reason", "reason_at", "places", "places_at",
                                        "update_sent", "update_done", "tags", "tags_at", "shared_overlap"}));
    // WAL mode is recorded in the file itself, so a second connection can see that the store set
    // it.
    EXPECT_EQ(db.column("PRAGMA journal_mode"), (std::vector<std::string>{"wal"}));
}

// The connections are the member's own: the database and its log files are for this user alone,
// whatever the umask, and also when an earlier build left them open to others.
TEST(LinkedInStore, TheDatabaseAndItsLogsArePrivate) {
    ScratchDir dir;
    // With this mask a plainly created file would be readable by others, so 0600 can only come
    // from the store. The mask belongs to the whole process and has to be put back at the end.
    const mode_t umask = ::umask(022);
    const auto modes = [](const fs::path& database) {
        std::vector<unsigned> out;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            struct stat info {};
            // Keeps the permission bits and drops the file type. A missing file gives 0, which
            // fails the comparison instead of passing unseen.
            out.push_back(::stat((database.native() + suffix).c_str(), &info) == 0 ? info.st_mode & 07777
                                                                                   : 0u);
        }
        return out;
    };
    const std::vector<unsigned> private3{0600u, 0600u, 0600u};
    LinkedInMacStore store(dir / "state");
    // The log files appear with use of the database and stay while this store is open, so all
    // three modes can be checked.
    store.upsert({storeRecord("ann")}, std::nullopt);
    EXPECT_EQ(modes(store.url()), private3);
    // Left open to others by an earlier build; the log files stay while the first store is open.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::permissions(store.url().native() + suffix, fs::perms::owner_read | fs::perms::owner_write |
                                                           fs::perms::group_read | fs::perms::others_read);
    // The first store is still open, so the second meets the existing files with their wide modes
    // instead of new ones. The read on the next line is what opens it.
    LinkedInMacStore again(dir / "state");
    EXPECT_EQ(again.records().size(), 1u);
    EXPECT_EQ(modes(again.url()), private3);
    ::umask(umask);
}

TEST(LinkedInStore, AnEarlierLayoutGainsTheNewColumns) {
    ScratchDir dir;
    {
        // The inner block closes this connection before the store opens the file. The name must be
        // the store's own, or it would make a new database beside this one.
        LinkedInStoreSideDb db(dir / "linkedin.sqlite");
        db.exec(
            "CREATE TABLE linkedin_person(url TEXT PRIMARY KEY, name TEXT NOT NULL, company TEXT NOT NULL, "
            "title TEXT "
            "NOT NULL, connected_on REAL, email TEXT, sent INTEGER NOT NULL, received INTEGER NOT NULL, "
            "last_message "
            "REAL, endorsed_you INTEGER NOT NULL, you_endorsed INTEGER NOT NULL, era_employer TEXT, era "
            "TEXT, "
            "shared_employer TEXT, has_history INTEGER NOT NULL, archived INTEGER NOT NULL, match_kind TEXT, "
            "match_id "
            "TEXT, match_keys TEXT, match_rank INTEGER, rejected TEXT, keep_linkedin_only INTEGER NOT NULL, "
            "answered_at REAL, score REAL, rev INTEGER NOT NULL) WITHOUT ROWID");
        // Values in the order of the 25 columns above. The ones checked later are sent 1 and
        // received 2, the match 'c' with k1, the two lists parted by commas, and revision 4.
        db.exec(
            "INSERT INTO linkedin_person VALUES ('https://www.linkedin.com/in/old', 'Old Timer', 'Acme', '', "
            "1000, NULL, 1, 2, NULL, 1, 0, 'Acme', '2015', 'Acme', 1, 0, 'c', 'k1', 'k1,k2', NULL, 'x,y', 0, "
            "NULL, 12.5, 4)");
    }
    LinkedInMacStore store(dir.path());
    const auto records = store.records();
    ASSERT_EQ(records.size(), 1u);
    const LinkedInRecord& r = records.front();
    EXPECT_EQ(r.row.match, LinkedInMatch::confirmed("k1"));
    EXPECT_FALSE(r.row.matchAuto);
    EXPECT_EQ(r.matchKeys, (std::vector<std::string>{"k1", "k2"}));
    EXPECT_EQ(r.rejected, (std::vector<std::string>{"x", "y"}));
    // Sent 1 plus received 2.
    EXPECT_EQ(r.row.messageCount, 3);
    EXPECT_EQ(r.row.sharedEra, (LinkedInSharedEra{"Acme", "2015"}));
    EXPECT_FALSE(r.row.sharedEmployerOverlap);
    EXPECT_TRUE(r.row.tags.empty());
    EXPECT_EQ(r.tagsAt, std::nullopt);
    // Gaining columns is not a change to the person, so the revision stays at 4.
    EXPECT_EQ(revisions(store.url()).begin()->second, 4);
    LinkedInStoreSideDb db(store.url());
    // The new flags start at 0 and the new lists at null. Joining with || gives null as soon as
    // one part is null, hence the coalesce around tags.
    EXPECT_EQ(
        db.column(
            "SELECT auto || '/' || shared_overlap || '/' || coalesce(tags, 'NULL') FROM linkedin_person"),
        (std::vector<std::string>{"0/0/NULL"}));
}

TEST(LinkedInStore, ColumnFormsReadBack) {
    ScratchDir dir;
    LinkedInMacStore store(dir.path());
    LinkedInRecord plain = storeRecord("plain");
    // A reason of spaces alone is stored as no reason; the one on the full record keeps its words
    // with the spaces between them reduced to one.
    plain.row.reconnectReason = "   ";
    plain.row.sharedEmployerOverlap = true;  // without a shared employer it is not kept
    LinkedInRecord full = storeRecord("full", LinkedInMatch::likely("k-full"));
    full.autoUndone = true;
    full.rejected = {"r1"};
    full.row.matchRank = 2;
    // Each inner list holds the keys of one other person. The candidates read back are k-full, the
    // match itself, and o0 for the first list; the second list is the matched person again and is
    // not repeated.
    full.setOthers({{"o1", "o0"}, {"k-full"}});
    full.row.places = {LinkedInPlace(Layer::business, Ring::third, Pull::leanIn, BusinessKind::investor)};
    // The second tag differs from the first only in case and outer spaces, so it is dropped and
    // the first spelling stays.
    full.row.tags = {"Climbing", " climbing ", "Board"};
    full.row.updateDone = LinkedInUpdateDone{Date::since1970(10), Date::since1970(20), true};
    full.row.sharedEmployer = "Acme";
    full.row.sharedEmployerOverlap = true;
    full.row.reconnectReason = "  old   friend ";
    // A fraction of a second must survive the column, as 1.25 does.
    full.tagsAt = Date::since1970(1.25);
    LinkedInRecord autoLikely = storeRecord("auto", LinkedInMatch::likely("k-auto"));
    // The automatic mark does not survive on a match that is only likely: it reads back as false.
    autoLikely.row.matchAuto = true;
    store.replace({plain, full, autoLikely});

    std::map<std::string, LinkedInRecord> byURL;
    // Looking records up by address keeps the checks free of the order in which the store returns
    // them.
    for (auto& r : store.records()) byURL[r.row.profileURL] = r;
    const LinkedInRecord& p = byURL.at(plain.row.profileURL);
    EXPECT_EQ(p.row.reconnectReason, std::nullopt);
    EXPECT_FALSE(p.row.sharedEmployerOverlap);
    EXPECT_TRUE(p.matchKeys.empty());
    const LinkedInRecord& f = byURL.at(full.row.profileURL);
    EXPECT_TRUE(f.autoUndone);
    EXPECT_EQ(f.row.candidates, (std::vector<std::string>{"k-full", "o0"}));
    EXPECT_EQ(f.otherKeys, full.otherKeys);
    EXPECT_EQ(f.row.places, full.row.places);
    EXPECT_EQ(f.row.tags, (std::vector<std::string>{"Climbing", "Board"}));
    EXPECT_EQ(f.row.updateDone, full.row.updateDone);
    EXPECT_EQ(f.row.reconnectReason, "old friend");
    EXPECT_TRUE(f.row.sharedEmployerOverlap);
    EXPECT_EQ(f.tagsAt, Date::since1970(1.25));
    EXPECT_FALSE(byURL.at(autoLikely.row.profileURL).row.matchAuto);

    LinkedInStoreSideDb db(store.url());
    // Empty lists are stored as null, not as empty text. The coalesce calls make that visible,
    // since one null part would otherwise turn the whole joined text into null.
    EXPECT_EQ(
        db.column("SELECT coalesce(match_keys,'NULL') || '|' || coalesce(rejected,'NULL') || '|' || "
                  "coalesce(other_keys,'NULL') || '|' || coalesce(tags,'NULL') || '|' || auto || '|' || "
                  "shared_overlap FROM linkedin_person WHERE url LIKE '%plain'"),
        (std::vector<std::string>{"NULL|NULL|NULL|NULL|0|0"}));
    // The auto column also carries the undone mark, as the value 2.
    EXPECT_EQ(db.column("SELECT auto FROM linkedin_person WHERE url LIKE '%full'"),
              (std::vector<std::string>{"2"}));
}

TEST(LinkedInStore, RevisionsGrowOnlyWithTheWireForm) {
    ScratchDir dir;
    LinkedInMacStore store(dir.path());
    std::vector<LinkedInRecord> records;
    for (const char* slug : {"a", "b", "c"})
        records.push_back(storeRecord(slug, LinkedInMatch::likely(std::string("k-") + slug)));
    // The result counts rows that took a new revision. Revisions of an empty table start at 1, and
    // the same list written again gives 0.
    EXPECT_EQ(store.upsert(records, std::nullopt), 3);
    EXPECT_EQ(revisions(store.url()), (std::map<std::string, std::int64_t>{{records[0].row.profileURL, 1},
                                                                           {records[1].row.profileURL, 2},
                                                                           {records[2].row.profileURL, 3}}));
    EXPECT_EQ(store.upsert(records, std::nullopt), 0);

    // What the phone never sees keeps the revision; the read-back list writes nothing at all.
    {
        LinkedInStoreSideDb db(store.url());
        db.exec("INSERT INTO linkedin_kv(k, v) VALUES ('phone_not_held', '[\"" + records[0].row.profileURL +
                "\"]')");
    }
    auto stored = store.records();
    EXPECT_TRUE(stored[0].phoneHoldsNoOne || stored[1].phoneHoldsNoOne || stored[2].phoneHoldsNoOne);
    // All three records have a likely match, so the match seen from the phone is none exactly for
    // the person the phone does not hold.
    EXPECT_EQ(stored[0].inPhoneMatch().kind == LinkedInMatch::Kind::none, stored[0].phoneHoldsNoOne);
    EXPECT_EQ(store.replace(stored), 0);
    // The time of an answer and the rejected people are stored but are no part of what the phone
    // receives. The write therefore counts 0, although the next read shows the new time.
    for (auto& r : stored) {
        r.answeredAt = Date::since1970(99);
        r.rejected = {"someone"};
    }
    EXPECT_EQ(store.replace(stored), 0);
    EXPECT_EQ(store.records()[0].answeredAt, Date::since1970(99));

    // Revision 7 of 12 changing its name takes 13.
    {
        LinkedInStoreSideDb db(store.url());
        db.exec("UPDATE linkedin_person SET rev = 7 WHERE url = '" + records[1].row.profileURL + "'");
        db.exec("UPDATE linkedin_person SET rev = 12 WHERE url = '" + records[2].row.profileURL + "'");
    }
    // A new revision is one above the highest in the table, 12 + 1, not one above the record's own
    // 7. Otherwise the changed row would sit below rows that changed before it.
    LinkedInRecord renamed = records[1];
    renamed.row.name = "Someone Else";
    EXPECT_EQ(store.replace({renamed}), 1);
    EXPECT_EQ(revisions(store.url()).at(renamed.row.profileURL), 13);
}

TEST(LinkedInStore, RevisionsFollowTheListNotTheAddresses) {
    ScratchDir dir;
    LinkedInMacStore store(dir.path());
    std::vector<LinkedInRecord> records;
    // The slugs are out of alphabetical order on purpose. Were revisions given in address order, a
    // would get 1 instead of 2.
    for (const char* slug : {"c", "a", "d", "b"}) records.push_back(storeRecord(slug));
    EXPECT_EQ(store.upsert(records, std::nullopt), 4);
    EXPECT_EQ(revisions(store.url()), (std::map<std::string, std::int64_t>{{records[0].row.profileURL, 1},
                                                                           {records[1].row.profileURL, 2},
                                                                           {records[2].row.profileURL, 3},
                                                                           {records[3].row.profileURL, 4}}));
    // Of a later list, only the changed rows take revisions, again in the list's order.
    records[3].row.name = "Renamed b";
    records[0].row.name = "Renamed c";
    // The list is b, a, c with a unchanged: b takes 5, c takes 6, and a keeps 2 without using up a
    // number.
    EXPECT_EQ(store.replace({records[3], records[1], records[0]}), 2);
    EXPECT_EQ(revisions(store.url()).at(records[3].row.profileURL), 5);
    EXPECT_EQ(revisions(store.url()).at(records[0].row.profileURL), 6);
    EXPECT_EQ(revisions(store.url()).at(records[1].row.profileURL), 2);
}

TEST(LinkedInStore, CountsAreThoseOfTheStoredRecords) {
    ScratchDir dir;
    LinkedInMacStore store(dir.path());
    // A store whose file does not exist yet counts as empty.
    EXPECT_EQ(store.counts(), LinkedInCounts{});
    std::vector<LinkedInRecord> records{
        storeRecord("none"),
        storeRecord("likely", LinkedInMatch::likely("p1")),
        storeRecord("confirmed", LinkedInMatch::confirmed("p2")),
        storeRecord("rejected", LinkedInMatch::rejected("p3")),
        storeRecord("held-by-none", LinkedInMatch::confirmed("p4")),
        storeRecord("archived", LinkedInMatch::likely("p5")),
    };
    records[2].row.hasHistory = true;
    records[5].row.archived = true;
    records[5].row.hasHistory = true;
    store.upsert(records, std::nullopt);
    {
        // These edits bypass the store, so its counts have to come from what the tables hold now,
        // not from what it last wrote.
        LinkedInStoreSideDb db(store.url());
        db.exec("INSERT INTO linkedin_kv(k, v) VALUES ('phone_not_held', '[\"" + records[4].row.profileURL +
                "\"]')");
        // A kind without its person reads as no match.
        db.exec("UPDATE linkedin_person SET match_id = NULL WHERE url = '" + records[1].row.profileURL + "'");
    }
    const LinkedInCounts counts = store.counts();
    // First the store's counts must agree with those made from its records, then both must have
    // the expected numbers, so an error common to the two ways would still show.
    EXPECT_EQ(counts, LinkedInCounts::of(store.records()));
    EXPECT_EQ(counts, (LinkedInCounts{6, 2, 2, 1, 1, 4, 1}));
}

TEST(LinkedInStore, AnImportKeepsTheMembersDecisions) {
    // An automatic import comes without a rank, any other with rank 4. No case expects 4, so a
    // rank taken from the import by mistake would be seen.
    const auto imported = [](LinkedInMatch match, bool automatic) {
        LinkedInRecord r = storeRecord("x", std::move(match));
        r.row.matchAuto = automatic;
        r.row.matchRank = automatic ? std::nullopt : std::optional<std::int64_t>(4);
        r.rejected = {"c", "a"};
        return r;
    };
    struct Case {
        const char* what;
        LinkedInRecord stored;
        LinkedInRecord incoming;
        LinkedInMatch match;
        bool matchAuto;
        std::optional<std::int64_t> rank;
    };
    // The stored side of each case. The person called new is rejected here by openLikely, and
    // undone has rank 3, which the import does not carry, so that rank can only come from the
    // store.
    LinkedInRecord handConfirmed = storeRecord("x", LinkedInMatch::confirmed("old"));
    LinkedInRecord openLikely = storeRecord("x", LinkedInMatch::likely("p"));
    openLikely.rejected = {"b", "new"};
    LinkedInRecord undone = storeRecord("x", LinkedInMatch::likely("p"));
    undone.autoUndone = true;
    undone.row.matchRank = 3;
    LinkedInRecord linkedInOnly = storeRecord("x");
    linkedInOnly.keepLinkedInOnly = true;
    const Case cases[] = {
        {"a hand confirmation stands", handConfirmed, imported(LinkedInMatch::likely("new"), false),
         LinkedInMatch::confirmed("old"), false, std::nullopt},
        {"an automatic confirmation of a rejected person becomes likely", openLikely,
         imported(LinkedInMatch::confirmed("new"), true), LinkedInMatch::likely("new"), false, std::nullopt},
        {"an undone automatic confirmation keeps its likely match and rank", undone,
         imported(LinkedInMatch::confirmed("p"), true), LinkedInMatch::likely("p"), false, 3},
        {"not in the phone stays without a match", linkedInOnly, imported(LinkedInMatch::likely("q"), false),
         LinkedInMatch::none(), false, std::nullopt},
    };
    for (const Case& c : cases) {
        // The merge takes the new record first and the stored one second. It is static and needs
        // no database.
        const LinkedInRecord merged = LinkedInMacStore::mergeImported(c.incoming, c.stored);
        EXPECT_EQ(merged.row.match, c.match) << c.what;
        EXPECT_EQ(merged.row.matchAuto, c.matchAuto) << c.what;
        EXPECT_EQ(merged.row.matchRank, c.rank) << c.what;
        // The import brought keys for its match. Once the member's decision removes the match, its
        // keys must go too.
        if (merged.row.match.kind == LinkedInMatch::Kind::none) {
            EXPECT_TRUE(merged.matchKeys.empty()) << c.what;
        }
    }
    LinkedInRecord stored = storeRecord("x");
    stored.rejected = {"b", "a"};
    LinkedInRecord incoming = storeRecord("x");
    incoming.rejected = {"c", "a"};
    // The two rejected lists are joined, sorted and freed of the shared a: b, a and c, a give a,
    // b, c.
    EXPECT_EQ(LinkedInMacStore::mergeImported(incoming, stored).rejected,
              (std::vector<std::string>{"a", "b", "c"}));
}

TEST(LinkedInStore, AFailedWriteChangesNothing) {
    ScratchDir dir;
    LinkedInMacStore store(dir.path());
    store.upsert({storeRecord("a"), storeRecord("b")}, std::nullopt);
    const auto before = store.records();
    {
        LinkedInStoreSideDb db(store.url());
        // The trigger lets two rows through and refuses the third. RAISE(ABORT) undoes only the
        // statement that failed, so the first two changed rows disappear only if the store rolls
        // its whole transaction back.
        db.exec(
            "CREATE TABLE insert_count(n INTEGER); INSERT INTO insert_count VALUES (0);"
            "CREATE TRIGGER fail_third BEFORE INSERT ON linkedin_person BEGIN "
            "UPDATE insert_count SET n = n + 1; "
            "SELECT RAISE(ABORT, 'third insert refused') WHERE (SELECT n FROM insert_count) >= 3; END");
    }
    std::vector<LinkedInRecord> changed;
    for (const char* slug : {"a", "b", "c", "d"}) {
        LinkedInRecord r = storeRecord(slug);
        r.row.name = "Changed";
        changed.push_back(r);
    }
    try {
        // The summary goes with the rows: it must not remain when they fail.
        store.upsert(changed, LinkedInImportSummary{"x.zip", Date::since1970(1), {}});
        FAIL() << "the write should fail";
    } catch (const LinkedInStoreError& error) {
        // The error carries SQLite's own message unchanged.
        EXPECT_EQ(std::string(error.what()), "third insert refused");
    }
    EXPECT_EQ(store.records(), before);
    EXPECT_EQ(store.summary(), std::nullopt);
}

// A missing file counts as zero bytes, so a log that was removed and one that was emptied both
// pass. The error_code form keeps file_size from throwing for a missing file.
std::uintmax_t bytesOf(const fs::path& file) {
    std::error_code missing;
    const std::uintmax_t bytes = fs::file_size(file, missing);
    return missing ? 0 : bytes;
}

// On a full disk, a write that fails gives back the room its log took, at once: the log stays
// empty through a quit and a start with the disk still full, and the store writes again once
// the disk has room.
TEST(LinkedInStore, AFailedWriteGivesTheRoomOfItsLogBack) {
    ScratchDir dir;
    const fs::path state = dir / "state";
    const fs::path log = state / "linkedin.sqlite-wal";
    std::vector<LinkedInRecord> records;
    // Enough rows to go well past the hundred pages the fault lets through.
    for (int i = 0; i < 4000; ++i) records.push_back(storeRecord("p" + std::to_string(i)));
    std::vector<LinkedInRecord> before;
    // Held by pointer so the test can close the store and open a new one while the disk is still
    // full.
    auto store = std::make_unique<LinkedInMacStore>(state);
    // One row stored before the disk fills, to show that earlier data survives. It is also the one
    // extra in the 4001 at the end.
    store->upsert({storeRecord("kept")}, std::nullopt);
    before = store->records();
    {
        // The disk fills a hundred pages into the write.
        faults::WriteFaults full(state, faults::WriteFault::diskFull, 100);
        EXPECT_THROW(store->upsert(records, std::nullopt), LinkedInStoreError);
        // Makes sure the fault really struck; otherwise the checks after it would prove nothing.
        ASSERT_GT(full.writesRefused(), 0u);
        EXPECT_EQ(bytesOf(log), 0u) << "the failed write's log keeps its room on the full disk";
        EXPECT_EQ(store->records(), before);
        store.reset();  // the quit
        store = std::make_unique<LinkedInMacStore>(state);
        EXPECT_EQ(store->records(), before);
        EXPECT_EQ(bytesOf(log), 0u);
    }
    // The fault ended with its block, so the same list now goes in whole.
    EXPECT_EQ(store->upsert(records, std::nullopt), 4000);
    EXPECT_EQ(store->counts().connections, 4001);
}

// A log a run left behind when it ended between its failed write and the room given back (a
// kill) is emptied when the store opens.
TEST(LinkedInStore, TheLogOfAnEarlierRunIsEmptiedAtOpen) {
    ScratchDir dir;
    LinkedInMacStore store(dir.path());
    store.upsert({storeRecord("a")}, std::nullopt);
    {
        // A second connection keeps the file open, so the store's close leaves its log.
        LinkedInStoreSideDb side(store.url());
        // A hundred blobs of 4096 bytes put over 400 KB into the log, and automatic checkpoints
        // are off so they stay there. The first store is still open, so closing this connection is
        // not the last close, which would remove the log.
        side.exec(
            "PRAGMA wal_autocheckpoint=0; BEGIN; CREATE TABLE bulk(b BLOB);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
            "INSERT INTO bulk SELECT randomblob(4096) FROM n; COMMIT; DROP TABLE bulk");
    }
    // The log must hold something before the next open, or finding it empty afterwards would say
    // nothing.
    EXPECT_GT(bytesOf(dir / "linkedin.sqlite-wal"), 0u);
    LinkedInMacStore again(dir.path());
    // The file is opened by this read, not by the constructor, so it has to come before the log is
    // measured.
    EXPECT_EQ(again.records().size(), 1u);
    EXPECT_EQ(bytesOf(dir / "linkedin.sqlite-wal"), 0u);
}

// A file an earlier build filled with names, companies and titles of kilobytes reads as one of
// today's imports would: each cut to the length shown, the file itself left as it was.
TEST(LinkedInStore, CellsOfKilobytesFromAnEarlierBuildReadCut) {
    ScratchDir dir;
    LinkedInMacStore store(dir.path());
    LinkedInRecord record = storeRecord("long");
    record.row.name = std::string(5000, 'n');
    // The accent lies beyond the cut and vanishes. In the title it comes first, and the expected
    // text counts it as one although it takes two bytes: the limits are in characters, so none is
    // split.
    record.row.company = std::string(3000, 'c') + "\u00e9";
    record.row.title = "\u00e9" + std::string(3000, 't');
    // An address of 312 characters reads as none instead of being cut, since a shortened address
    // would be a different one.
    record.row.email = std::string(300, 'e') + "@example.com";
    store.upsert({record, storeRecord("short")}, std::nullopt);
    const auto read = store.records();
    ASSERT_EQ(read.size(), 2u);
    const LinkedInRow& row = read[0].row;
    EXPECT_EQ(row.name, std::string(LinkedInArchiveReader::mostFullNameScalars, 'n'));
    EXPECT_EQ(row.company, std::string(LinkedInArchiveReader::mostCompanyScalars, 'c'));
    EXPECT_EQ(row.title, "\u00e9" + std::string(LinkedInArchiveReader::mostTitleScalars - 1, 't'));
    EXPECT_EQ(row.email, std::nullopt);
    EXPECT_EQ(read[1], store.records()[1]);
    EXPECT_EQ(read[1].row.name, "Name short");
    // Reading must not rewrite the rows: the stored name still has 5000 characters, and "Name
    // short" its 10.
    EXPECT_EQ(
        LinkedInStoreSideDb(store.url()).column("SELECT length(name) FROM linkedin_person ORDER BY url"),
        (std::vector<std::string>{"5000", "10"}));
}

TEST(LinkedInStore, ALargeFirstImportKeepsTheRevisionIndexEvenWhenItFails) {
    // Thousands of rows into an empty table take the revision index built after them: a
    // failure part-way must leave the index as it was, and a whole write must end with it.
    ScratchDir dir;
    LinkedInMacStore store(dir.path());
    EXPECT_EQ(store.counts().connections, 0);  // opens the file with the empty table
    std::vector<LinkedInRecord> records;
    // 7919 shares no factor with 2000, so each number below 2000 comes up once, and out of order:
    // 0, 1919, 1838 and so on.
    for (int i = 0; i < 2000; ++i) records.push_back(storeRecord("p" + std::to_string((i * 7919) % 2000)));
    // The index SQLite makes for the primary key has no SQL text, so the condition leaves only
    // indexes created by a statement.
    const auto indexes = [&store]() {
        return LinkedInStoreSideDb(store.url())
            .column(
                "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'linkedin_person' AND "
                "sql "
                "IS NOT NULL");
    };
    {
        LinkedInStoreSideDb db(store.url());
        // The refusal comes at insert 1500 of 2000, when most rows are already written and a
        // late-built index would still be missing.
        db.exec(
            "CREATE TABLE insert_count(n INTEGER); INSERT INTO insert_count VALUES (0);"
            "CREATE TRIGGER fail_late BEFORE INSERT ON linkedin_person BEGIN "
            "UPDATE insert_count SET n = n + 1; "
            "SELECT RAISE(ABORT, 'late insert refused') WHERE (SELECT n FROM insert_count) >= 1500; END");
    }
    EXPECT_THROW(store.upsert(records, std::nullopt), LinkedInStoreError);
    EXPECT_EQ(store.counts().connections, 0);
    EXPECT_EQ(indexes(), (std::vector<std::string>{"linkedin_person_rev"}));

    LinkedInStoreSideDb(store.url()).exec("DROP TRIGGER fail_late");
    EXPECT_EQ(store.upsert(records, std::nullopt), 2000);
    EXPECT_EQ(indexes(), (std::vector<std::string>{"linkedin_person_rev"}));
    const auto stored = revisions(store.url());
    // Revisions follow the list even when the rows are many and the list is not in address order.
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(stored.at(records[i].row.profileURL), static_cast<std::int64_t>(i) + 1);
}

// Hands a list over as an import's builder does: by address, in runs, each record with its
// place in the list. Throws instead of handing over run `failAt`, when given.
class ListInRuns final : public LinkedInRecordFeed {
public:
    // The list is kept by reference, so it must outlive the feed.
    ListInRuns(const std::vector<LinkedInRecord>& list, std::size_t runSize,
               std::optional<std::size_t> failAt = {}, std::optional<std::size_t> stopAfter = {})
        : list_(list), runSize_(runSize), failAt_(failAt), stopAfter_(stopAfter) {
        // Sorts places instead of records, so each record can be handed over with its position in
        // the list. The store needs that position to number revisions in list order although rows
        // arrive by address.
        for (std::size_t i = 0; i < list.size(); ++i) order_.push_back(i);
        std::sort(order_.begin(), order_.end(), [&list](std::size_t a, std::size_t b) {
            return list[a].row.profileURL < list[b].row.profileURL;
        });
    }
    std::size_t size() const override { return list_.size(); }
    // An empty run means the end. For 2500 records in runs of 300 there are eight full runs, one
    // of 100, and then empty ones however often it is called.
    std::vector<Listed> nextRun() override {
        // The count starts at zero: a failAt of 4 hands over four runs and throws when asked for
        // the fifth.
        if (failAt_ && handed_ == *failAt_) throw std::runtime_error("run not made");
        std::vector<Listed> run;
        for (std::size_t k = handed_ * runSize_; k < std::min(order_.size(), (handed_ + 1) * runSize_); ++k)
            run.push_back({order_[k], list_[order_[k]]});
        ++handed_;
        return run;
    }
    // Asked to stop once `stopAfter` runs are handed over, as a quit asks.
    void stopIfAsked() override {
        // With a limit of 3 and runs of 300 the request comes once 900 records are handed over. It
        // throws the archive's error, so a caller can tell a stop from a failed write.
        if (stopAfter_ && handed_ >= *stopAfter_) throw LinkedInArchiveError::stopped();
    }

private:
    const std::vector<LinkedInRecord>& list_;
    std::size_t runSize_;
    std::optional<std::size_t> failAt_;
    std::optional<std::size_t> stopAfter_;
    std::vector<std::size_t> order_;
    std::size_t handed_ = 0;
};

// Every stored row, every column, in address order.
std::vector<std::string> storedRows(const fs::path& file) {
    // quote() writes null, text and numbers each in its own form and never gives null itself, so
    // the joined text shows any difference between two rows. All 36 columns are named, the
    // revision last; a new column has to be added here to be compared.
    return LinkedInStoreSideDb(file).column(
        "SELECT "
        "quote(url)||quote(name)||quote(company)||quote(title)||quote(connected_on)||quote(email)||quote("
        "sent)||"
        "quote(received)||quote(last_message)||quote(endorsed_you)||quote(you_endorsed)||quote(era_employer)|"
        "|"
        "quote(era)||quote(shared_employer)||quote(has_history)||quote(archived)||quote(match_kind)||quote("
        "match_id)||"
        "quote(match_keys)||quote(match_rank)||quote(rejected)||quote(keep_linkedin_only)||quote(answered_at)"
        "||"
        "quote(score)||quote(auto)||quote(other_keys)||quote(reason)||quote(reason_at)||quote(places)||"
        "quote(places_at)||quote(update_sent)||quote(update_done)||quote(tags)||quote(tags_at)||"
        "quote(shared_overlap)||quote(rev) FROM linkedin_person ORDER BY url");
}

TEST(LinkedInStore, RecordsHandedOverInRunsAreStoredAsTheWholeListWouldBe) {
    // The list out of address order, with matches, others and tags, as an import makes it.
    std::vector<LinkedInRecord> list;
    // 7919 shares no factor with 2500, so each slug comes once: p0 first, then p419, p838. The
    // different divisors for match, history and archive spread the combinations over the list.
    for (int i = 0; i < 2500; ++i) {
        LinkedInRecord record =
            storeRecord("p" + std::to_string((i * 7919) % 2500),
                        i % 3 ? LinkedInMatch::likely("id" + std::to_string(i)) : LinkedInMatch::none());
        if (i % 3) record.setOthers({{"o1", "o2"}, {"o3"}});
        record.row.reachBackOutScore = i * 0.25;
        record.row.hasHistory = i % 4 == 1;
        record.row.archived = i % 5 == 2;
        list.push_back(std::move(record));
    }
    // A table with rows takes the stored decisions over the imported records.
    const auto storeDecisions = [](LinkedInMacStore& store) {
        // p42 is also in the import, so the rejection, archive mark and tag are there for the
        // merge to respect. The other record is not in the import and is present only in the
        // table.
        LinkedInRecord earlier = storeRecord("p42", LinkedInMatch::rejected("id-old"));
        earlier.rejected = {"id-old"};
        earlier.row.archived = true;
        earlier.row.tags = {"Friends"};
        store.replace({earlier, storeRecord("zz-not-imported")});
    };
    const LinkedInImportSummary summary{"export.zip", Date::since1970(1'700'000'000), {}};
    struct Case {
        const char* name;
        std::size_t records;
        bool tableHasRows;
    } cases[] = {{"many into an empty table", 2500, false},
                 {"a few into an empty table", 7, false},
                 {"into a table with rows", 2500, true}};
    for (const Case& c : cases) {
        const std::vector<LinkedInRecord> records(list.begin(),
                                                  list.begin() + static_cast<std::ptrdiff_t>(c.records));
        // Two stores with the same starting rows take the same records, one as a list and one in
        // runs, so the list form serves as the expected result.
        ScratchDir wholeDir, runsDir;
        LinkedInMacStore whole(wholeDir.path()), inRuns(runsDir.path());
        if (c.tableHasRows) {
            storeDecisions(whole);
            storeDecisions(inRuns);
        }
        // Two the phone holds no one for, one of them matched: the counts read that list too.
        inRuns.counts();
        // These are the first two slugs of the list: p0 has no match and p419 has one. The
        // database had to be opened just before, or there would be no table to insert into.
        LinkedInStoreSideDb(inRuns.url())
            .exec(
                "INSERT INTO linkedin_kv VALUES ('phone_not_held', "
                "'[\"https://www.linkedin.com/in/p0\", \"https://www.linkedin.com/in/p419\"]')");
        ListInRuns feed(records, 300);
        LinkedInCounts counted;
        EXPECT_EQ(inRuns.upsert(feed, summary, &counted), whole.upsert(records, summary)) << c.name;
        // The counts gathered during the write must equal those read from the table afterwards,
        // rows that were not in the import included.
        EXPECT_EQ(counted, inRuns.counts()) << c.name;
        // Compares every column, so revisions must agree as well, although the runs arrive by
        // address.
        EXPECT_EQ(storedRows(inRuns.url()), storedRows(whole.url())) << c.name;
        EXPECT_EQ(inRuns.summary(), summary) << c.name;
        EXPECT_EQ(LinkedInStoreSideDb(inRuns.url())
                      .column("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                              "tbl_name = 'linkedin_person' AND sql IS NOT NULL"),
                  std::vector<std::string>{"linkedin_person_rev"})
            << c.name;
        // The store must have taken all the runs; any record left over would appear here.
        EXPECT_TRUE(feed.nextRun().empty()) << c.name;
    }
}

TEST(LinkedInStore, AnAddressHandedOverTwiceIsCountedAsTheOneRowStored) {
    const std::vector<LinkedInRecord> records{storeRecord("a", LinkedInMatch::likely("x")), storeRecord("b"),
                                              storeRecord("b")};
    ScratchDir dir;
    LinkedInMacStore store(dir.path());
    // Runs of two split the sorted list into a, b and then b, so the repeated address falls on
    // either side of a run boundary and cannot be found within one run.
    ListInRuns feed(records, 2);
    LinkedInCounts counted;
    store.upsert(feed, std::nullopt, &counted);
    // Two rows for three records handed over.
    EXPECT_EQ(counted.connections, 2);
    EXPECT_EQ(counted, store.counts());
}

TEST(LinkedInStore, AFirstImportsRowsAreInTheFileItselfOnceTheStoreCloses) {
    std::vector<LinkedInRecord> records;
    for (int i = 0; i < 2000; ++i) records.push_back(storeRecord("p" + std::to_string(i)));
    // The feed keeps a reference to its list, so the empty list needs a name that lives as long as
    // the feed.
    const std::vector<LinkedInRecord> none;
    ScratchDir dir;
    fs::path file;
    std::vector<std::string> stored;
    {
        LinkedInMacStore store(dir.path());
        // An empty list leaves the table empty: the next list is a first import too, written
        // while the log's copy after the first may still wait for the store.
        ListInRuns nothing(none, 300), feed(records, 300);
        EXPECT_EQ(store.upsert(nothing, std::nullopt), 0);
        EXPECT_EQ(store.upsert(feed, std::nullopt), 2000);
        EXPECT_EQ(store.counts().connections, 2000);
        file = store.url();
        // Read while the store is open, to compare with what the file alone gives after the block
        // has closed it.
        stored = storedRows(file);
    }
    // The closed store left no log behind: every row is in the file.
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_EQ(stored.size(), 2000u);
    // This comes after the check for a log, because opening the file again may make a new one.
    EXPECT_EQ(storedRows(file), stored);
}

TEST(LinkedInStore, RecordsThatFailToComePartWayStoreNothing) {
    std::vector<LinkedInRecord> records;
    for (int i = 0; i < 2000; ++i) records.push_back(storeRecord("p" + std::to_string(i)));
    for (const bool tableHasRows : {false, true}) {
        ScratchDir dir;
        LinkedInMacStore store(dir.path());
        // p7 is also in the import, so a partial write would show as a change to an existing row
        // and not only as new rows.
        if (tableHasRows) store.replace({storeRecord("p7", LinkedInMatch::likely("someone"))});
        // Without that first row the store has not created its table yet, so this query gives an
        // empty list, just as the empty table does after the failed write.
        const auto before = storedRows(store.url());
        ListInRuns feed(records, 300, 4);
        // The feed fails after 1200 of the 2000 records. Its own exception must reach the caller
        // after the rollback.
        EXPECT_THROW(store.upsert(feed, LinkedInImportSummary{"export.zip", Date::since1970(1), {}}),
                     std::runtime_error);
        EXPECT_EQ(storedRows(store.url()), before) << tableHasRows;
        EXPECT_EQ(store.summary(), std::nullopt) << tableHasRows;
        // A first import may put the revision index aside and build it after the rows, so a
        // failure must bring it back, exactly once.
        EXPECT_EQ(LinkedInStoreSideDb(store.url())
                      .column("SELECT count(*) FROM sqlite_master WHERE name = "
                              "'linkedin_person_rev'"),
                  std::vector<std::string>{"1"});
        // The store still writes afterwards.
        ListInRuns again(records, 300);
        // All 2000 take a revision, also where p7 was stored before: its row differs from the
        // imported one.
        EXPECT_EQ(store.upsert(again, std::nullopt), 2000);
    }
}

// Records asked to stop part-way through their write (the application quitting) store nothing:
// the write is rolled back, its log's room given back, whether the table had rows or not.
TEST(LinkedInStore, RecordsStoppedPartWayStoreNothing) {
    std::vector<LinkedInRecord> records;
    for (int i = 0; i < 2000; ++i) records.push_back(storeRecord("p" + std::to_string(i)));
    for (const bool tableHasRows : {false, true}) {
        ScratchDir dir;
        LinkedInMacStore store(dir.path());
        if (tableHasRows) store.replace({storeRecord("p7", LinkedInMatch::likely("someone"))});
        const auto before = storedRows(store.url());
        // No failing run, but a stop after three, that is after 900 records.
        ListInRuns feed(records, 300, std::nullopt, 3);
        try {
            store.upsert(feed, LinkedInImportSummary{"export.zip", Date::since1970(1), {}});
            // Records the failure without leaving the function, so the second table is still
            // tried.
            ADD_FAILURE() << "stored, though asked to stop";
        } catch (const LinkedInArchiveError& error) {
            // The stop must arrive as a stop and not wrapped as a store error, which this handler
            // would not catch.
            EXPECT_EQ(error.kind(), LinkedInArchiveError::Kind::stopped);
        }
        EXPECT_EQ(storedRows(store.url()), before) << tableHasRows;
        EXPECT_EQ(store.summary(), std::nullopt) << tableHasRows;
        EXPECT_EQ(bytesOf(dir / "linkedin.sqlite-wal"), 0u) << tableHasRows;
    }
}

TEST(LinkedInStore, KeyValuesThatDoNotReadAreEmpty) {
    ScratchDir dir;
    LinkedInMacStore store(dir.path());
    // A store that has never been written gives an empty set.
    EXPECT_TRUE(store.updateAsked().empty());
    struct Case {
        std::string value;
        std::set<std::string> set;
    } cases[] = {
        {"[]", {}}, {"not json", {}}, {"[1, \"a\"]", {}}, {"{\"a\":1}", {}}, {"[\"b\",\"a\"]", {"a", "b"}}};
    // One wrong element spoils the whole value: the list of 1 and "a" gives nothing, not just a.
    // The values are placed straight into the SQL text, so they must not contain a single quote.
    for (const Case& c : cases) {
        {
            LinkedInStoreSideDb db(store.url());
            db.exec("INSERT OR REPLACE INTO linkedin_kv(k, v) VALUES ('update_asked', '" + c.value + "')");
        }
        EXPECT_EQ(store.updateAsked(), c.set) << c.value;
    }
    const LinkedInImportSummary summary{"export.zip", Date::since1970(1'700'000'000.5), {}};
    // An empty list still stores its summary.
    store.upsert({}, summary);
    EXPECT_EQ(store.summary(), summary);
    LinkedInStoreSideDb db(store.url());
    // Times in the JSON are counted from 1 January 2001, not 1970: 1700000000.5 - 978307200 =
    // 721692800.5. The half second is kept.
    EXPECT_NE(
        db.column("SELECT v FROM linkedin_kv WHERE k = 'summary'").front().find("\"readAt\":721692800.5"),
        std::string::npos);
    // Valid JSON with a number where the file name should be text reads as no summary.
    db.exec("UPDATE linkedin_kv SET v = '{\"fileName\":1}' WHERE k = 'summary'");
    EXPECT_EQ(store.summary(), std::nullopt);
}

}  // namespace linkedin_store_test
}  // namespace plimsy
