// The read cache's rules over small hand-made databases whose every row is known: window
// edges, when the Messages reader starts over, what a failed read leaves behind, and the
// address books it copies again.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

#include "signals/cache/mac_read_cache.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/unsaved_reader.h"
#include "signals/tests/read_cache_support.h"
#include "signals/tests/reader_fixtures.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace read_cache_rules_test {

namespace fs = std::filesystem;
using testing::expectSameRead;
using testing::FixtureDb;
using testing::keyingForm;
using testing::ScratchDir;

constexpr double kDay = 86'400;
constexpr double kNowSeconds = 750'000'000;  // the 90-day window starts at 742,224,000
const Date kNow = Date::sinceReferenceDate(kNowSeconds);
const std::string kWindowStart = "742224000";

void writeDb(const fs::path& file, const char* schema, const std::string& rows) {
    FixtureDb db(file);
    db.exec("pragma synchronous = off");
    db.exec(schema);
    if (!rows.empty()) db.exec(rows);
}

void execOn(const fs::path& file, const std::string& sql) {
    FixtureDb(file).exec("pragma synchronous = off").exec(sql);
}

// A source root of hand-made files: Messages, call history and two address books that share
// their file name, as books in place under the AddressBook folder do.
class ReadCacheRules : public ::testing::Test {
protected:
    void SetUp() override {
        writeDb(messages(), testing::kMessagesSchema, R"(
insert into handle (ROWID, id) values (1, '5551230001'), (2, '+15551230001'), (3, 'Ann@Example.com'),
  (4, '+15551230002'), (5, '+15551230003');
insert into message (ROWID, text, handle_id, date, is_from_me) values
  (1, 'secret', 1, )" + kWindowStart + R"(, 0),
  (2, 'secret', 4, )" + kWindowStart + R"(000000000 - 1000, 0),
  (3, 'secret', 3, 0, 0),
  (4, 'secret', 5, 745000000000000000, 1),
  (5, 'secret', 2, 746000000, 1);
insert into chat (ROWID, guid, style, display_name) values (1, 'g1', 43, '   '), (2, '', 43, 'No guid'),
  (3, 'g3', 43, 'Nobody'), (4, 'g4', 43, ' Trip ');
insert into chat_handle_join values (1, 1), (1, 3), (2, 4), (4, 5), (4, 2);
insert into chat_message_join (chat_id, message_id) values (1, 1), (1, 4), (4, 5);
)");
        writeDb(calls(), testing::kCallsSchema, R"(
insert into ZCALLRECORD (Z_PK, ZADDRESS, ZDATE, ZORIGINATED) values
  (1, '+15551230001', 744000000, 1), (2, '+15551230002', null, 0), (3, 'no digits', 744000000, 0),
  (4, '555-123-0004', 748000000.25, 0);
)");
        writeDb(book(0), testing::kAddressBookSchema, R"(
insert into ZABCDRECORD (Z_PK, ZCREATIONDATE, ZFIRSTNAME) values (1, 700000000, 'secret'), (2, null, 'secret');
insert into ZABCDPHONENUMBER (ZOWNER, ZFULLNUMBER) values (1, '(555) 123-0001'), (2, '555 123 0004');
insert into ZABCDEMAILADDRESS (ZOWNER, ZADDRESS) values (1, 'ann@example.com');
)");
        writeDb(book(1), testing::kAddressBookSchema, R"(
insert into ZABCDRECORD (Z_PK, ZCREATIONDATE) values (7, 710000000);
insert into ZABCDPHONENUMBER (ZOWNER, ZFULLNUMBER) values (7, '+1 555 123 0009');
)");
    }

    fs::path messages() const { return root_ / "chat.db"; }
    fs::path calls() const { return root_ / "CallHistory.storedata"; }
    fs::path book(int i) const {
        fs::path folder = root_ / "Application Support" / "AddressBook";
        if (i > 0) folder = folder / "Sources" / ("S" + std::to_string(i));
        return folder / "AddressBook-v22.abcddb";
    }
    MacSources sources() const { return {messages(), calls(), {{book(0), "aaaaaa"}, {book(1), "bbbbbb"}}}; }

    MacRead cachedRead(const MacReader::Options& options, const fs::path& work) {
        return cache_.read(sources(), work, &keyingForm, options);
    }
    MacRead cachedRead(const MacReader::Options& options) {
        ScratchDir work;
        return cachedRead(options, work.path());
    }
    MacRead uncachedRead(const MacReader::Options& options) {
        ScratchDir work;
        return MacReader::read(sources(), work.path(), &keyingForm, options);
    }
    // The cached read, checked against the uncached one.
    MacRead checkedRead(const MacReader::Options& options, const std::string& step) {
        MacRead cached = cachedRead(options);
        expectSameRead(cached, uncachedRead(options), step);
        return cached;
    }

    ScratchDir dir_;
    fs::path root_ = dir_.path() / "Library";
    MacReadCache cache_;
};

TEST_F(ReadCacheRules, ReadsEveryShapeAsTheUncachedReader) {
    // The cache never gathers the rank check's lists, bench option or not.
    MacRead read = cachedRead({kNow, std::nullopt, true});
    expectSameRead(read, uncachedRead({kNow, std::nullopt, false}), "bench on");
    const HandleTotals& atEdge = read.totals.at("5551230001");
    EXPECT_EQ(atEdge.msgs, 2);
    EXPECT_EQ(atEdge.msgs90d, 2);                        // one exactly 90 days old, one newer
    EXPECT_EQ(read.totals.at("5551230002").msgs90d, 0);  // a microsecond older
    EXPECT_EQ(read.phoneIDs.at("5551230001"), "+15551230001");
    EXPECT_FALSE(read.phoneIDs.contains("ann@example.com"));
    EXPECT_FALSE(read.changed.has_value());
    EXPECT_TRUE(read.books.empty());
    EXPECT_TRUE(read.benchMessages.empty());

    // Chats: no guid is not listed, no members is left out, a blank name is no name.
    ASSERT_EQ(read.threads.size(), 2u);
    EXPECT_EQ(read.threads[0].guid, "g1");
    EXPECT_FALSE(read.threads[0].name.has_value());
    EXPECT_EQ(read.threads[1].name, "Trip");
    EXPECT_EQ(read.threads[1].members, (std::vector<std::string>{"5551230001", "5551230003"}));

    MacReadCache::Locked locked = cache_.lock();
    EXPECT_EQ(locked.chat()->lastRow, 5);  // the undated row moves the mark too
    EXPECT_EQ(locked.stats().messageRowsRead, 5);
    EXPECT_EQ(locked.calls()->lastPK, 4);  // undated and unusable rows move it too
    EXPECT_EQ(locked.calls()->count, 2);
}

TEST_F(ReadCacheRules, ChangedHandlesAndMarks) {
    MacRead first = checkedRead({kNow, std::nullopt, false}, "first");
    EXPECT_EQ(first.nextMarks, (MacRead::Marks{5, 4, 4, 710'000'000'000'000}));

    // Marks above every value: nothing changed, and the marks stay where they were.
    HighWater high{"f00dfeed", kNow, 50, 40, 30, 800'000'000'000'000};
    MacRead read = checkedRead({kNow, high, false}, "marks above");
    EXPECT_EQ(read.nextMarks, (MacRead::Marks{50, 40, 30, 800'000'000'000'000}));
    EXPECT_TRUE(read.changed->empty());

    // Sent ten days ago: the message that is now 95 days old left the window since then; a
    // message 120 days old had left it before.
    execOn(messages(), "insert into message (ROWID, handle_id, date) values (6, 5, " +
                           std::to_string(static_cast<long long>(kNowSeconds - 95 * kDay)) + "), (7, 3, " +
                           std::to_string(static_cast<long long>(kNowSeconds - 120 * kDay)) + ")");
    HighWater sent{"f00dfeed", kNow.adding(-10 * kDay), 7, 4, 4, 710'000'000'000'000};
    read = checkedRead({kNow, sent, false}, "aged out");
    EXPECT_TRUE(read.changed->contains("5551230003"));
    EXPECT_FALSE(read.changed->contains("ann@example.com"));
}

TEST_F(ReadCacheRules, MessagesAreReadWholeWhenChangedAndNotAtAllWhenNot) {
    struct Step {
        const char* name;
        double secondsAfterFullRead;
        std::int64_t rowID;  // a message to add first; 0 adds none
        bool full;
    };
    const Step steps[] = {
        {"first read", 0, 0, true},
        {"unchanged, however old", 3 * kDay, 0, false},
        {"changed a second later", 1, 10, true},
        {"changed a day after", kDay, 11, true},
        {"rewound", 0, -1, true},
    };
    Date fullReadAt = kNow;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.rowID > 0) {
            execOn(messages(), "insert into message (ROWID, handle_id, date) values (" +
                                   std::to_string(step.rowID) + ", 3, 749000000)");
        } else if (step.rowID < 0) {
            execOn(messages(), "delete from message where ROWID > 4");
        }
        std::int64_t fullBefore = cache_.stats().fullMessageReads;
        Date now = fullReadAt.adding(step.secondsAfterFullRead);
        checkedRead({now, std::nullopt, false}, step.name);
        EXPECT_EQ(cache_.stats().fullMessageReads - fullBefore, step.full ? 1 : 0);
        if (step.full) fullReadAt = now;
    }
}

TEST_F(ReadCacheRules, MessagesFromAnEmptyTableAndWithoutALocation) {
    execOn(messages(), "delete from message; delete from chat_message_join");
    checkedRead({kNow, std::nullopt, false}, "empty");
    EXPECT_EQ(cache_.lock().chat()->lastRow, 0);

    execOn(messages(), "insert into message (ROWID, handle_id, date) values (3, 1, 749000000), (4, 3, 0)");
    checkedRead({kNow, std::nullopt, false}, "rows after an empty read");
    EXPECT_EQ(cache_.stats().fullMessageReads, 2);

    // Two messages at the same time: the one of the lower ROWID comes first.
    execOn(messages(), "insert into message (ROWID, handle_id, date) values (5, 5, 749000000)");
    checkedRead({kNow, std::nullopt, false}, "same time");
    {
        MacReadCache::Locked locked = cache_.lock();
        const MacReadCache::ChatState& chat = *locked.chat();
        ASSERT_EQ(chat.times.size(), 2u);
        EXPECT_EQ(chat.keys[static_cast<std::size_t>(chat.times.owner[0])], "5551230001");
        EXPECT_EQ(chat.keys[static_cast<std::size_t>(chat.times.owner[1])], "5551230003");
    }

    MacSources withoutMessages = sources();
    withoutMessages.messages.reset();
    ScratchDir work;
    MacRead read = cache_.read(withoutMessages, work.path(), &keyingForm, {kNow, std::nullopt, false});
    EXPECT_FALSE(read.sources.messages);
    EXPECT_TRUE(read.sources.calls);
    EXPECT_TRUE(read.sources.contacts);
    EXPECT_FALSE(cache_.lock().chat().has_value());
    checkedRead({kNow, std::nullopt, false}, "messages again");
    EXPECT_EQ(cache_.stats().fullMessageReads, 4);
}

TEST(ReadCacheTimeIndex, KeepsTimesInOrderAndArrivalOrderForEqualTimes) {
    MacReadCache::TimeIndex<std::uint32_t> index;
    for (auto [time, owner] : std::vector<std::pair<int, std::uint32_t>>{{5, 0}, {3, 1}, {5, 2}, {1, 3}})
        index.append(time, owner);
    index.sort();
    EXPECT_EQ(index.micros, (std::vector<std::int64_t>{1, 3, 5, 5}));
    EXPECT_EQ(index.owner, (std::vector<std::uint32_t>{3, 1, 0, 2}));
    index.insert(5, 4);
    index.insert(2, 5);
    index.insert(9, 6);
    EXPECT_EQ(index.micros, (std::vector<std::int64_t>{1, 2, 3, 5, 5, 5, 9}));
    EXPECT_EQ(index.owner, (std::vector<std::uint32_t>{3, 5, 1, 0, 2, 4, 6}));
    EXPECT_EQ(index.firstAtOrAfter(5), 3u);
    EXPECT_EQ(index.firstAtOrAfter(6), 6u);
    EXPECT_EQ(index.firstAtOrAfter(10), 7u);
}

// The index of a full read is kept for the whole run: it holds no room beyond its entries, and
// the few entries a later read inserts do not double it.
TEST(ReadCacheTimeIndex, KeepsLittleRoomBeyondItsEntries) {
    for (const bool inOrder : {true, false}) {
        SCOPED_TRACE(inOrder ? "read in time order" : "read out of order");
        MacReadCache::TimeIndex<std::int64_t> index;
        for (std::int64_t i = 0; i < 10'000; ++i) index.append(inOrder ? i : 10'000 - i, i);
        index.sort();
        EXPECT_EQ(index.micros.capacity(), index.size());
        EXPECT_EQ(index.owner.capacity(), index.size());
        for (std::int64_t i = 0; i < 100; ++i) index.insert(5'000 + i, i);
        EXPECT_LT(index.micros.capacity(), index.size() + index.size() / 8);
        EXPECT_LT(index.owner.capacity(), index.size() + index.size() / 8);
        EXPECT_TRUE(std::is_sorted(index.micros.begin(), index.micros.end()));
    }
}

TEST_F(ReadCacheRules, AFailedReadKeepsTheOldStateOfThatSource) {
    checkedRead({kNow, std::nullopt, false}, "first");
    const MacReadCache::ChatState before = *cache_.lock().chat();

    // New rows, then a table that a later statement needs goes missing: the read fails after
    // the message rows were read, and the kept state must not hold half of it.
    execOn(messages(),
           "insert into message (ROWID, handle_id, date) values (9, 4, 749000000);"
           "alter table chat rename to chat_gone");
    execOn(calls(), "insert into ZCALLRECORD (Z_PK, ZADDRESS, ZDATE) values (5, '+15551230002', 749000000)");
    ScratchDir work;
    EXPECT_THROW(cachedRead({kNow, std::nullopt, false}, work.path()), MacSignalsError);
    {
        MacReadCache::Locked locked = cache_.lock();
        const MacReadCache::ChatState& chat = *locked.chat();
        EXPECT_EQ(chat.lastRow, before.lastRow);
        EXPECT_EQ(chat.count, before.count);
        EXPECT_EQ(chat.times, before.times);
        EXPECT_EQ(chat.msg, before.msg);
        EXPECT_EQ(chat.stamp, before.stamp);
        EXPECT_EQ(locked.calls()->count, 3);  // read before the failure: its new state stays
        EXPECT_EQ(locked.stats().reads, 2);
    }

    execOn(messages(), "alter table chat_gone rename to chat");
    checkedRead({kNow, std::nullopt, false}, "recovered");
    EXPECT_EQ(cache_.stats().fullMessageReads, 3);  // the first, the failed and this one, each whole

    // A failing call history stops the read before Messages is read.
    execOn(calls(), "alter table ZCALLRECORD rename to ZGONE");
    execOn(messages(), "insert into message (ROWID, handle_id, date) values (10, 4, 749000001)");
    std::int64_t lastRow = cache_.lock().chat()->lastRow;
    EXPECT_THROW(cachedRead({kNow, std::nullopt, false}), MacSignalsError);
    {
        MacReadCache::Locked locked = cache_.lock();
        EXPECT_EQ(locked.calls()->count, 3);
        EXPECT_EQ(locked.chat()->lastRow, lastRow);
    }
}

TEST_F(ReadCacheRules, AddressBooksAreCopiedOnlyWhenChangedAndRetriedAfterAFailure) {
    ScratchDir work;
    cachedRead({kNow, std::nullopt, false}, work.path());
    EXPECT_TRUE(fs::exists(work / "ab0" / "AddressBook-v22.abcddb"));
    EXPECT_TRUE(fs::exists(work / "ab1" / "AddressBook-v22.abcddb"));
    MacReadCache::Stats first = cache_.stats();
    EXPECT_EQ(first.snapshots, 4);
    std::int64_t bytes = 0;
    for (const fs::path& file : {messages(), calls(), book(0), book(1)})
        bytes += static_cast<std::int64_t>(fs::file_size(file));
    EXPECT_EQ(first.bytesSnapshotted, bytes);

    execOn(book(1), "insert into ZABCDRECORD (Z_PK, ZCREATIONDATE) values (8, 720000000)");
    checkedRead({kNow, std::nullopt, false}, "one book changed");
    EXPECT_EQ(cache_.stats().snapshots, first.snapshots + 1);

    // A book whose card table cannot be read is not readable, keeps no stamp, and is copied
    // again at every read until it can be read.
    execOn(book(0), "alter table ZABCDRECORD rename to ZGONE");
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::int64_t snapshots = cache_.stats().snapshots;
        MacRead read = checkedRead({kNow, std::nullopt, false}, "failing book");
        EXPECT_EQ(cache_.stats().snapshots, snapshots + 1);
        EXPECT_EQ(read.counts.cards, 2);
        MacReadCache::Locked locked = cache_.lock();
        EXPECT_FALSE(locked.books().at(book(0)).readable);
        EXPECT_FALSE(locked.books().at(book(0)).stamp.has_value());
    }
    execOn(book(0), "alter table ZGONE rename to ZABCDRECORD");
    checkedRead({kNow, std::nullopt, false}, "book recovered");

    // Only unreadable books: no contacts at all.
    execOn(book(0), "drop table ZABCDRECORD");
    execOn(book(1), "drop table ZABCDRECORD");
    MacRead read = checkedRead({kNow, std::nullopt, false}, "no readable book");
    EXPECT_FALSE(read.sources.contacts);
    EXPECT_FALSE(read.cardHandles.has_value());
    EXPECT_EQ(read.counts.cards, 0);
}

// A number saved only in a book that could not be read in full must not leave as unsaved: both
// readers then send no unsaved numbers at all, and the cache tries the book again next time.
TEST_F(ReadCacheRules, APartlyReadBookSendsNoUnsavedNumbers) {
    // The second book's one card holds +1 555 123 0009; that number now also texts the user.
    execOn(messages(),
           "insert into handle (ROWID, id) values (6, '+15551230009');"
           "insert into message (ROWID, text, handle_id, date) values (6, 'secret', 6, 745000000000000000)");
    auto unsavedHandles = [](const MacRead& read) {
        std::optional<std::vector<std::string>> handles;
        if (auto pile = UnsavedReader::pile(read, 50)) {
            handles.emplace();
            for (const MacUnsaved& entry : *pile) handles->push_back(entry.handle);
        }
        return handles;
    };
    const std::vector<std::string> whole{"5551230003", "5551230002"};
    EXPECT_EQ(unsavedHandles(checkedRead({kNow, std::nullopt, false}, "whole")), whole);

    struct Fault {
        const char* what;
        std::string breakIt;
        std::string mendIt;
    };
    const std::vector<Fault> faults{
        {"phone table", "alter table ZABCDPHONENUMBER rename to ZGONE",
         "alter table ZGONE rename to ZABCDPHONENUMBER"},
        {"e-mail table", "alter table ZABCDEMAILADDRESS rename to ZGONE",
         "alter table ZGONE rename to ZABCDEMAILADDRESS"},
        {"card table", "alter table ZABCDRECORD rename to ZGONE", "alter table ZGONE rename to ZABCDRECORD"},
        {"whole file", "", ""},
    };
    const fs::path aside = root_ / "aside.abcddb";
    for (const Fault& fault : faults) {
        if (fault.breakIt.empty())
            fs::rename(book(1), aside);
        else
            execOn(book(1), fault.breakIt);
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::int64_t snapshots = cache_.stats().snapshots;
            MacRead read = checkedRead({kNow, std::nullopt, false}, fault.what);
            EXPECT_TRUE(read.cardsPartial) << fault.what;
            EXPECT_EQ(unsavedHandles(read), std::nullopt) << fault.what;
            if (!fault.breakIt.empty()) {
                EXPECT_EQ(cache_.stats().snapshots, snapshots + 1) << fault.what;  // copied again
            }
            MacReadCache::Locked locked = cache_.lock();
            EXPECT_FALSE(locked.books().at(book(1)).stamp.has_value()) << fault.what;
        }
        if (fault.mendIt.empty())
            fs::rename(aside, book(1));
        else
            execOn(book(1), fault.mendIt);
        MacRead mended = checkedRead({kNow, std::nullopt, false}, fault.what);
        EXPECT_FALSE(mended.cardsPartial) << fault.what;
        EXPECT_EQ(unsavedHandles(mended), whole) << fault.what;
    }
}

TEST_F(ReadCacheRules, ResetForgetsTheStatesButKeepsTheCounters) {
    checkedRead({kNow, std::nullopt, false}, "first");
    checkedRead({kNow, std::nullopt, false}, "unchanged");
    MacReadCache::Stats before = cache_.stats();
    EXPECT_EQ(before.reads, 2);
    EXPECT_EQ(before.snapshots, 4);

    cache_.reset();
    EXPECT_EQ(cache_.stats(), before);
    checkedRead({kNow, std::nullopt, false}, "after reset");
    MacReadCache::Stats after = cache_.stats();
    EXPECT_EQ(after.snapshots, 8);
    EXPECT_EQ(after.fullMessageReads, 2);
}

}  // namespace read_cache_rules_test
}  // namespace plimsy
