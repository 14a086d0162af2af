// The uncached local reader over a small hand-made source root whose every row is known.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "people/handles/handle_key.h"
#include "signals/reading/group_threads.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/message_pass.h"
#include "signals/tests/reader_fixtures.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace reader_local_test {

namespace fs = std::filesystem;
using testing::FixtureDb;
using testing::ScratchDir;
using Row = ReadOnlyDatabase::Row;

// Microseconds in a second. Card marks are kept in microseconds, so a card dated 650000000 gives
// 650000000000000, which needs 64 bits.
constexpr std::int64_t kSecond = 1'000'000;
// 90 days are 90 * 86,400 = 7,776,000 seconds, and 750,000,000 - 7,776,000 = 742,224,000. The
// dates in the fixtures are chosen around this value, so moving kNow changes the expected 90-day
// counts.
const Date kNow = Date::sinceReferenceDate(750'000'000);  // the 90-day window starts at 742,224,000

// Shortens the expected values. The optional is opened unchecked, so pass only times that
// AppleTime can hold.
AppleTime at(double seconds) {
    return *AppleTime::fromSeconds(seconds);
}

// The same wrapper as in the generated-sample test. Each stands in its own namespace, which keeps
// the two definitions apart if both files go into one test program.
std::optional<std::string> keyingForm(std::string_view raw) {
    return HandleKey::normalize(raw);
}

// Messages, call history and three prepared address books (the last one is not a database).
void writeRoot(const fs::path& root) {
    {
        // Each database is written in a block of its own, so that its connection is closed before
        // a reader copies the file.
        FixtureDb db(root / "chat.db");
        db.exec(testing::kMessagesSchema);
        // Handles 1 and 2 share the key 5551230001, handles 4 and 5 share 5551230003, and 6 has no
        // key. Messages 1 and 2 give the same moment in seconds and in nanoseconds; 3 names a
        // handle that does not exist, 4 and 5 have no usable date, and 10 has handle 0. Style 43
        // marks a group and 45 does not. Chat 3 has an empty guid and chat 4 only an unknown
        // member, so neither becomes a thread.
        db.exec(R"(
insert into handle (ROWID, id) values (1, '(555) 123-0001'), (2, '+15551230001'), (3, 'Bob@Example.com'),
  (4, '5551230003'), (5, '555-123-0003'), (6, 'no digits'), (7, '+15551230009'), (8, '+15551230010');
insert into message (ROWID, guid, text, subject, handle_id, date, is_from_me) values
  (1, 'm1', 'secret words one', 'secret subject', 1, 700000000, 1),
  (2, 'm2', 'secret words two', null, 2, 700000000000000000, 0),
  (3, 'm3', 'secret words three', null, 99, 745000000000000000, 0),
  (4, 'm4', 'secret zero date', null, 3, 0, 0),
  (5, 'm5', 'secret null date', null, 3, null, 0),
  (6, 'm6', 'secret float date', null, 3, 745000000.5, 1),
  (7, 'm7', 'secret unsaved', null, 7, 746000000000000000, 0),
  (8, 'm8', 'secret unsaved reply', null, 7, 747000000000000000, 1),
  (9, 'm9', 'secret saved', null, 4, 748000000000000000, 0),
  (10, 'm10', 'secret system', null, 0, 749000000000000000, 0);
insert into chat (ROWID, guid, style, display_name, chat_identifier) values
  (1, 'chat-g1', 43, '  Trip  ', 'secret-chat-id'), (2, 'one-to-one', 45, null, 'x'),
  (3, '', 43, 'No guid', 'y'), (4, 'chat-g4', 43, 'Strangers', 'z');
insert into chat_handle_join values (1, 1), (1, 3), (1, 8), (2, 1), (3, 4), (4, 99);
insert into chat_message_join (chat_id, message_id) values (1, 1), (1, 6), (1, 3), (2, 2);
)");
    }
    {
        FixtureDb db(root / "CallHistory.storedata");
        db.exec(testing::kCallsSchema);
        // Only rows 1 and 5 count as calls. Row 2 has no keying form, row 3 no address and row 4
        // no date. Row 5 stores its address as a blob, which must be read like text.
        db.exec(R"(
insert into ZCALLRECORD (Z_PK, ZADDRESS, ZDATE, ZORIGINATED, ZNAME) values
  (1, '+1 555 123 0001', 740000000.5, 1, 'secret caller'),
  (2, 'garbage', 741000000, 0, null),
  (3, null, 741000000, 0, null),
  (4, '5551230002', null, 0, null),
  (5, cast('+15551230009' as blob), 749000000, 0, null);
)");
    }
    {
        FixtureDb db(root / "ab_a1_AddressBook-v22.abcddb");
        db.exec(testing::kAddressBookSchema);
        db.exec(R"(
insert into ZABCDRECORD (Z_PK, ZCREATIONDATE, ZFIRSTNAME, ZLASTNAME, ZNOTE, ZORGANIZATION) values
  (1, 600000000, 'Secretann', 'Secretlee', 'secret note', 'Secret Org'), (2, 610000000, 'Secretbob', null, null, null),
  (3, 620000000, 'Secretnobody', null, null, null), (4, null, 'Secretsam', null, null, null);
insert into ZABCDPHONENUMBER (ZOWNER, ZFULLNUMBER, ZLABEL) values
  (1, '+1 (555) 123-0001 ext. 12', 'secret label'), (4, '555.123.0003', null), (77, '+15551239999', null);
insert into ZABCDEMAILADDRESS (ZOWNER, ZADDRESS) values (2, ' BOB@example.com');
)");
    }
    {
        // The second book reuses card key 1, since keys are unique only within one book. Its card
        // repeats the address from the first book with a later date.
        FixtureDb db(root / "ab_b2_AddressBook-v22.abcddb");
        db.exec(testing::kAddressBookSchema);
        db.exec(
            "insert into ZABCDRECORD (Z_PK, ZCREATIONDATE, ZFIRSTNAME) values (1, 650000000, 'Secretbob');"
            "insert into ZABCDEMAILADDRESS (ZOWNER, ZADDRESS) values (1, 'bob@example.com');");
    }
    // 8192 letters do not make an SQLite file: this book is there to be skipped without ending the
    // read.
    testing::writeText(root / "ab_c3_AddressBook-v22.abcddb", std::string(8192, 'j'));
}

MacRead readRoot(const fs::path& root, const fs::path& work, MacReader::Options options) {
    return MacReader::read(MacSources::locate(root), work, &keyingForm, options);
}

TEST(ReaderLocal, FullRead) {
    ScratchDir dir;
    writeRoot(dir / "root");
    MacRead read = readRoot(dir / "root", dir / "work", {kNow, std::nullopt, false});

    // No mark was given, so there is nothing to compare with, and the set is absent, not empty.
    EXPECT_EQ(read.changed, std::nullopt);
    EXPECT_EQ(read.sources, (MacRead::Sources{true, true, true}));

    // The call at 740000000.5 is newer than both messages, so lastAt and lastMsgAt differ. The
    // messages at 700000000 lie before the window start, and msgs90d stays 0. The chat with style
    // 45 adds nothing to groupChats.
    HandleTotals ann;
    ann.calls = 1;
    ann.callsOut = 1;
    ann.msgs = 2;  // seconds and nanoseconds give the same time
    ann.msgsMe = 1;
    ann.groupChats = 1;
    ann.lastAt = at(740000000.5);
    ann.lastMsgAt = at(700000000);
    ann.createdAt = at(600000000);  // the card number is cut before its extension
    // Only message 6 counts: rows 4 and 5 have the date 0 and no date. Its fractional date is read
    // as seconds and keeps the half second.
    HandleTotals bob;
    bob.msgs = 1;
    bob.msgsMe = 1;
    bob.msgs90d = 1;
    bob.groupChats = 1;
    bob.lastAt = bob.lastMsgAt = at(745000000.5);
    bob.createdAt = at(610000000);  // the earlier of two cards in two books
    // The call in row 5 came in, so callsOut stays 0. There is no card, hence no createdAt.
    HandleTotals unsaved;
    unsaved.calls = 1;
    unsaved.msgs = 2;
    unsaved.msgsMe = 1;
    unsaved.msgs90d = 2;
    unsaved.lastAt = at(749000000);
    unsaved.lastMsgAt = at(747000000);
    // Chat 3 has no guid and gives no thread, yet the membership in it still counts. createdAt
    // stays empty because the card has no date.
    HandleTotals sam;
    sam.msgs = 1;
    sam.msgs90d = 1;
    sam.groupChats = 1;
    sam.lastAt = sam.lastMsgAt = at(748000000);
    HandleTotals groupOnly;
    groupOnly.groupChats = 1;
    const std::unordered_map<std::string, HandleTotals> expected{{"5551230001", ann},
                                                                 {"bob@example.com", bob},
                                                                 {"5551230009", unsaved},
                                                                 {"5551230003", sam},
                                                                 {"5551230010", groupOnly}};
    EXPECT_EQ(read.totals, expected);

    // Messages are 2 + 1 + 2 + 1 = 6 from the totals above, and the four memberships belong to
    // ann, bob, sam and the group-only number. Cards are 4 + 1 over the two readable books,
    // including the one without a handle. The handles on no card are 5551230009 and 5551230010.
    MacRead::Counts counts;
    counts.messages = 6;
    counts.calls = 2;
    counts.groupMemberships = 4;
    counts.cards = 5;
    counts.handlesWithCreatedDate = 2;
    counts.contactsWithEvidence = 3;  // the two cards with bob's address are one contact
    counts.handlesNotInContacts = 2;
    counts.groupThreads = 1;
    EXPECT_EQ(read.counts, counts);

    // Rows that are not counted still move the marks; the system row (handle 0) is not read.
    EXPECT_EQ(read.nextMarks, (MacRead::Marks{9, 5, 4, 650000000 * kSecond}));
    // The newest call is the one with the blob address. For messages, row 10 at 749000000 is later
    // but has handle 0, so row 9 gives the time.
    EXPECT_EQ(read.newestCall, at(749000000));
    EXPECT_EQ(read.newestMessage, at(748000000));
    EXPECT_EQ(read.cardHandles, (HandleSet{"5551230001", "bob@example.com", "5551230003"}));
    // Holds phone numbers only, so bob's address is missing. Where two handle rows share a key one
    // id is kept: +15551230001 over (555) 123-0001, and 5551230003 over 555-123-0003.
    const std::unordered_map<std::string, std::string> phoneIDs{{"5551230001", "+15551230001"},
                                                                {"5551230003", "5551230003"},
                                                                {"5551230009", "+15551230009"},
                                                                {"5551230010", "+15551230010"}};
    EXPECT_EQ(read.phoneIDs, phoneIDs);

    ASSERT_EQ(read.threads.size(), 1u);
    const MacGroupThread& trip = read.threads[0];
    EXPECT_EQ(trip.chatRowID, 1);
    EXPECT_EQ(trip.guid, "chat-g1");
    EXPECT_EQ(trip.name, "Trip");
    // Sorted as text, so digits come before letters whatever the order of the join rows.
    EXPECT_EQ(trip.members, (std::vector<std::string>{"5551230001", "5551230010", "bob@example.com"}));
    EXPECT_EQ(trip.lastAt, at(745000000.5));
    // Messages 6 and 3 fall inside the window. Message 3 counts for the thread although its sender
    // is unknown, while it adds to no handle's totals.
    EXPECT_EQ(trip.msgs90d, 2);

    // Without the bench option the rank-check lists stay empty.
    EXPECT_TRUE(read.books.empty());
    EXPECT_TRUE(read.benchCalls.empty() && read.benchMessages.empty() && read.benchGroups.empty());

    // The copies stay in the work folder for the caller to remove: one folder per book.
    EXPECT_TRUE(fs::exists(dir / "work" / "chat.db"));
    EXPECT_TRUE(fs::exists(dir / "work" / "CallHistory.storedata"));
    EXPECT_TRUE(fs::exists(dir / "work" / "ab0" / "ab_a1_AddressBook-v22.abcddb"));
    EXPECT_TRUE(fs::exists(dir / "work" / "ab1" / "ab_b2_AddressBook-v22.abcddb"));
}

// Every text a read returns, for the proof that no content column reaches a result.
std::vector<std::string> textsOf(const MacRead& read) {
    // The proof below is only as complete as this list: a new text field in MacRead has to be
    // added here, or the search for content will not see it.
    std::vector<std::string> texts;
    for (const auto& [handle, totals] : read.totals) texts.push_back(handle);
    for (const auto& [handle, id] : read.phoneIDs) texts.insert(texts.end(), {handle, id});
    for (const MacGroupThread& thread : read.threads) {
        texts.push_back(thread.guid);
        if (thread.name) texts.push_back(*thread.name);
        texts.insert(texts.end(), thread.members.begin(), thread.members.end());
    }
    for (const BenchBook& book : read.books) {
        texts.push_back(book.tag);
        for (const auto& record : book.records)
            texts.insert(texts.end(), record.handles.begin(), record.handles.end());
    }
    for (const auto& [handle, time] : read.benchCalls) texts.push_back(handle);
    for (const auto& [handle, time] : read.benchMessages) texts.push_back(handle);
    texts.insert(texts.end(), read.benchGroups.begin(), read.benchGroups.end());
    if (read.changed) texts.insert(texts.end(), read.changed->begin(), read.changed->end());
    if (read.cardHandles) texts.insert(texts.end(), read.cardHandles->begin(), read.cardHandles->end());
    return texts;
}

TEST(ReaderLocal, BenchListsAndNoContentInResults) {
    ScratchDir dir;
    writeRoot(dir / "root");
    MacRead read = readRoot(dir / "root", dir / "work", {kNow, std::nullopt, true});
    ASSERT_EQ(read.books.size(), 2u);  // the junk book is skipped without a trace
    // Card 3 stays in the list with no handles, so the records match the cards one for one. The
    // tag is the middle part of the file name, a1 in ab_a1_AddressBook-v22.abcddb.
    EXPECT_EQ(
        read.books[0],
        (BenchBook{"a1", {{1, {"5551230001"}}, {2, {"bob@example.com"}}, {3, {}}, {4, {"5551230003"}}}}));
    EXPECT_EQ(read.books[1], (BenchBook{"b2", {{1, {"bob@example.com"}}}}));
    // The bench lists hold one entry per counted call, message and membership, not one per handle,
    // so their sizes equal the counts of the full read: 2, 6 and 4.
    EXPECT_EQ(read.benchCalls.size(), 2u);
    EXPECT_EQ(read.benchMessages.size(), 6u);
    EXPECT_EQ(read.benchGroups.size(), 4u);
    EXPECT_EQ(std::count(read.benchGroups.begin(), read.benchGroups.end(), "5551230003"), 1);

    for (const std::string& text : textsOf(read)) {
        // The fixtures mark content with the word "secret" in either case, as in 'Secretann'.
        // Lowering each result first lets one search find both.
        std::string lower = text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(lower.find("secret"), std::string::npos) << text;
    }
}

TEST(ReaderLocal, ReadSinceAMark) {
    ScratchDir dir;
    writeRoot(dir / "root");
    // Sent long ago: the old messages of 5551230001 were inside the window then and are outside now.
    HighWater mark{"fp", Date::sinceReferenceDate(707'000'000), 7, 4, 4, 700'000'000 * kSecond};
    // At 707,000,000 the window began at 699,224,000, so the messages at 700,000,000 were inside
    // it; now it begins at 742,224,000 and they are out. That alone puts 5551230001 in the set.
    // The other two come from rows past the marks: messages 8 and 9, and call 5.
    MacRead read = readRoot(dir / "root", dir / "work", {kNow, mark, false});
    ASSERT_TRUE(read.changed);
    EXPECT_EQ(*read.changed, (HandleSet{"5551230009", "5551230003", "5551230001"}));
    // The whole database is still read, and a mark never goes back.
    EXPECT_EQ(read.counts.messages, 6);
    // The newest card is dated 650000000, older than the mark, so the card mark keeps its
    // 700000000.
    EXPECT_EQ(read.nextMarks, (MacRead::Marks{9, 5, 4, 700'000'000 * kSecond}));

    // Sent recently: nothing aged out in between, and new group rows and cards count.
    HighWater recent{"fp", Date::sinceReferenceDate(749'000'000), 9, 5, 3, 640'000'000 * kSecond};
    MacRead again = readRoot(dir / "root", dir / "work2", {kNow, recent, false});
    // Chat 4 is also newer than its mark of 3, but its only member is unknown and adds nothing.
    EXPECT_EQ(*again.changed, (HandleSet{"bob@example.com"}));  // b2's card is newer than the mark
    HighWater everything{"fp", Date::sinceReferenceDate(749'000'000), 9, 5, 0, 700'000'000 * kSecond};
    // With the chat mark at 0 every group row is new: chat 1 brings three members and chat 3
    // brings 5551230003, although it gives no thread. No card is newer than 700000000.
    EXPECT_EQ(*readRoot(dir / "root", dir / "work3", {kNow, everything, false}).changed,
              (HandleSet{"5551230001", "bob@example.com", "5551230010", "5551230003"}));
}

TEST(ReaderLocal, EmptySourcesKeepTheMark) {
    ScratchDir dir;
    // Four different values, so that a mark carried into the wrong field would show.
    HighWater mark{"fp", kNow, 12, 34, 56, 78};
    MacRead read = MacReader::read(MacSources{}, dir / "work", &keyingForm, {kNow, mark, false});
    EXPECT_EQ(read.changed, HandleSet{});
    EXPECT_EQ(read.nextMarks, (MacRead::Marks{12, 34, 56, 78}));
    // Absent, not empty: without a contacts source nothing is known about which handles are saved.
    EXPECT_EQ(read.cardHandles, std::nullopt);
    EXPECT_EQ(read.sources, MacRead::Sources{});
    EXPECT_TRUE(read.totals.empty());
}

TEST(ReaderLocal, BrokenSources) {
    ScratchDir dir;
    writeRoot(dir / "root");
    // The only book cannot be read: no contacts source, no card set.
    MacSources onlyJunk;
    // One file that is no database and one that does not exist. Neither may throw, because a book
    // that cannot be read is passed over.
    onlyJunk.addressBooks.push_back({dir / "root" / "ab_c3_AddressBook-v22.abcddb", "c3"});
    onlyJunk.addressBooks.push_back({dir / "root" / "missing.abcddb", "d4"});
    MacRead read = MacReader::read(onlyJunk, dir / "work", &keyingForm, {kNow, std::nullopt, true});
    EXPECT_FALSE(read.sources.contacts);
    EXPECT_EQ(read.cardHandles, std::nullopt);
    EXPECT_TRUE(read.books.empty());

    // A book whose e-mail table is missing still counts its cards and phones.
    {
        // Has just the columns needed for cards and phone numbers, and no table of e-mail
        // addresses.
        FixtureDb db(dir / "root" / "phones-only.abcddb");
        db.exec(
            "create table ZABCDRECORD (Z_PK integer primary key, ZCREATIONDATE timestamp);"
            "create table ZABCDPHONENUMBER (ZOWNER integer, ZFULLNUMBER varchar);"
            "insert into ZABCDRECORD values (1, 5);insert into ZABCDPHONENUMBER values (1, '555 123 0077');");
    }
    MacSources phonesOnly;
    phonesOnly.addressBooks.push_back({dir / "root" / "phones-only.abcddb", "p1"});
    MacRead partial = MacReader::read(phonesOnly, dir / "work2", &keyingForm, {kNow, std::nullopt, false});
    EXPECT_TRUE(partial.sources.contacts);
    EXPECT_TRUE(partial.cardsPartial);  // its saved addresses are unknown
    EXPECT_EQ(partial.cardHandles, HandleSet{"5551230077"});
    EXPECT_EQ(partial.totals.at("5551230077").createdAt, at(5));
    EXPECT_EQ(partial.counts.cards, 1);
    EXPECT_EQ(partial.counts.contactsWithEvidence, 0);  // a card handle without a signal counts in neither

    // A Messages database that cannot be read ends the read with the snapshot's error.
    MacSources badMessages;
    badMessages.messages = dir / "root" / "nothing-here.db";
    try {
        // Unlike a book, the Messages database is not optional once it is named: failing to open
        // it throws instead of giving an empty result.
        MacReader::read(badMessages, dir / "work3", &keyingForm, {kNow, std::nullopt, false});
        FAIL() << "read a missing Messages database";
    } catch (const MacSignalsError& error) {
        EXPECT_EQ(std::string(error.what()), "sqlite: open: unable to open database file");
    }
    // A Messages database without the tables the reader needs fails with SQLite's message.
    {
        // This is a valid database and can be opened, so the error has to come from the missing
        // tables. Only its type is checked here.
        FixtureDb db(dir / "root" / "empty.db");
        db.exec("create table other (x)");
    }
    badMessages.messages = dir / "root" / "empty.db";
    EXPECT_THROW(MacReader::read(badMessages, dir / "work4", &keyingForm, {kNow, std::nullopt, false}),
                 MacSignalsError);
}

TEST(ReaderLocal, EvidenceCounts) {
    auto withSignal = [] {
        HandleTotals totals;
        totals.msgs = 1;
        return totals;
    };
    // A creation date alone is no evidence: a handle needs a signal, such as a message, to count.
    HandleTotals cardOnly;
    cardOnly.createdAt = AppleTime(1);
    std::unordered_map<std::string, HandleTotals> totals{
        {"a", withSignal()}, {"b", withSignal()}, {"d", withSignal()}, {"x", withSignal()}, {"c", cardOnly}};
    // Cards 0 and 2 share "b" through card 1's chain; card 3 has only a card-only handle.
    std::vector<std::vector<std::string>> cards{{"a", "b"}, {"b", "e"}, {"e", "d"}, {"c"}, {}};
    // Cards 0 and 1 share "b", cards 1 and 2 share "e", so the three are one contact, although "e"
    // has no totals at all. "c" has no signal and counts on neither side, and "x" is the one
    // handle with a signal on no card: 1 and 1.
    EXPECT_EQ(MacReader::evidenceCounts(cards, totals), (MacReader::EvidenceCounts{1, 1}));
    // With no cards, the four handles with a signal (a, b, d, x) are all outside the contacts; "c"
    // still does not count.
    EXPECT_EQ(MacReader::evidenceCounts({}, totals), (MacReader::EvidenceCounts{0, 4}));
}

TEST(ReaderLocal, MessagePassReadsEachColumnAsSqliteComparesIt) {
    ScratchDir dir;
    {
        FixtureDb db(dir / "src" / "chat.db");
        db.exec(testing::kMessagesSchema);
        // SQLite keeps values that do not fit the declared column type, so these rows mix
        // integers, fractions, nulls and text. Text sorts above every number: 'x' > 0 is true
        // while its cast gives 0, so row 6 has a handle by comparison and the id 0.
        db.exec(R"(
insert into message (ROWID, handle_id, date, is_from_me) values
  (1, 7, 742224000, 1), (2, 0, 0, 0), (3, null, null, null), (4, -3, 1.5, 2),
  (5, 0.5, 742224000123456789, 0.5), (6, 'x', 'y', 'z'), (7, 2.5, 0.0, -1);
)");
    }
    ReadOnlyDatabase copy = ReadOnlyDatabase::snapshot(dir / "src" / "chat.db", dir / "work", std::nullopt,
                                                       ReadOnlyDatabase::Policy::metadata);
    // Zero, null and text dates give no date. The others come back unscaled: row 5 stays in
    // nanoseconds, and as a double it is rounded, so the expected value is written as a double
    // too.
    const std::map<std::int64_t, std::optional<double>> dates{
        {1, 742224000},    {2, std::nullopt}, {3, std::nullopt}, {4, 1.5}, {5, 742224000123456789.0},
        {6, std::nullopt}, {7, std::nullopt}};
    int rows = 0;
    // SQLite's own comparisons and conversions, beside the columns the pass reads.
    copy.each(
        "select ROWID, handle_id, date, is_from_me, handle_id > 0, is_from_me = 1, "
        "cast(handle_id as integer), cast(is_from_me as integer) != 0 from message order by ROWID",
        [&](const Row& row) {
            ++rows;
            // The verdicts of SQLite itself sit at indices 4 to 7 of the same row, so a change to
            // the select list has to keep both halves in place.
            const MessagePass::Message message = MessagePass::read(row);
            SCOPED_TRACE(message.rowID);
            EXPECT_EQ(message.hasHandle, row.int64(4) == 1);
            // sentByUser asks for exactly 1, while fromMe takes any whole part other than zero.
            // Row 4, with the value 2, is where they differ: false here and true below.
            EXPECT_EQ(message.sentByUser, row.int64(5) == 1);
            EXPECT_EQ(message.handleID, row.int64(6));
            EXPECT_EQ(message.fromMe, row.int64(7) == 1);
            EXPECT_EQ(message.date, dates.at(message.rowID));
        });
    // Makes sure that the checks in the callback ran for every row.
    EXPECT_EQ(rows, 7);
}

TEST(ReaderLocal, GroupThreadEdges) {
    ScratchDir dir;
    {
        FixtureDb db(dir / "src" / "chat.db");
        db.exec(testing::kMessagesSchema);
        // Handle 1 joins chat 5 twice, the guid of chat 2 is a blob, and the last join row names a
        // chat that does not exist. Messages 3 and 4 have no usable date and must add neither a
        // time nor a count.
        db.exec(R"(
insert into chat (ROWID, guid, style, display_name) values (5, 'g5', 43, '   '), (2, cast('g2' as blob), 43, null);
insert into chat_handle_join values (5, 1), (5, 2), (5, 1), (2, 2);
insert into message (ROWID, handle_id, date) values (1, 1, 742224000), (2, 1, 742223999.999999), (3, 1, 0), (4, 1, null);
insert into chat_message_join (chat_id, message_id) values (5, 1), (5, 2), (5, 3), (5, 4), (9, 1);
)");
    }
    ReadOnlyDatabase copy = ReadOnlyDatabase::snapshot(dir / "src" / "chat.db", dir / "work", std::nullopt,
                                                       ReadOnlyDatabase::Policy::metadata);
    // The map of handles is passed in directly, so this fixture needs no rows in the handle table.
    MessagesHandleMap handles{{1, "zed"}, {2, "amy"}};
    std::vector<MacGroupThread> threads = GroupThreadReader::read(copy, handles, kNow);
    ASSERT_EQ(threads.size(), 2u);
    // A group without messages is still a thread, with no last time and a count of 0. It comes
    // first because threads are in order of chat row, not of insertion.
    EXPECT_EQ(threads[0], (MacGroupThread{2, "g2", std::nullopt, {"amy"}, std::nullopt, 0}));
    EXPECT_EQ(threads[1].chatRowID, 5);
    EXPECT_EQ(threads[1].name, std::nullopt);  // blank names are no names
    // The double join gives one "zed", and the members are sorted by handle, not by handle row.
    EXPECT_EQ(threads[1].members, (std::vector<std::string>{"amy", "zed"}));
    EXPECT_EQ(threads[1].lastAt, at(742224000));
    EXPECT_EQ(threads[1].msgs90d, 1);  // exactly at the cut-off counts, a microsecond before does not

    // Without the message join table, no times and no error.
    ScratchDir bare;
    {
        // Only chats and their members exist here; the tables for messages and their links to
        // chats do not.
        FixtureDb db(bare / "src" / "chat.db");
        db.exec(
            "create table chat (ROWID integer primary key, guid text, style integer, display_name text);"
            "create table chat_handle_join (chat_id integer, handle_id integer);"
            "insert into chat values (1, 'g', 43, 'n'); insert into chat_handle_join values (1, 1);");
    }
    ReadOnlyDatabase bareCopy = ReadOnlyDatabase::snapshot(bare / "src" / "chat.db", bare / "work",
                                                           std::nullopt, ReadOnlyDatabase::Policy::metadata);
    std::vector<MacGroupThread> bareThreads = GroupThreadReader::read(bareCopy, {{1, "h"}}, kNow);
    ASSERT_EQ(bareThreads.size(), 1u);
    EXPECT_EQ(bareThreads[0], (MacGroupThread{1, "g", "n", {"h"}, std::nullopt, 0}));
}

}  // namespace reader_local_test
}  // namespace plimsy
