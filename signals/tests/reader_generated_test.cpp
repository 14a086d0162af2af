// The local reader over generated sample sources: real SQLite files with live logs, every
// shape of handle and date, and the content columns filled in.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "people/handles/handle_key.h"
#include "signals/reading/column_policy.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/read_only_database.h"
#include "signals/reading/unsaved_reader.h"
#include "tools/sample-source/sample_source.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace reader_generated_test {

namespace fs = std::filesystem;
using testing::ScratchDir;

// Wraps HandleKey::normalize as a plain function, because the readers take the keying rule as a
// function pointer (&keyingForm). A text with no keying form gives an empty optional.
std::optional<std::string> keyingForm(std::string_view raw) {
    return HandleKey::normalize(raw);
}

// Runs plain SQL on a sample file, read-only and outside every policy: the tests' own view.
void query(const fs::path& file, const std::string& sql, const std::function<void(sqlite3_stmt*)>& row) {
    // Rows go out through the callback and not as a return value, because the ASSERT macros work
    // only in functions that return void. A failed ASSERT ends this helper and not the calling
    // test, so callers check for themselves that rows arrived.
    sqlite3* db = nullptr;
    // The "file:" form needs SQLITE_OPEN_URI, or SQLite could take the whole text as a file name.
    // The connection reads the source in place and still sees the rows in its log, and being
    // read-only it cannot fold that log into the main file, which a later check on the "-wal" size
    // relies on.
    std::string uri = "file:" + file.string() + "?mode=ro";
    ASSERT_EQ(sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db) << sql;
    while (sqlite3_step(stmt) == SQLITE_ROW) row(stmt);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// A null column becomes an empty string, so callers cannot tell the two apart.
// sqlite3_column_bytes comes after sqlite3_column_text on purpose: the length is then that of the
// UTF-8 text just produced, and text with an embedded zero byte keeps its full length.
std::string text(sqlite3_stmt* stmt, int column) {
    const unsigned char* value = sqlite3_column_text(stmt, column);
    return value == nullptr ? std::string()
                            : std::string(reinterpret_cast<const char*>(value),
                                          static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

std::vector<fs::path> bookFiles(const SampleSourceSummary& summary) {
    std::vector<fs::path> files;
    for (const SampleBookSummary& book : summary.books) files.push_back(book.file);
    return files;
}

// Every handle on a card, in keying form, by plain SQL over the books. (A number saved in its
// national form keys differently from its international form in Messages, so the generator's
// own notion of "on a card" is not the readers'.)
std::set<std::string> cardHandlesOf(const SampleSourceSummary& summary) {
    // A set, because the "union all" keeps duplicates and the same handle can be on several cards
    // or in several books. Numbers and addresses whose owner has no card row are left out by the
    // "where ZOWNER in" conditions.
    std::set<std::string> handles;
    for (const fs::path& book : bookFiles(summary)) {
        query(book,
              "select ZFULLNUMBER from ZABCDPHONENUMBER where ZOWNER in (select Z_PK from ZABCDRECORD) union "
              "all "
              "select ZADDRESS from ZABCDEMAILADDRESS where ZOWNER in (select Z_PK from ZABCDRECORD)",
              [&](sqlite3_stmt* row) {
                  // Card values go through contactNormalize, not normalize, since cards hold forms
                  // such as a number with an extension. A value without a keying form is skipped.
                  if (std::optional<std::string> handle = HandleKey::contactNormalize(text(row, 0)))
                      handles.insert(*handle);
              });
    }
    return handles;
}

// One generated sample shared by the tests that only read it.
class ReaderGenerated : public ::testing::Test {
protected:
    // Runs once for the whole suite. The folder must exist before the sample is generated inside
    // it. Tests share these objects, so a test that wants to write must work on a copy, as
    // ReadSinceAMarkNamesWhatChanged does.
    static void SetUpTestSuite() {
        dir_ = new ScratchDir();
        summary_ = new SampleSourceSummary(
            generateSampleSource(dir_->path() / "tiny", SampleSourceOptions::tiny(7)));
    }
    static void TearDownTestSuite() {
        delete summary_;
        delete dir_;
    }

    // The sample's own clock stands in for the present, so the 90-day window falls on the same
    // rows whatever day the tests run.
    static Date now() { return Date::sinceReferenceDate(static_cast<double>(summary_->nowAppleSeconds)); }
    // Each call needs a work folder of its own, because the reader leaves its copies there.
    // Without `since` the read is a full one.
    static MacRead readSample(const fs::path& work, std::optional<HighWater> since = std::nullopt,
                              bool bench = false) {
        return MacReader::read(MacSources::locate(summary_->root), work, &keyingForm, {now(), since, bench});
    }

    static ScratchDir* dir_;
    static SampleSourceSummary* summary_;
};

ScratchDir* ReaderGenerated::dir_ = nullptr;
SampleSourceSummary* ReaderGenerated::summary_ = nullptr;

TEST_F(ReaderGenerated, CountsMatchWhatWasWritten) {
    const SampleSourceSummary& summary = *summary_;
    ASSERT_GT(summary.messagesInWal, 0);  // rows that live only in the log must be read too
    ScratchDir work;
    MacRead read = readSample(work.path());
    EXPECT_EQ(read.sources, (MacRead::Sources{true, true, true}));

    // The generator's own tallies, brought to keying form.
    std::map<std::string, SampleHandleTally> expected;
    // Several plain forms can share one key: "(555) 123-0001" and "+15551230001" both become
    // 5551230001. The reader reports one total per key, so the tallies are added up before the
    // comparison.
    for (const auto& [plain, tally] : summary.handles) {
        std::optional<std::string> handle = HandleKey::normalize(plain);
        ASSERT_TRUE(handle) << plain;
        SampleHandleTally& sum = expected[*handle];
        sum.messages += tally.messages;
        sum.messagesFromMe += tally.messagesFromMe;
        sum.calls += tally.calls;
        sum.callsPlaced += tally.callsPlaced;
        sum.groupChats += tally.groupChats;
    }
    std::int64_t messages = 0, calls = 0, memberships = 0;
    for (const auto& [handle, tally] : expected) {
        messages += tally.messages;
        calls += tally.calls;
        memberships += tally.groupChats;
        // A handle with no messages, calls or groups may have no entry in the totals, so it is not
        // looked up. Its zeros have already gone into the three sums, where they change nothing.
        if (tally.messages + tally.calls + tally.groupChats == 0) continue;
        auto found = read.totals.find(handle);
        ASSERT_NE(found, read.totals.end()) << handle;
        const HandleTotals& totals = found->second;
        EXPECT_EQ(totals.msgs, tally.messages) << handle;
        EXPECT_EQ(totals.msgsMe, tally.messagesFromMe) << handle;
        EXPECT_EQ(totals.calls, tally.calls) << handle;
        EXPECT_EQ(totals.callsOut, tally.callsPlaced) << handle;
        EXPECT_EQ(totals.groupChats, tally.groupChats) << handle;
    }
    std::set<std::string> onCards = cardHandlesOf(summary);
    EXPECT_EQ(std::set<std::string>(read.cardHandles->begin(), read.cardHandles->end()), onCards);
    // These sums run over handles, so they match only if the reader leaves out of its counts the
    // rows it cannot tie to a handle.
    EXPECT_EQ(read.counts.messages, messages);
    EXPECT_EQ(read.counts.calls, calls);
    EXPECT_EQ(read.counts.groupMemberships, memberships);
    EXPECT_EQ(read.counts.cards, summary.records);
    EXPECT_EQ(read.counts.groupThreads, summary.groupChats);
    EXPECT_EQ(static_cast<int>(read.threads.size()), summary.groupChats);
    EXPECT_EQ(read.nextMarks.callPK, summary.lastCallPk);

    // The sources are untouched: their logs still hold the newest rows.
    EXPECT_GT(fs::file_size(summary.messagesFile.string() + "-wal"), 0u);
}

TEST_F(ReaderGenerated, TimesMarksAndThreadsMatchTheFiles) {
    const SampleSourceSummary& summary = *summary_;
    ScratchDir work;
    MacRead read = readSample(work.path());

    // Last message times, newest card times and the message mark, computed by plain SQL.
    std::map<std::string, AppleTime> lastMessage;
    // Dates come in two units, and the SQL tells them apart by size: 700000000 is below
    // 1000000000000 and stays as seconds, while 700000000000000000 is divided by 1000000000.0 and
    // gives the same 700000000. The decimal point keeps the fraction of a second. "m.date != 0"
    // drops null dates as well as zero ones, because a comparison with null is never true.
    query(summary.messagesFile,
          "select h.id, max(case when m.date > 1000000000000 then m.date / 1000000000.0 else m.date end) "
          "from message m join handle h on h.ROWID = m.handle_id where m.date != 0 group by h.ROWID",
          [&](sqlite3_stmt* row) {
              std::string handle = *HandleKey::normalize(text(row, 0));
              AppleTime time = *AppleTime::fromSeconds(sqlite3_column_double(row, 1));
              // The query groups by handle row, and two rows can share one keying form.
              // try_emplace leaves an existing entry alone, so the later of the two times has to
              // be put in by hand.
              auto [slot, added] = lastMessage.try_emplace(handle, time);
              if (!added) slot->second = std::max(slot->second, time);
          });
    // An empty map would let the loop below pass without checking anything.
    ASSERT_FALSE(lastMessage.empty());
    for (const auto& [handle, time] : lastMessage)
        EXPECT_EQ(read.totals.at(handle).lastMsgAt, time) << handle;

    std::int64_t lastRow = 0;
    // The mark counts only rows with a positive handle_id. A newer row with handle 0 must not move
    // it.
    query(summary.messagesFile, "select max(ROWID) from message where handle_id > 0",
          [&](sqlite3_stmt* row) { lastRow = sqlite3_column_int64(row, 0); });
    EXPECT_EQ(read.nextMarks.messageRowID, lastRow);

    std::map<std::string, AppleTime> created;
    for (const fs::path& book : bookFiles(summary)) {
        query(book,
              "select p.ZFULLNUMBER, r.ZCREATIONDATE from ZABCDPHONENUMBER p join ZABCDRECORD r on r.Z_PK = "
              "p.ZOWNER "
              "where r.ZCREATIONDATE is not null and p.ZFULLNUMBER is not null union all "
              "select e.ZADDRESS, r.ZCREATIONDATE from ZABCDEMAILADDRESS e join ZABCDRECORD r on r.Z_PK = "
              "e.ZOWNER "
              "where r.ZCREATIONDATE is not null and e.ZADDRESS is not null",
              [&](sqlite3_stmt* row) {
                  // Same rule as in cardHandlesOf: a card value is keyed by contactNormalize, so
                  // that these keys meet the ones the reader uses for cards.
                  std::optional<std::string> handle = HandleKey::contactNormalize(text(row, 0));
                  if (!handle) return;
                  AppleTime time = *AppleTime::fromSeconds(sqlite3_column_double(row, 1));
                  auto [slot, added] = created.try_emplace(*handle, time);
                  // For card dates the earliest wins, the opposite of the message times above: a
                  // handle on two cards dates from the first of them.
                  if (!added) slot->second = std::min(slot->second, time);
              });
    }
    ASSERT_FALSE(created.empty());
    std::int64_t newestCard = 0;
    for (const auto& [handle, time] : created) {
        EXPECT_EQ(read.totals.at(handle).createdAt, time) << handle;
        newestCard = std::max(newestCard, time.micros);
    }
    // Counts distinct handles and not cards, so one card with a phone number and an e-mail address
    // adds two.
    EXPECT_EQ(read.counts.handlesWithCreatedDate, static_cast<std::int64_t>(created.size()));
    EXPECT_EQ(read.nextMarks.contactCreatedMicros, newestCard);

    // Every group thread: members known to Messages, sorted, and the newest message time.
    for (const MacGroupThread& thread : read.threads) {
        // A group in which no member is known would not be reported at all, so an empty member
        // list is an error here.
        EXPECT_FALSE(thread.members.empty());
        EXPECT_TRUE(std::is_sorted(thread.members.begin(), thread.members.end()));
        for (const std::string& member : thread.members)
            EXPECT_GE(read.totals.at(member).groupChats, 1) << member;
        EXPECT_TRUE(thread.lastAt);
        // Only an upper bound: no thread can hold more recent messages than the sample has
        // messages in total.
        EXPECT_LE(thread.msgs90d, summary.messages);
    }
}

TEST_F(ReaderGenerated, ReadSinceAMarkNamesWhatChanged) {
    ScratchDir work;
    ScratchDir copyDir;
    // A private copy of the sample, since this test writes to it.
    fs::copy(summary_->root, copyDir / "root", fs::copy_options::recursive);
    fs::path root = copyDir / "root";
    MacReader::Options full{now(), std::nullopt, false};
    MacRead first = MacReader::read(MacSources::locate(root), work / "1", &keyingForm, full);
    // The mark is built from the marks of the first read, field by field in the order message,
    // call, chat, card. All are plain integers, so a swapped pair would compile and silently
    // compare the wrong tables.
    HighWater mark{HandleKey::fingerprint("salt"), now(),
                   first.nextMarks.messageRowID,   first.nextMarks.callPK,
                   first.nextMarks.chatRowID,      first.nextMarks.contactCreatedMicros};

    // Reading again with its own marks must find nothing: `changed` is then present but empty,
    // which differs from the absent value a full read gives.
    MacRead unchanged =
        MacReader::read(MacSources::locate(root), work / "2", &keyingForm, {now(), mark, false});
    EXPECT_EQ(unchanged.changed, HandleSet{});
    EXPECT_EQ(unchanged.nextMarks, first.nextMarks);

    SampleAppend added = appendMessages(root, 6, 99);
    addCall(root, SampleCall{"+447700900123", 0, true});
    // The card is dated ten seconds before the sample's present. It has to be newer than the card
    // mark of the first read, or its number would not be reported as changed.
    addCard(root / SampleSourcePaths::addressBookFolder / SampleSourcePaths::addressBookName,
            SampleCard{"New", "Person", {"(415) 555-0199"}, {}, summary_->nowAppleSeconds - 10.0});
    MacRead second = MacReader::read(MacSources::locate(root), work / "3", &keyingForm, {now(), mark, false});

    // Keying keeps the last ten digits of these numbers: +447700900123 becomes 7700900123 and
    // (415) 555-0199 becomes 4155550199.
    HandleSet expected{"7700900123", "4155550199"};
    for (const auto& [plain, tally] : added.handles) expected.insert(*HandleKey::normalize(plain));
    EXPECT_EQ(second.changed, expected);
    // One more than the first read, not one in all: a mark narrows `changed`, while the counts
    // still cover the whole database.
    EXPECT_EQ(second.counts.calls, first.counts.calls + 1);
    EXPECT_EQ(second.nextMarks.callPK, first.nextMarks.callPK + 1);
    EXPECT_GE(second.nextMarks.messageRowID, first.nextMarks.messageRowID);
    EXPECT_GT(second.nextMarks.contactCreatedMicros, first.nextMarks.contactCreatedMicros);
}

// Any column outside the policy, in any table of the sample, is refused; and none of the
// values the forbidden columns hold reaches a result.
TEST_F(ReaderGenerated, NothingOutsideThePolicyIsRead) {
    const SampleSourceSummary& summary = *summary_;
    std::vector<fs::path> files{summary.messagesFile, summary.callsFile};
    for (const fs::path& book : bookFiles(summary)) files.push_back(book);

    ScratchDir work;
    std::set<std::string> forbiddenValues;
    int refused = 0;
    // Each file is copied into a folder named after its index, so books that share a file name
    // cannot overwrite each other's copy.
    for (std::size_t i = 0; i < files.size(); ++i) {
        ReadOnlyDatabase copy = ReadOnlyDatabase::snapshot(files[i], work / std::to_string(i), std::nullopt,
                                                           ReadOnlyDatabase::Policy::metadata);
        std::vector<std::pair<std::string, std::string>> columns;
        // The column list comes from the tests' own view and from the file itself, so a column
        // added to the sample is covered without a change here. It is collected first and the
        // columns are tried one by one afterwards.
        query(files[i],
              "select m.name, p.name from sqlite_schema m join pragma_table_info(m.name) p where m.type = "
              "'table'",
              [&](sqlite3_stmt* row) { columns.emplace_back(text(row, 0), text(row, 1)); });
        for (const auto& [table, column] : columns) {
            // The quotes let tables and columns be named like SQL keywords.
            std::string sql = "select \"" + column + "\" from \"" + table + "\"";
            if (MetadataPolicy::isAllowed(table, column)) {
                EXPECT_NO_THROW(copy.each(sql, [](const ReadOnlyDatabase::Row&) {})) << sql;
                continue;
            }
            try {
                // The refusal has to come before the first row. If each() returns normally the
                // next line fails the test, so a forbidden column is caught even when its table is
                // empty.
                copy.each(sql,
                          [](const ReadOnlyDatabase::Row&) { FAIL() << "a forbidden column gave a row"; });
                ADD_FAILURE() << "read " << table << "." << column;
            } catch (const MacSignalsError& error) {
                EXPECT_EQ(error.kind(), MacSignalsError::Kind::forbiddenRead) << sql;
                std::string what = error.what();
                EXPECT_TRUE(what.starts_with("forbidden read: ")) << what;
                ++refused;
            }
            // Remember the content of the columns that hold text or names.
            std::string lower = column;
            // Column names come in mixed case, such as attributedBody, and are lowered before they
            // are looked up. The cast to unsigned char is needed because tolower is undefined for
            // negative values.
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            if (MetadataPolicy::forbiddenWords().contains(lower) || lower == "zname" || lower == "znote") {
                // Only text that is not empty is remembered. An empty string would match any empty
                // result, and numbers and blobs cannot be compared with the texts gathered below.
                query(files[i], sql, [&](sqlite3_stmt* row) {
                    if (sqlite3_column_type(row, 0) == SQLITE_TEXT && sqlite3_column_bytes(row, 0) > 0)
                        forbiddenValues.insert(text(row, 0));
                });
            }
        }
    }
    // Floors that keep the test honest: if the sample lost its content columns, the loop would
    // refuse little, remember little, and the last check would pass for no reason.
    EXPECT_GT(refused, 50);
    EXPECT_GT(forbiddenValues.size(), 20u);

    try {
        ReadOnlyDatabase copy = ReadOnlyDatabase::snapshot(summary.messagesFile, work / "text", std::nullopt,
                                                           ReadOnlyDatabase::Policy::metadata);
        // One forbidden column is enough to refuse a whole statement. The error names that column
        // and repeats the SQL, and the exact text is checked.
        copy.each("select ROWID, text from message", [](const ReadOnlyDatabase::Row&) {});
        ADD_FAILURE() << "message text was read";
    } catch (const MacSignalsError& error) {
        EXPECT_EQ(std::string(error.what()), "forbidden read: text in: select ROWID, text from message");
    }

    // Bench is on here so that the books' record lists are filled in and their handles are
    // searched too.
    MacRead read = readSample(work / "read", std::nullopt, true);
    std::vector<std::string> texts;
    for (const auto& [handle, totals] : read.totals) texts.push_back(handle);
    for (const auto& [handle, id] : read.phoneIDs) texts.push_back(id);
    for (const MacGroupThread& thread : read.threads) texts.push_back(thread.guid);
    for (const BenchBook& book : read.books)
        for (const auto& record : book.records)
            texts.insert(texts.end(), record.handles.begin(), record.handles.end());
    for (const std::string& value : texts) EXPECT_FALSE(forbiddenValues.contains(value)) << value;
}

TEST(ReaderGeneratedSmall, UnsavedNumbersAreCappedAndOrdered) {
    ScratchDir dir;
    SampleSourceOptions options = SampleSourceOptions::small(3);
    options.people = 500;  // more people than cards: well over 50 unsaved numbers
    SampleSourceSummary summary = generateSampleSource(dir / "small", options);
    MacRead read = MacReader::read(
        MacSources::locate(summary.root), dir / "work", &keyingForm,
        {Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds)), std::nullopt, false});
    // The cap of 100000 is far above the 500 people of the sample, so `all` is the complete pile,
    // against which the capped one is measured.
    std::vector<MacUnsaved> all = *UnsavedReader::pile(read, 100000);
    std::vector<MacUnsaved> top = *UnsavedReader::pile(read, 50);
    ASSERT_GT(all.size(), 50u);
    ASSERT_EQ(top.size(), 50u);
    // The cap must take the head of the same order, not some other choice of 50.
    EXPECT_EQ(top, std::vector<MacUnsaved>(all.begin(), all.begin() + 50));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const MacUnsaved& entry = all[i];
        EXPECT_TRUE(HeadStartBundle::Unsaved::isNumber(entry.number)) << entry.number;
        EXPECT_FALSE(read.cardHandles->contains(entry.handle)) << entry.handle;
        EXPECT_EQ(HandleKey::normalize(entry.number), entry.handle);
        // Calls alone do not put a number on the pile: it needs a message or a shared group
        // thread.
        EXPECT_TRUE(entry.msgs > 0 || !entry.threadGUIDs.empty());
        // Sorted by messages, then by messages in the last 90 days, both falling. Counts of 12/3,
        // 12/1, 9/8 are in order; 12/1 before 12/3 is not. Full ties may stand either way.
        if (i > 0) {
            const MacUnsaved& prior = all[i - 1];
            EXPECT_TRUE(prior.msgs > entry.msgs ||
                        (prior.msgs == entry.msgs && prior.msgs90d >= entry.msgs90d))
                << i;
        }
    }
    // Exactly the numbers known to Messages, on no card, that had messages or a group chat.
    std::set<std::string> onCards = cardHandlesOf(summary);
    std::set<std::string> expected;
    for (const auto& [plain, tally] : summary.handles) {
        if (tally.messages == 0 && tally.groupChats == 0) continue;
        std::optional<std::string> handle = HandleKey::normalize(plain);
        // The phoneIDs check must come before the at() below, which throws for an unknown handle.
        // Handles without a phone ID drop out here.
        if (!handle || !read.phoneIDs.contains(*handle) || onCards.contains(*handle)) continue;
        if (!HeadStartBundle::Unsaved::isNumber(UnsavedReader::numberForm(read.phoneIDs.at(*handle))))
            continue;
        expected.insert(*handle);
    }
    // Compared as sets, since the order has been checked above.
    std::set<std::string> picked;
    for (const MacUnsaved& entry : all) picked.insert(entry.handle);
    EXPECT_EQ(picked, expected);
}

}  // namespace reader_generated_test
}  // namespace plimsy
