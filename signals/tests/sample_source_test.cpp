// The sample read source: its layout, its determinism, the live logs, the content columns the column
// policy must keep out, and the change helpers the incremental-read tests rely on.
#include "tools/sample-source/sample_source.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tools/sample-source/sample_source_cache.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace sample_source_test {

namespace fs = std::filesystem;
using testing::ScratchDir;

// Reads a database the way an owning application would (log included), or only its main file.
class Db {
public:
    // With mode=ro SQLite reads the main file together with its "-wal". With immutable=1 it takes
    // the file as unchanging and leaves the log unread, so the difference between the two views is
    // what still sits in the log. A failed open is recorded as a test failure and does not throw.
    explicit Db(const fs::path& file, bool mainFileOnly = false) {
        const std::string uri = "file:" + file.string() + (mainFileOnly ? "?immutable=1" : "?mode=ro");
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK) {
            ADD_FAILURE() << "open " << file << ": " << sqlite3_errmsg(db_);
        }
    }
    // Closing works only once every statement is finalized, which is why rows and tryRun finalize
    // on each of their paths.
    ~Db() { sqlite3_close(db_); }

    // Every row of a statement, each value tagged with its type.
    std::string dump(const std::string& sql) {
        // Integer 1 is written as "1:1|" and text "1" as "3:1|", so two dumps differ when only the
        // storage type differs. Each row ends in a line break.
        std::string out;
        rows(sql, [&](sqlite3_stmt* s) {
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                // The type has to be read before the blob call below, since that call may convert
                // the value and leave its type undefined.
                out += std::to_string(sqlite3_column_type(s, c)) + ":";
                // SQLite gives a null pointer for NULL and for an empty blob, and the next line
                // turns that into an empty string. Numbers come back as their decimal text.
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, c));
                // The length is passed explicitly, so zero bytes inside a blob are kept and do not
                // cut the value short.
                out.append(bytes != nullptr ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(s, c)));
                out += '|';
            }
            out += '\n';
        });
        return out;
    }

    // The result stays -1 when the statement fails or yields no row, so a check for "more than
    // zero" fails as well. A NULL reads as 0, and of several rows the last one counts.
    int64_t number(const std::string& sql) {
        int64_t value = -1;
        rows(sql, [&](sqlite3_stmt* s) { value = sqlite3_column_int64(s, 0); });
        return value;
    }

    // Whether a statement prepares and steps to its end.
    std::string tryRun(const std::string& sql) {
        // The result is empty on success and holds SQLite's message otherwise, so a caller that
        // compares it with "" gets the reason printed on a mismatch.
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            // The message is copied first, because the text belongs to the connection and a later
            // call on it may overwrite it.
            std::string message = sqlite3_errmsg(db_);
            sqlite3_finalize(s);
            return message;
        }
        // Starting at SQLITE_ROW lets the loop take its first step. Running to the end also brings
        // out errors that appear only while rows are being read.
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW) rc = sqlite3_step(s);
        sqlite3_finalize(s);
        return rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    }

    // Tables go by name and rows by rowid, so the text depends on the content and not on the order
    // in which tables were made. The query names rowid, so a table without one would be recorded
    // as a failure.
    std::string dumpAll() {
        std::string out;
        std::vector<std::string> tables;
        rows("select name from sqlite_master where type = 'table' order by name", [&](sqlite3_stmt* s) {
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        });
        for (const std::string& t : tables)
            out += t + "\n" + dump("select * from \"" + t + "\" order by rowid");
        return out;
    }

private:
    // A statement that does not prepare is reported with its SQL, and the callback is never run,
    // so dump returns an empty string and number returns -1. The statement handed to the callback
    // is finalized before this returns and must not be kept.
    void rows(const std::string& sql, const std::function<void(sqlite3_stmt*)>& each) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            sqlite3_finalize(s);
            return;
        }
        while (sqlite3_step(s) == SQLITE_ROW) each(s);
        sqlite3_finalize(s);
    }

    sqlite3* db_ = nullptr;
};

// Two worlds compare equal when this text is equal. Address book paths go in relative to the root,
// so scratch folders with different names do not matter while a different account folder does. The
// logs are read too, since each Db is opened with the default view.
std::string allContent(const SampleSourceSummary& summary) {
    std::string out = Db(summary.messagesFile).dumpAll() + Db(summary.callsFile).dumpAll();
    for (const auto& book : summary.books) {
        out += book.file.lexically_relative(summary.root).string() + "\n" + Db(book.file).dumpAll();
    }
    return out;
}

// A missing file gives -1 and no exception, so a check for a size above zero fails in the ordinary
// way.
int64_t fileSize(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

// The suffix goes after the whole name, as SQLite does it: "chat.db" becomes "chat.db-wal".
// Replacing the extension would lose ".db", and the path operator "/" would add a folder level.
fs::path withSuffix(const fs::path& file, const char* suffix) {
    return fs::path(file.string() + suffix);
}

TEST(SampleSource, LaysOutTheDatabasesAsUnderTheLibraryFolder) {
    ScratchDir dir;
    const SampleSourceSummary s = generateSampleSource(dir.path(), SampleSourceOptions::tiny());
    EXPECT_EQ(s.messagesFile, dir.path() / "Messages" / "chat.db");
    EXPECT_EQ(s.callsFile, dir.path() / "Application Support" / "CallHistoryDB" / "CallHistory.storedata");
    ASSERT_EQ(s.books.size(), 3u);
    const fs::path folder = dir.path() / "Application Support" / "AddressBook";
    EXPECT_EQ(s.books[0].file, folder / "AddressBook-v22.abcddb");
    // The first book lies directly in the AddressBook folder and was checked above. The others are
    // each in a folder of their own below Sources, hence the two steps up.
    for (size_t i = 1; i < s.books.size(); ++i) {
        EXPECT_EQ(s.books[i].file.parent_path().parent_path(), folder / "Sources");
        EXPECT_EQ(s.books[i].file.filename(), "AddressBook-v22.abcddb");
        EXPECT_EQ(s.books[i].file.parent_path().filename().string().size(), 36u);  // a UUID
    }
    // Every database is live: committed rows sit in a "-wal" that was never check-pointed.
    std::vector<fs::path> files = {s.messagesFile, s.callsFile};
    for (const auto& book : s.books) files.push_back(book.file);
    for (const fs::path& f : files) {
        EXPECT_GT(fileSize(withSuffix(f, "-wal")), 0) << f;
        EXPECT_TRUE(fs::exists(withSuffix(f, "-shm"))) << f;
    }
    // With an empty log the full view and the main-file view would hold the same rows, and the
    // comparison below would show nothing about the log.
    ASSERT_GT(s.messagesInWal, 0);
    EXPECT_EQ(Db(s.messagesFile).number("select count(*) from message"), s.messages);
    // The immutable view misses just the rows in the log, so the main file must hold the total
    // less messagesInWal.
    EXPECT_EQ(Db(s.messagesFile, true).number("select count(*) from message"), s.messages - s.messagesInWal);
    EXPECT_EQ(Db(s.callsFile, true).number("select count(*) from ZCALLRECORD"), s.calls - s.callsInWal);
}

TEST(SampleSource, SameSeedSameRowsOtherSeedOtherRows) {
    ScratchDir a, b, c;
    const std::string first = allContent(generateSampleSource(a.path(), SampleSourceOptions::tiny(7)));
    const std::string second = allContent(generateSampleSource(b.path(), SampleSourceOptions::tiny(7)));
    const std::string other = allContent(generateSampleSource(c.path(), SampleSourceOptions::tiny(8)));
    // Two nearly empty dumps would also be equal, so the size is checked before the comparison.
    EXPECT_GT(first.size(), 10000u);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both dumps in full.
    EXPECT_TRUE(first == second) << "the same seed wrote different rows";
    EXPECT_NE(first, other);
}

TEST(SampleSource, WritesTheRequestedCounts) {
    // Two sizes are run, so a count that is right only for the smallest sample does not pass.
    for (const SampleSourceOptions& o : {SampleSourceOptions::tiny(3), SampleSourceOptions::small(3)}) {
        ScratchDir dir;
        const SampleSourceSummary s = generateSampleSource(dir.path(), o);
        Db messages(s.messagesFile);
        EXPECT_EQ(s.messages, o.messages);
        EXPECT_EQ(messages.number("select count(*) from message"), o.messages);
        // The summary's last id must be the real maximum, because the append tests work out the
        // ids of new rows from it.
        EXPECT_EQ(messages.number("select max(ROWID) from message"), s.lastMessageRowId);
        EXPECT_EQ(messages.number("select count(*) from chat where style = 43"), o.groupChats);
        EXPECT_EQ(messages.number("select count(*) from message where date = 0"), s.messagesZeroDate);
        EXPECT_EQ(Db(s.callsFile).number("select count(*) from ZCALLRECORD"), o.calls);
        EXPECT_EQ(s.cards, o.cards);
        int cards = 0;
        for (const auto& book : s.books) {
            // The summary's records cover every row of ZABCDRECORD, while cards are only the rows
            // with Z_ENT 22. Cards are spread over the books, so they are summed before they are
            // compared with the requested number.
            Db db(book.file);
            EXPECT_EQ(db.number("select count(*) from ZABCDRECORD"), book.records);
            cards += static_cast<int>(db.number("select count(*) from ZABCDRECORD where Z_ENT = 22"));
        }
        EXPECT_EQ(cards, o.cards);
        EXPECT_EQ(static_cast<int>(s.people.size()), o.people);

        // The tallies follow the readers' counting rules.
        int tallied = 0;
        // The join drops messages whose handle_id has no row in handle, and the condition drops
        // those with date 0. Neither kind may be in the tallies. Sent and received messages both
        // count.
        for (const auto& [key, t] : s.handles) tallied += t.messages;
        EXPECT_EQ(tallied,
                  messages.number("select count(*) from message m join handle h on h.ROWID = m.handle_id "
                                  "where m.date != 0"));
    }
}

// Every statement the local readers, the head start and the card reader run has the columns it needs.
TEST(SampleSource, AnswersEveryReaderStatement) {
    ScratchDir dir;
    const SampleSourceSummary s = generateSampleSource(dir.path(), SampleSourceOptions::tiny());
    // A missing table or column already fails when a statement is prepared, so these need not
    // return rows. The lists are plain text, so SQL that changes in a reader has to be changed
    // here as well.
    const std::vector<std::string> messages = {
        "select ROWID, id from handle",
        "select ROWID, handle_id, date, is_from_me from message where handle_id > 0",
        "select ROWID, handle_id, date, is_from_me from message where handle_id > 0 and ROWID > 10",
        "select max(ROWID) from message",
        "select handle_id, is_from_me, date from message where handle_id > 0",
        "select ROWID, guid, display_name from chat where style = 43",
        "select chj.chat_id, chj.handle_id from chat_handle_join chj join chat ch on ch.ROWID = chj.chat_id "
        "where "
        "ch.style = 43",
        "select chj.chat_id from chat_handle_join chj join chat ch on ch.ROWID = chj.chat_id where ch.style "
        "= 43",
        "select cmj.chat_id, m.date, cmj.message_id from chat_message_join cmj join message m on m.ROWID = "
        "cmj.message_id join chat ch on ch.ROWID = cmj.chat_id where ch.style = 43 and cmj.message_id > 5",
        "select cmj.chat_id, m.date from chat_message_join cmj join message m on m.ROWID = cmj.message_id "
        "join chat "
        "ch on ch.ROWID = cmj.chat_id where ch.style = 43 and m.is_from_me = 1",
        "select chj.handle_id, m.is_from_me, m.date from chat_message_join cmj join message m on m.ROWID = "
        "cmj.message_id join chat ch on ch.ROWID = cmj.chat_id join chat_handle_join chj on chj.chat_id = "
        "ch.ROWID "
        "where ch.style = 45"};
    const std::vector<std::string> calls = {"select Z_PK, ZADDRESS, ZDATE, ZORIGINATED from ZCALLRECORD",
                                            "select ZADDRESS, ZDATE, ZORIGINATED from ZCALLRECORD"};
    // These run against each book in turn, since a reader meets the account books as well as the
    // top one and needs the same columns in all of them.
    const std::vector<std::string> books = {
        "select Z_PK, ZCREATIONDATE from ZABCDRECORD",
        "select Z_PK from ZABCDRECORD",
        "select Z_PK, ZFIRSTNAME, ZLASTNAME from ZABCDRECORD",
        "select Z_PK, ZFIRSTNAME, ZLASTNAME, ZORGANIZATION from ZABCDRECORD",
        "select Z_PK, ZTHUMBNAILIMAGEDATA from ZABCDRECORD",
        "select ZOWNER, ZFULLNUMBER from ZABCDPHONENUMBER",
        "select ZOWNER, ZFULLNUMBER, ZLABEL from ZABCDPHONENUMBER",
        "select ZOWNER, ZADDRESS from ZABCDEMAILADDRESS",
        "select Z_PK, ZOWNER, ZCITY from ZABCDPOSTALADDRESS",
        "select Z_PK, ZSTATE from ZABCDPOSTALADDRESS"};
    // The expected value is the empty string, so a failure shows SQLite's message beside the
    // statement.
    for (const auto& sql : messages) EXPECT_EQ(Db(s.messagesFile).tryRun(sql), "") << sql;
    for (const auto& sql : calls) EXPECT_EQ(Db(s.callsFile).tryRun(sql), "") << sql;
    for (const auto& book : s.books) {
        for (const auto& sql : books) EXPECT_EQ(Db(book.file).tryRun(sql), "") << sql;
    }
}

// The content a metadata read must never touch is there, filled in, in every kind of file.
TEST(SampleSource, FillsTheContentColumnsThePolicyForbids) {
    ScratchDir dir;
    const SampleSourceSummary s = generateSampleSource(dir.path(), SampleSourceOptions::tiny());
    struct Column {
        std::string table;
        std::string column;
    };
    const std::vector<Column> messageColumns = {{"message", "text"},
                                                {"message", "attributedBody"},
                                                {"message", "subject"},
                                                {"message", "payload_data"},
                                                {"message", "message_summary_info"}};
    const std::vector<Column> cardColumns = {{"ZABCDRECORD", "ZFIRSTNAME"},  {"ZABCDRECORD", "ZLASTNAME"},
                                             {"ZABCDRECORD", "ZMIDDLENAME"}, {"ZABCDRECORD", "ZORGANIZATION"},
                                             {"ZABCDRECORD", "ZNICKNAME"},   {"ZABCDRECORD", "ZNAME"},
                                             {"ZABCDRECORD", "ZNOTE"},       {"ZABCDNOTE", "ZTEXT"}};
    // Table and column names are joined into the SQL because SQLite binds values only, not names.
    // The length test leaves out empty strings and empty blobs, so a column that exists but holds
    // nothing useful counts as unfilled.
    auto filled = [](Db& db, const Column& c) {
        return db.number("select count(*) from " + c.table + " where " + c.column +
                         " is not null and length(" + c.column + ") > 0");
    };
    Db messages(s.messagesFile);
    for (const Column& c : messageColumns) EXPECT_GT(filled(messages, c), 0) << c.column;
    Db calls(s.callsFile);
    EXPECT_GT(filled(calls, {"ZCALLRECORD", "ZNAME"}), 0);
    for (const Column& c : cardColumns) {
        // The total runs over all books, so a single book may lack a nickname or a note as long as
        // another one has it.
        int64_t total = 0;
        for (const auto& book : s.books) {
            Db db(book.file);
            total += filled(db, c);
        }
        EXPECT_GT(total, 0) << c.column;
    }
}

// The shapes a reader has to get right, all present in the smallest sample.
TEST(SampleSource, TinySampleHoldsEveryShape) {
    ScratchDir dir;
    const SampleSourceSummary s = generateSampleSource(dir.path(), SampleSourceOptions::tiny());
    Db m(s.messagesFile);
    Db c(s.callsFile);
    // Each check carries a pointer to its database, so one list can serve both files. The two Db
    // objects above must outlive the list.
    struct Check {
        const char* what;
        Db* db;
        std::string sql;
    };
    // Some conditions need a second look. A date near 770000000 in seconds is 770000000000000000
    // in nanoseconds, so 1000000000000 parts the two forms. The glob pattern matches an id with
    // any non-digit in it, so its negation leaves ids made of digits alone. A name of blanks
    // equals '' after trimming but not before, which keeps it apart from the chat without a name.
    const std::vector<Check> checks = {
        {"one-to-one chats", &m, "select count(*) from chat where style = 45"},
        {"group chat without a name", &m, "select count(*) from chat where style = 43 and display_name = ''"},
        {"group chat named with blanks", &m,
         "select count(*) from chat where style = 43 and trim(display_name) = '' "
         "and display_name != ''"},
        {"e-mail handle", &m, "select count(*) from handle where id like '%@%'"},
        {"UK number", &m, "select count(*) from handle where id like '+44%'"},
        {"French number", &m, "select count(*) from handle where id like '+33%'"},
        {"short code", &m,
         "select count(*) from handle where length(id) between 5 and 6 and id not glob '*[^0-9]*'"},
        {"SMS row in national form", &m,
         "select count(*) from handle where service = 'SMS' and length(id) = 10"},
        {"number in iMessage and SMS", &m,
         "select count(*) from handle a join handle b on a.id = b.id and "
         "a.service = 'iMessage' and b.service = 'SMS'"},
        {"nanosecond dates", &m, "select count(*) from message where date > 1000000000000"},
        {"second dates", &m, "select count(*) from message where date > 0 and date < 1000000000000"},
        {"zero date", &m, "select count(*) from message where date = 0"},
        {"sent", &m, "select count(*) from message where is_from_me = 1"},
        {"received", &m, "select count(*) from message where is_from_me = 0"},
        {"sent into a group", &m,
         "select count(*) from message m join chat_message_join j on j.message_id = "
         "m.ROWID join chat c on c.ROWID = j.chat_id where c.style = 43 and m.is_from_me = 1"},
        {"unknown handle", &m,
         "select count(*) from message where handle_id > 0 and handle_id not in (select "
         "ROWID from handle)"},
        {"placed call", &c, "select count(*) from ZCALLRECORD where ZORIGINATED = 1"},
        {"received call", &c, "select count(*) from ZCALLRECORD where ZORIGINATED = 0"},
        {"call to an address kept as a blob", &c,
         "select count(*) from ZCALLRECORD where typeof(ZADDRESS) = 'blob'"},
        {"call to an e-mail address", &c,
         "select count(*) from ZCALLRECORD where cast(ZADDRESS as text) like '%@%'"},
        {"withheld caller", &c, "select count(*) from ZCALLRECORD where ZADDRESS is null"},
        {"call without a date", &c, "select count(*) from ZCALLRECORD where ZDATE is null"},
    };
    // A query that fails gives -1 and so fails here too, under the name of its shape.
    for (const Check& check : checks) EXPECT_GT(check.db->number(check.sql), 0) << check.what;

    // Cards: several numbers on one card, numbers written in several forms, missing creation dates,
    // a second card for one person, a photo in each stored form.
    int severalNumbers = 0, intlForm = 0, nationalForm = 0, undated = 0, inline1 = 0, external = 0, raw = 0;
    for (const auto& book : s.books) {
        Db db(book.file);
        // The inner query gives one row for each owner with three or more numbers, so the outer
        // count is a count of cards and not of numbers.
        severalNumbers +=
            static_cast<int>(db.number("select count(*) from (select ZOWNER from ZABCDPHONENUMBER group by "
                                       "ZOWNER having count(*) >= 3)"));
        // This pattern asks for a leading plus and a space further on, which "+14155550999" does
        // not have.
        intlForm += static_cast<int>(
            db.number("select count(*) from ZABCDPHONENUMBER where ZFULLNUMBER like '+% %'"));
        // National form is recognised by its opening bracket, as in "(415) 555-0998".
        nationalForm +=
            static_cast<int>(db.number("select count(*) from ZABCDPHONENUMBER where ZFULLNUMBER like '(%'"));
        undated +=
            static_cast<int>(db.number("select count(*) from ZABCDRECORD where ZCREATIONDATE is null"));
        // The first byte of the stored photo tells the three forms apart. A card without a photo
        // gives an empty string from hex and falls into none of them.
        inline1 += static_cast<int>(db.number(
            "select count(*) from ZABCDRECORD where hex(substr(ZTHUMBNAILIMAGEDATA, 1, 1)) = '01'"));
        external += static_cast<int>(db.number(
            "select count(*) from ZABCDRECORD where hex(substr(ZTHUMBNAILIMAGEDATA, 1, 1)) = '02'"));
        raw += static_cast<int>(db.number(
            "select count(*) from ZABCDRECORD where hex(substr(ZTHUMBNAILIMAGEDATA, 1, 1)) = '89'"));
    }
    EXPECT_GT(severalNumbers, 0);
    EXPECT_GT(intlForm, 0);
    EXPECT_GT(nationalForm, 0);
    EXPECT_GT(undated, 0);
    // The product is zero as soon as one of the three forms is absent.
    EXPECT_GT(inline1 * external * raw, 0);

    // People: a second card, unsaved numbers that text, one only in a group, one that only calls.
    bool twoCards = false, unsavedTexter = false, groupOnly = false, callsOnly = false;
    for (const SamplePerson& p : s.people) {
        twoCards = twoCards || p.cards == 2;
        // The remaining shapes concern people with no card. Only the first number is looked up, so
        // someone without a phone number cannot be judged here.
        if (p.cards != 0 || p.phones.empty()) continue;
        const auto found = s.handles.find(p.phones[0]);
        if (found == s.handles.end()) continue;  // in touch through no file at all
        const SampleHandleTally& t = found->second;
        // The tally must agree with the person: no card there means the number is not marked as
        // being on one.
        EXPECT_FALSE(t.onCard) << p.phones[0];
        // The three kinds exclude each other for one number. With 0 messages, 2 group chats and 3
        // calls it is group only, and it would need 0 group chats to be calls only.
        unsavedTexter = unsavedTexter || t.messages > 0;
        groupOnly = groupOnly || (t.messages == 0 && t.groupChats > 0);
        callsOnly = callsOnly || (t.messages == 0 && t.groupChats == 0 && t.calls > 0);
    }
    EXPECT_TRUE(twoCards);
    EXPECT_TRUE(unsavedTexter);
    EXPECT_TRUE(groupOnly);
    EXPECT_TRUE(callsOnly);
    EXPECT_FALSE(s.shortCodes.empty());
}

TEST(SampleSource, ChangesGoThroughTheLiveLog) {
    ScratchDir dir;
    const SampleSourceSummary s = generateSampleSource(dir.path(), SampleSourceOptions::tiny());
    // The raw bytes of the main file are kept, so the later comparison shows a checkpoint even
    // when the row counts would look right.
    const std::string mainBefore = testing::readText(s.messagesFile);
    const int64_t walBefore = fileSize(withSuffix(s.messagesFile, "-wal"));

    const SampleAppend added = appendMessages(dir.path(), 30, 5);
    EXPECT_EQ(added.count, 30);
    // New ids follow the last one without a gap: 30 messages take last + 1 to last + 30.
    EXPECT_EQ(added.firstRowId, s.lastMessageRowId + 1);
    EXPECT_EQ(added.lastRowId, s.lastMessageRowId + 30);
    EXPECT_TRUE(testing::readText(s.messagesFile) == mainBefore) << "the main file was check-pointed";
    // With the main file unchanged, the growth of the log shows where the new rows went.
    EXPECT_GT(fileSize(withSuffix(s.messagesFile, "-wal")), walBefore);
    {
        // The inner block closes this connection before the helpers below change the file again.
        Db m(s.messagesFile);
        EXPECT_EQ(m.number("select count(*) from message"), s.messages + 30);
        // One join row for each of the 30 messages: none is left without a chat, and none is in
        // two.
        EXPECT_EQ(m.number("select count(*) from chat_message_join where message_id > " +
                           std::to_string(s.lastMessageRowId)),
                  30);
        // Newer than anything before, in the same date form as the newest rows.
        EXPECT_GT(
            m.number("select min(date) from message where ROWID > " + std::to_string(s.lastMessageRowId)),
            m.number("select max(date) from message where ROWID <= " + std::to_string(s.lastMessageRowId)));
    }

    // The new message takes the next id, and afterwards there is exactly one one-to-one chat for
    // its handle.
    const int64_t rowid = addMessage(dir.path(), {"+14155550999", "iMessage", 0, true, "Hello"});
    EXPECT_EQ(rowid, added.lastRowId + 1);
    EXPECT_EQ(Db(s.messagesFile)
                  .number("select count(*) from chat c join chat_handle_join j on j.chat_id = c.ROWID "
                          "join handle h on h.ROWID = j.handle_id where h.id = '+14155550999' and "
                          "c.style = 45"),
              1);

    // Rewinding drops the rows above id 100 and removes the log. The next message then gets 101,
    // so ids are used again after a rewind and a reader that remembers a higher id will meet a
    // lower one.
    rewindMessages(dir.path(), 100);
    EXPECT_FALSE(fs::exists(withSuffix(s.messagesFile, "-wal")));
    EXPECT_EQ(Db(s.messagesFile).number("select max(ROWID) from message"), 100);
    EXPECT_EQ(addMessage(dir.path(), {"+14155550999", "iMessage", 0, false, "Again"}), 101);

    // The last value given for the call is stored as ZORIGINATED, which the query below reads back
    // as 1.
    EXPECT_EQ(addCall(dir.path(), {"+14155550999", 0, true}), s.lastCallPk + 1);
    EXPECT_EQ(
        Db(s.callsFile)
            .number("select ZORIGINATED from ZCALLRECORD where Z_PK = " + std::to_string(s.lastCallPk + 1)),
        1);

    // The second book is one of the account books below Sources, so these helpers are tried on a
    // file other than the top one.
    const fs::path book = s.books[1].file;
    const std::string bookBefore = testing::readText(book);
    // The returned value is the card's key, which its phone and e-mail rows carry in ZOWNER.
    const int64_t card =
        addCard(book, {"Nina", "Okafor", {"(415) 555-0998"}, {"nina@example.org"}, 770000000.5});
    const SampleCardTouch touch = touchAddressBook(book, 11);
    // Both the new card and the touch must leave the main file's bytes alone, so their rows are in
    // the log until a checkpoint.
    EXPECT_TRUE(testing::readText(book) == bookBefore);
    Db db(book);
    EXPECT_EQ(db.number("select count(*) from ZABCDPHONENUMBER where ZOWNER = " + std::to_string(card)), 1);
    EXPECT_EQ(db.number("select count(*) from ZABCDEMAILADDRESS where ZOWNER = " + std::to_string(card)), 1);
    // Comparing the whole dump checks three things at once: there is a single row, its owner is
    // stored as an integer (tag 1), and the owner is the touched card. For card 57 the text is
    // "1:57|" and a line break.
    EXPECT_EQ(db.dump("select ZOWNER from ZABCDPHONENUMBER where ZFULLNUMBER = '" + touch.addedPhone + "'"),
              "1:" + std::to_string(touch.cardPk) + "|\n");
    // Twelve characters are the plus, the country digit 1 and ten more digits, as in
    // "+14155550999".
    EXPECT_EQ(touch.addedPhoneE164.size(), 12u);
}

TEST(SampleSource, OverwritesOnlyARootItWrote) {
    ScratchDir dir;
    // A plain text file at the place of the message database stands for a folder that the
    // generator did not make. The refusal has to come before anything is written, as the unchanged
    // text shows.
    testing::writeText(dir.path() / "Messages" / "chat.db", "someone's data");
    EXPECT_THROW(generateSampleSource(dir.path(), SampleSourceOptions::tiny()), SampleSourceError);
    EXPECT_EQ(testing::readText(dir.path() / "Messages" / "chat.db"), "someone's data");

    ScratchDir again;
    generateSampleSource(again.path(), SampleSourceOptions::tiny(1));
    // The second run is accepted because the first one wrote this root. Another seed is used, so
    // rows left from the first run would show in the count.
    const SampleSourceSummary s = generateSampleSource(again.path(), SampleSourceOptions::tiny(2));
    EXPECT_EQ(Db(s.messagesFile).number("select count(*) from message"), s.messages);
    // The first generation's account folders are gone with it.
    size_t sources = 0;
    for (const auto& entry :
         fs::directory_iterator(again.path() / "Application Support" / "AddressBook" / "Sources")) {
        (void)entry;
        ++sources;
    }
    // Three books mean one at the top and two below Sources. Account folders left over under other
    // names would raise this number.
    EXPECT_EQ(sources, 2u);
}

// The files below a root, by their path under it.
std::vector<std::string> filesUnder(const fs::path& root) {
    // Only regular files are listed, the "-wal" and "-shm" companions among them. Directory order
    // is unspecified, so the list is sorted before it is compared.
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(root).string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(SampleSource, ACopyHoldsWhatAFreshGenerationWrites) {
    ScratchDir fresh, copied, reused;
    const SampleSourceSummary generated = generateSampleSource(fresh.path(), SampleSourceOptions::tiny(7));
    // The same options twice, and over a root that held another copy: each a world of its own.
    copyOfSampleSource(reused.path(), SampleSourceOptions::tiny(8));
    const SampleSourceSummary first = copyOfSampleSource(copied.path(), SampleSourceOptions::tiny(7));
    // This root still holds the copy made with seed 8, so the checks below also show that nothing
    // of it remains.
    const SampleSourceSummary again = copyOfSampleSource(reused.path(), SampleSourceOptions::tiny(7));

    for (const SampleSourceSummary* copy : {&first, &again}) {
        // Equal lists mean that the logs were copied along with the databases and that no extra
        // file was left behind.
        EXPECT_EQ(filesUnder(copy->root), filesUnder(fresh.path()));
        EXPECT_TRUE(allContent(*copy) == allContent(generated)) << copy->root << " holds other rows";
        // The paths in a copy's summary must point below the copy's own root. If they still led to
        // the place it was copied from, a test would read and change files shared with others.
        EXPECT_EQ(copy->messagesFile, copy->root / SampleSourcePaths::messages);
        EXPECT_EQ(copy->callsFile, copy->root / SampleSourcePaths::calls);
        ASSERT_EQ(copy->books.size(), generated.books.size());
        for (size_t i = 0; i < copy->books.size(); ++i)
            EXPECT_EQ(copy->books[i].file.lexically_relative(copy->root),
                      generated.books[i].file.lexically_relative(fresh.path()));
        EXPECT_EQ(copy->messages, generated.messages);
        EXPECT_EQ(copy->handles.size(), generated.handles.size());
    }
    // A change to one copy stays in it: the next copy is as generated.
    addMessage(first.root, SampleMessage{.handleId = "+14155550134"});
    // This copy is made after the change to the first one. If copies shared their files with the
    // source, the added message would turn up here.
    ScratchDir later;
    EXPECT_TRUE(allContent(copyOfSampleSource(later.path(), SampleSourceOptions::tiny(7))) ==
                allContent(generated));

    // A root it did not write is refused and left as it was.
    ScratchDir foreign;
    testing::writeText(foreign.path() / "Messages" / "chat.db", "someone's data");
    // The copying path needs the same refusal as the generator, since it too replaces what a root
    // holds.
    EXPECT_THROW(copyOfSampleSource(foreign.path(), SampleSourceOptions::tiny(7)), SampleSourceError);
    EXPECT_EQ(testing::readText(foreign.path() / "Messages" / "chat.db"), "someone's data");
}

}  // namespace sample_source_test
}  // namespace plimsy
