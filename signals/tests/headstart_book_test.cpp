// Book facts over hand-made databases, book counts against hand-computed figures (the 365-day
// edge, merged cards, quiet people), the cache, the local names policy and the access probe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>

#include "signals/headstart/book_counts.h"
#include "signals/headstart/book_fact_steps.h"
#include "signals/headstart/book_facts.h"
#include "signals/headstart/full_disk_access.h"
#include "signals/reading/column_policy.h"
#include "signals/reading/copy_room.h"
#include "signals/reading/group_threads.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/read_only_database.h"
#include "signals/reading/snapshot_copy.h"
#include "signals/reading/work_folder_removal.h"
#include "tools/testsupport/test_support.h"
#include "tools/testsupport/test_wait.h"

namespace fs = std::filesystem;
using namespace plimsy;

namespace headstart_book_test {

// Opens the file, which SQLite creates when it is absent, and runs the whole script in one call.
// The gtest ASSERT macros need a void function, and a failed one returns from this helper alone:
// the calling test is marked failed but goes on with an incomplete database.
void makeDatabase(const fs::path& file, const std::string& sql) {
    fs::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // Closed before returning, so the code under test copies a file that this helper no longer
    // holds open.
    sqlite3_close(db);
}

// ZOWNER in the phone and email tables holds the Z_PK of the card. ZMIDDLENAME and ZNOTE are
// columns the names policy must refuse. ZMIDDLENAME has to exist in the table, because the refusal
// is also tried on a real snapshot, where an absent column would fail for a different reason.
const std::string kBookSchema =
    "create table ZABCDRECORD (Z_PK integer primary key, ZCREATIONDATE real, ZFIRSTNAME text, ZLASTNAME "
    "text, "
    "ZMIDDLENAME text, ZNOTE text);"
    "create table ZABCDPHONENUMBER (Z_PK integer primary key, ZOWNER integer, ZFULLNUMBER text);"
    "create table ZABCDEMAILADDRESS (Z_PK integer primary key, ZOWNER integer, ZADDRESS text);";

Date ref(double seconds) {
    return Date::sinceReferenceDate(seconds);
}

// Calls, Messages with one-to-one and group chats, a missing book and one with three cards.
MacSources makeBookWorld(const fs::path& root) {
    MacSources sources;
    sources.calls = root / "calls/CallHistory.storedata";
    // Rows 1 and 2 spell one number two ways and must land on the key 4155550101. Row 1 is the
    // placed call and row 2 the received one. Row 4 has a date but no digits in its address, so it
    // must add no handle.
    makeDatabase(
        *sources.calls,
        "create table ZCALLRECORD (Z_PK integer primary key, ZADDRESS text, ZDATE real, ZORIGINATED integer);"
        "insert into ZCALLRECORD values (1, '+1 (415) 555-0101', 0, 1);"  // date 0 counts
        "insert into ZCALLRECORD values (2, '4155550101', 500, 0);"
        "insert into ZCALLRECORD values (3, '4155550101', null, 1);"  // no date: skipped
        "insert into ZCALLRECORD values (4, 'no digits', 600, 1);");
    sources.messages = root / "msgs/chat.db";
    // Style 45 marks the one-to-one chats and 43 the groups. Handles 1 and 2 are one number in two
    // spellings, so chats 10 and 11 feed the same facts. Message 2 holds nanoseconds:
    // 725000000000000000 / 1,000,000,000 = 725000000, the instant of message 1. Message 3 has date
    // 0 and, unlike a call at 0, must not count. Messages 4 and 5 belong to groups and must not
    // reach the facts of a handle.
    makeDatabase(
        *sources.messages,
        "create table handle (ROWID integer primary key, id text);"
        "create table message (ROWID integer primary key, handle_id integer, date integer, is_from_me "
        "integer, "
        "text text);"
        "create table chat (ROWID integer primary key, style integer, display_name text, guid text);"
        "create table chat_handle_join (chat_id integer, handle_id integer);"
        "create table chat_message_join (chat_id integer, message_id integer);"
        "insert into handle values (1, '+14155550101'), (2, '(415) 555-0101'), (3, 'Friend@Example.com');"
        "insert into chat values (10, 45, null, 'a'), (11, 45, null, 'b'), (20, 43, 'G', 'g'), "
        "(21, 43, null, 'h'), (22, 43, null, 'empty');"
        "insert into chat_handle_join values (10, 1), (11, 2), (20, 1), (20, 3), (21, 3);"
        "insert into message values (1, 1, 725000000, 1, 'x'), (2, 2, 725000000000000000, 0, 'y'), "
        "(3, 1, 0, 1, 'z'), (4, 1, 800, 1, 'g'), (5, 3, 900, 0, 'g2');"
        "insert into chat_message_join values (10, 1), (11, 2), (10, 3), (20, 4), (21, 5);");
    // The missing book comes first, so a read has to get past it to reach the real one. Tests in
    // this file address the real book as addressBooks[1], so the order matters.
    sources.addressBooks.push_back({root / "missing.abcddb", "aa"});
    sources.addressBooks.push_back({root / "ab/book.abcddb", "bb"});
    // Card 1 has two numbers and an address, card 2 shares that address in another letter case,
    // and card 3 has nothing. The reader must drop the extension from '+1 415 555 0199 ext 4' to
    // arrive at 4155550199, and must keep card 3 as an empty list.
    makeDatabase(
        sources.addressBooks[1].url,
        kBookSchema +
            "insert into ZABCDRECORD (Z_PK) values (1), (2), (3);"
            "insert into ZABCDPHONENUMBER values (1, 1, '415-555-0101'), (2, 1, '+1 415 555 0199 ext 4');"
            "insert into ZABCDEMAILADDRESS values (1, 1, 'Friend@Example.com'), (2, 2, "
            "'friend@example.com');");
    return sources;
}

TEST(HeadStartBookFacts, ReadsCallsMessagesGroupsAndCards) {
    plimsy::testing::ScratchDir scratch;
    MacSources sources = makeBookWorld(scratch.path());
    auto facts = BookFactsReader::read(sources, scratch.path() / "work");
    const auto& number = facts.handles.at("4155550101");
    // Calls: one placed at the reference date, one received at 500. Messages in chat 10 and 11:
    // one sent at 725,000,000 s, one received at the same instant stored as nanoseconds.
    EXPECT_EQ(number, (BookHandleFacts{2, 2, ref(725000000), ref(725000000)}));
    // One key in all: 'no digits' gives no handle, and the email address, which wrote only in a
    // group, gets no facts of its own.
    EXPECT_EQ(facts.handles.size(), 1u);
    ASSERT_TRUE(facts.cards);
    EXPECT_EQ(*facts.cards,
              (std::vector<std::vector<std::string>>{
                  {"4155550101", "4155550199", "friend@example.com"}, {"friend@example.com"}, {}}));
    // There are three chats of style 43 but two entries. The sent message at 800 dates chat 20,
    // while the received message at 900 in chat 21 gives no date to any entry.
    EXPECT_EQ(facts.groups, (std::vector<std::optional<Date>>{ref(800), std::nullopt}));
    // Work folders are removed in the background, so listing them before the removals finish could
    // find leftovers that are about to go. The loop expects "work" itself to remain, since
    // directory_iterator throws on a folder that does not exist.
    WorkFolderRemoval::waitUntilIdle();
    for (const auto& entry : fs::directory_iterator(scratch.path() / "work")) ADD_FAILURE() << entry.path();

    // Both books unreadable: no cards at all, not an empty list.
    sources.addressBooks = {{scratch.path() / "missing.abcddb", "aa"}};
    // The read returns normally here, so an unreadable book costs the cards and not the calls and
    // messages.
    EXPECT_FALSE(BookFactsReader::read(sources, scratch.path() / "work").cards);
}

// The tally's reservation counts rows with a statement the metadata policy admits.
TEST(HeadStartBookFacts, RowCountUnderTheMetadataPolicyIsTheRealCount) {
    plimsy::testing::ScratchDir scratch;
    MacSources sources = makeBookWorld(scratch.path());
    auto db = ReadOnlyDatabase::snapshot(*sources.messages, scratch.path() / "copy", std::nullopt,
                                         ReadOnlyDatabase::Policy::metadata);
    // This is the raw number of rows: the message with date 0 and the two group messages are
    // included, although none of them adds to the facts of a handle.
    EXPECT_EQ(book_facts::rowCount(db, "message"), 5u);
    EXPECT_EQ(book_facts::rowCount(db, "chat_message_join"), 5u);
}

// A folder without room for one copy asks for the room of every copy the read makes.
TEST(HeadStartBookFacts, AFolderWithoutRoomAsksForTheRoomOfAllTheReadsCopies) {
    plimsy::testing::ScratchDir scratch;
    MacSources sources = makeBookWorld(scratch.path());
    // The calls and Messages land; the address book, copied last, finds the disk full.
    ReadOnlyDatabase::setPartCopier(
        [](const fs::path& from, const fs::path& to) -> std::optional<CopyFailure> {
            // The source path picks which copy fails. An empty result stands for a copy that
            // worked, so the other files go through the real copier and are in place when this one
            // fails.
            if (from.string().find(".abcddb") != std::string::npos) return CopyFailure{ENOSPC, false};
            return copyRegularFile(from, to);
        });
    // The copier is shared by the whole process. The destructor takes it out on every way out of
    // the test, including the early return of a failed ASSERT or FAIL, so that later tests do not
    // inherit a disk that looks full.
    struct Restore {
        ~Restore() { ReadOnlyDatabase::setPartCopier(nullptr); }
    } restore;
    try {
        BookFactsReader::read(sources, scratch.path() / "work");
        FAIL() << "read into a full folder";
    } catch (const MacSignalsError& error) {
        ASSERT_EQ(error.kind(), MacSignalsError::Kind::noSpace);
        // The sum covers Messages, the calls and the one book that exists; the missing book adds
        // nothing. The error must name this total, although two of the three copies had already
        // succeeded. Whole file lengths are right here because these small databases have no
        // holes.
        const std::uint64_t all = fs::file_size(*sources.messages) + fs::file_size(*sources.calls) +
                                  fs::file_size(sources.addressBooks[1].url);
        EXPECT_EQ(error.bytesNeeded(), all);
        EXPECT_EQ(CopyRoom::of(sources), all);
    }
    // Lets the background removal finish while the scratch folder is still in scope.
    WorkFolderRemoval::waitUntilIdle();
}

// A copy keeps a file's holes, so a sparse source asks for the room its data takes, not for its
// length.
TEST(HeadStartBookFacts, ASparseSourceAsksForTheRoomItsCopyTakes) {
    plimsy::testing::ScratchDir scratch;
    MacSources sources = makeBookWorld(scratch.path());
    const fs::path& book = sources.addressBooks[1].url;
    // The length is taken before the file grows, so that dense + hole is the exact length expected
    // of the copy further down.
    const std::uintmax_t dense = fs::file_size(book);
    constexpr std::uintmax_t hole = 64 << 20;
    // Growing a file this way adds a tail that reads as zeros. Where the file system supports
    // holes the tail takes no blocks: the length rises by 64 MiB (67,108,864 bytes) while the
    // space used hardly changes.
    fs::resize_file(book, dense + hole);
    struct stat info {};
    ASSERT_EQ(::stat(book.c_str(), &info), 0);
    // st_blocks counts units of 512 bytes. If the blocks already add up to the size of the hole,
    // this disk stored the zeros in full, and the comparisons below would say nothing about sparse
    // files.
    if (static_cast<std::uintmax_t>(info.st_blocks) * 512 >= hole) GTEST_SKIP() << "no holes on this disk";

    // The copy itself takes no more than is asked for.
    const std::uint64_t room = CopyRoom::of(sources);
    // False means that no failure came back, so the copy worked.
    ASSERT_FALSE(copyRegularFile(book, scratch.path() / "copy.abcddb"));
    struct stat copied {};
    ASSERT_EQ(::stat((scratch.path() / "copy.abcddb").c_str(), &copied), 0);
    // A reader of the copy still sees the full length; the saving is in allocated blocks.
    EXPECT_EQ(static_cast<std::uintmax_t>(copied.st_size), dense + hole);
    const std::uint64_t others = fs::file_size(*sources.messages) + fs::file_size(*sources.calls);
    // Taking the two dense files out of the total leaves the share asked for the book. The blocks
    // the copy really took must fit within it, otherwise the estimate would be too small to copy
    // into.
    EXPECT_LE(static_cast<std::uint64_t>(copied.st_blocks) * 512, room - others);
    // The bound from the other side: hole / 16 is 4 MiB, which leaves slack for the real data and
    // for rounding to blocks, yet is far below the 64 MiB that a count by length would add.
    EXPECT_LT(room, others + hole / 16);

    // The words of a full folder ask for that room.
    ReadOnlyDatabase::setPartCopier(
        [](const fs::path& from, const fs::path& to) -> std::optional<CopyFailure> {
            if (from.string().find(".abcddb") != std::string::npos) return CopyFailure{ENOSPC, false};
            return copyRegularFile(from, to);
        });
    struct Restore {
        ~Restore() { ReadOnlyDatabase::setPartCopier(nullptr); }
    } restore;
    try {
        BookFactsReader::read(sources, scratch.path() / "work");
        FAIL() << "read into a full folder";
    } catch (const MacSignalsError& error) {
        ASSERT_EQ(error.kind(), MacSignalsError::Kind::noSpace);
        // Compared with the figure taken before the failure, so the error and CopyRoom must
        // measure a sparse file in the same way.
        EXPECT_EQ(error.bytesNeeded(), room);
    }
    WorkFolderRemoval::waitUntilIdle();
}

TEST(HeadStartBookCounts, CountsAgainstHandFigures) {
    const Date now = ref(800'000'000);
    const double day = 86'400;
    BookFacts facts;
    auto at = [&](double days) { return now.adding(-days * day); };
    // Card 0 and card 1 share an address, card 2 shares a number with card 1: one person.
    facts.cards = std::vector<std::vector<std::string>>{
        {"a@x.com", "1234567"}, {"a@x.com", "2345678"}, {"2345678", "3456789"}, {"123456"}, {}};
    // Each entry has two counts followed by their two latest dates, in the same order. Cards 0 and
    // 2 share nothing directly and are joined through card 1. Neither 1234567 (1, 0) nor 3456789
    // (0, 2) goes both ways alone; merged, they are one person with traffic in both directions.
    facts.handles["1234567"] = {1, 0, at(365), std::nullopt};   // exactly 365 days: recent
    facts.handles["3456789"] = {0, 2, std::nullopt, at(10)};    // same person, two-way
    facts.handles["9999999"] = {9, 1, at(400), at(400)};        // not on a card: quiet
    facts.handles["8888888"] = {10, 0, at(400), std::nullopt};  // one way only: not quiet
    facts.handles["7777777"] = {0, 1, std::nullopt, at(366)};   // 366 days: not talked to
    // Traffic one day old in both directions would raise talkedTo and twoWay to 2 if this short
    // number passed as a person.
    facts.handles["123456"] = {5, 5, at(1), at(1)};             // six digits: no person
    // One date inside the year, one half a day past it and one missing: three chats in all, one of
    // them active.
    facts.groups = {at(3), at(365.5), std::nullopt};

    auto people = MacBookCounts::people(facts);
    // Five cards become three people because the chain of cards 0, 1 and 2 collapses into one. A
    // card counts even when it has no usable handle.
    EXPECT_EQ(people.contacts, 3);  // the merged three, the short-number card, the empty card

    // The single talkedTo and twoWay come from the merged person. 9999999 also goes both ways, but
    // 400 days ago, so it is left to quiet. With no set of placed keys passed in, both placed
    // figures stay unset, which differs from zero.
    auto counts = MacBookCounts::counts(facts, now, std::nullopt, 5, nullptr, std::nullopt);
    EXPECT_EQ(counts.talkedTo, 1);
    EXPECT_EQ(counts.twoWay, 1);
    EXPECT_EQ(counts.quiet, 1);
    EXPECT_EQ(counts.groupChats, 3);
    EXPECT_EQ(counts.groupChatsActive, 1);
    EXPECT_FALSE(counts.placed);
    EXPECT_FALSE(counts.talkedToPlaced);

    auto key = [](const std::string& handle) { return "k" + handle; };
    // The key in the set belongs to 2345678, a handle without any calls or messages. The person
    // still counts as placed, because a match on one of their handles is enough, whichever handle
    // the talk was on. The plain placed figure stays unset with nullopt as the fourth argument.
    auto placed =
        MacBookCounts::counts(facts, now, std::set<std::string>{"k2345678"}, std::nullopt, key, std::nullopt);
    EXPECT_FALSE(placed.placed);
    EXPECT_EQ(placed.talkedToPlaced, 1);

    // Unset cards mean the books could not be read, so the number of contacts is unknown and must
    // not turn into 0.
    facts.cards.reset();
    EXPECT_FALSE(MacBookCounts::people(facts).contacts);
}

TEST(HeadStartBookCounts, PersonHandlesHaveAnAtSignOrMoreThanSixCharacters) {
    // Length is counted in characters as a reader sees them. Four Arabic-Indic digits take eight
    // bytes, so a byte count would pass them wrongly. Four accented letters are eight scalars in
    // twelve bytes, so a scalar count would fail too. The accented literal is split into pieces
    // because a hex escape takes in every hex digit after it: unsplit, \x81 followed by e would be
    // read as \x81e.
    const std::vector<std::pair<std::string, bool>> cases{
        {"123456", false},
        {"1234567", true},
        {"a@b", true},
        {"\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4", false},  // four Arabic-Indic digits, eight bytes
        {"\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4\xD9\xA5\xD9\xA6\xD9\xA7", true},  // seven of them
        {"e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81"
         "e\xCC\x81",
         false},  // four accented letters, each two scalars
    };
    for (const auto& [handle, person] : cases) EXPECT_EQ(MacBookCounts::isPerson(handle), person) << handle;
}

TEST(HeadStartBookCounts, CacheKeepsFactsForAnHour) {
    MacBookCountsCache cache;
    const MacSources none;
    int reads = 0;
    // Stands in for the real reader and counts its runs, so the empty sources are enough.
    auto read = [&] {
        ++reads;
        return BookFacts{};
    };
    const Date t0 = ref(1000);
    EXPECT_EQ(cache.facts(t0, false, none, read).second, t0);
    // At 59 minutes the kept facts are returned with the time of their own read, not the time of
    // this call.
    EXPECT_EQ(cache.facts(t0.adding(59 * 60), false, none, read).second, t0);
    EXPECT_EQ(reads, 1);
    // The hour is exclusive: facts aged exactly 3600 seconds are read again.
    EXPECT_EQ(cache.facts(t0.adding(3600), false, none, read).second, t0.adding(3600));
    EXPECT_EQ(reads, 2);
    // The kept facts are zero seconds old here, so it is the forced flag alone that causes the
    // third read.
    cache.facts(t0.adding(3600), true, none, read);
    EXPECT_EQ(reads, 3);
    cache.setLinkedIn(BookLinkedInCounts{1, 2, 3, 4});
    // Drops the facts, so a call one second later reads again, but leaves the LinkedIn counts in
    // place.
    cache.forget();
    cache.facts(t0.adding(3601), false, none, read);
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(cache.reads(), 4);
    EXPECT_TRUE(cache.linkedInCounts());
    // A failed read passes its error to the caller and does not add to the cache's own count of
    // reads, which stays at 4.
    EXPECT_THROW(cache.facts(t0, true, none, []() -> BookFacts { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_EQ(cache.reads(), 4);
}

// Callers that miss the cache together make one read: one that comes while a read runs takes
// that read's facts, or its error. A forced caller asks for the sources as they are now: it takes
// only a read begun after it asked, so a database mended while the first read ran is read mended.
TEST(HeadStartBookCounts, ACallerThatComesWhileAReadRunsTakesItsResultUnlessItAsksForTheSourcesAsTheyAreNow) {
    struct Case {
        const char* what;
        bool firstFails;  // the first read finds the database damaged; it is mended before the second
        bool secondForced;
        int reads;
        bool secondFails;
    };
    const Case cases[] = {
        {"facts, not forced", false, false, 1, false},
        {"error, not forced", true, false, 1, true},
        {"facts, forced", false, true, 2, false},
        {"error, forced: the database was mended meanwhile", true, true, 2, false},
    };
    for (const Case& c : cases) {
        MacBookCountsCache cache;
        const MacSources none;
        std::atomic<int> reads{0};
        std::promise<void> release;
        // Shared, because in the forced cases two reads on different threads wait for the same
        // release.
        std::shared_future<void> released = release.get_future().share();
        const bool firstFails = c.firstFails;
        auto read = [&reads, released, firstFails] {
            const int number = ++reads;
            released.wait();
            if (firstFails && number == 1) throw std::runtime_error("damaged");
            BookFacts facts;
            // The number of groups equals the number of the read, so a result shows which read it
            // came from: one group for the first, two for the second.
            facts.groups.assign(static_cast<std::size_t>(number), std::nullopt);
            return facts;
        };
        const Date t0 = ref(1000);
        auto first = std::async(std::launch::async, [&] { return cache.facts(t0, false, none, read); });
        // The second caller must not start before the first is inside its read, or it could become
        // the first reader itself.
        ASSERT_TRUE(plimsy::testing::pollUntil([&] { return reads.load() == 1; })) << c.what;
        auto second = std::async(std::launch::async,
                                 [&] { return cache.facts(t0.adding(5), c.secondForced, none, read); });
        // Holds the release until the second caller has either begun its own read or joined the
        // waiting ones. Released sooner, the first read could end before the second caller
        // arrives, which would then test the cache and not the shared read.
        ASSERT_TRUE(plimsy::testing::pollUntil([&] { return reads.load() == 2 || cache.waiting() == 1; }))
            << c.what;
        release.set_value();
        if (c.firstFails)
            EXPECT_THROW(first.get(), std::runtime_error) << c.what;
        else
            EXPECT_EQ(first.get().first.groups.size(), 1u) << c.what;
        if (c.secondFails) {
            EXPECT_THROW(second.get(), std::runtime_error) << c.what;
        } else {
            auto [facts, readAt] = second.get();
            EXPECT_EQ(facts.groups.size(), static_cast<std::size_t>(c.reads)) << c.what;
            // A shared result carries the time of the caller that began the read, t0. A forced
            // caller's own read carries t0 + 5 seconds.
            EXPECT_EQ(readAt, c.reads == 1 ? t0 : t0.adding(5)) << c.what;
        }
        EXPECT_EQ(reads.load(), c.reads) << c.what;
    }
}

// Facts a sync build gathered from its own copies answer a read that runs (or waits for its turn
// to copy) and the callers waiting for it; that read stops.
TEST(HeadStartBookCounts, OfferedFactsAnswerTheReadThatRunsAndItsCallers) {
    MacBookCountsCache cache;
    const MacSources none;
    std::atomic<bool> started{false};
    std::atomic<bool> stopped{false};
    auto read = [&]() -> BookFacts {
        started = true;
        // Keeps the read running until it is told to stop, then fails the way a cancelled query
        // would. The callers must not see that error.
        EXPECT_TRUE(plimsy::testing::pollUntil([] { return ReadOnlyDatabase::readsShouldStop(); }));
        stopped = true;
        throw MacSignalsError::sqlite("read cancelled");
    };
    const Date t0 = ref(1000);
    auto first = std::async(std::launch::async, [&] { return cache.facts(t0, false, none, read); });
    ASSERT_TRUE(plimsy::testing::pollUntil([&] { return started.load(); }));
    auto second =
        std::async(std::launch::async, [&] { return cache.facts(t0.adding(1), false, none, read); });
    // Both callers have to be in place before the offer: one running the read, one waiting on it.
    ASSERT_TRUE(plimsy::testing::pollUntil([&] { return cache.waiting() == 1; }));

    BookFacts offered;
    offered.groups = {std::nullopt, std::nullopt};
    cache.offer(offered, t0.adding(2), {});
    // The caller whose read was cancelled and the one that waited get the same offered facts,
    // stamped with the time of the offer. The loop goes over pointers because futures cannot be
    // copied.
    for (auto* caller : {&first, &second}) {
        auto [facts, readAt] = caller->get();
        EXPECT_EQ(facts, offered);
        EXPECT_EQ(readAt, t0.adding(2));
    }
    EXPECT_TRUE(stopped.load());
    // This reader throws if it is called, so a normal return proves that the offered facts were
    // kept and are served from the cache.
    auto [kept, keptAt] =
        cache.facts(t0.adding(3), false, none, []() -> BookFacts { throw std::runtime_error("read"); });
    EXPECT_EQ(kept, offered);
    EXPECT_EQ(keptAt, t0.adding(2));
}

TEST(HeadStartLocalNames, ReadsNamesAndRefusesOtherColumns) {
    plimsy::testing::ScratchDir scratch;
    MacSources sources;
    sources.addressBooks.push_back({scratch.path() / "one.abcddb", "a"});
    sources.addressBooks.push_back({scratch.path() / "two.abcddb", "b"});
    // Covers a padded first name, a card with a last name alone, and one with blanks alone, which
    // must give no entry. The second book repeats the first number under 'Other'; the earlier book
    // must win.
    makeDatabase(
        sources.addressBooks[0].url,
        kBookSchema +
            "insert into ZABCDRECORD (Z_PK, ZFIRSTNAME, ZLASTNAME) values (1, '  Ann ', 'Lee'), (2, null, "
            "'Moss'), (3, '  ', ' ');"
            "insert into ZABCDPHONENUMBER values (1, 1, '(415) 555-0101 x12'), (2, 2, '4155550102'), "
            "(3, 3, '4155550103');");
    makeDatabase(sources.addressBooks[1].url,
                 kBookSchema +
                     "insert into ZABCDRECORD (Z_PK, ZFIRSTNAME) values (1, 'Other');"
                     "insert into ZABCDPHONENUMBER values (1, 1, '4155550101');");
    // Keeps the last ten digits. On '(415) 555-0101 x12' taken whole it would give 5555010112, so
    // the expected key 4155550101 depends on the extension being removed before this function sees
    // the number.
    auto names = MacLocalNames::read(
        sources, scratch.path() / "names-work", [](std::string_view raw) -> std::optional<std::string> {
            std::string digits;
            for (char c : raw)
                if (c >= '0' && c <= '9') digits += c;
            if (digits.empty()) return std::nullopt;
            return digits.size() > 10 ? digits.substr(digits.size() - 10) : digits;
        });
    EXPECT_EQ(names.byHandle, (decltype(names.byHandle){{"4155550101", "Ann"}, {"4155550102", "Moss"}}));

    MacGroupThread thread{1, "g", std::nullopt, {"4155550101", "4155550102", "4155550199"}, std::nullopt, 0};
    // Handles with a name are listed, and the one that has none is counted at the end.
    EXPECT_EQ(names.title(thread, "en_US"), "Ann, Moss +1 not in your contacts");
    // When no handle has a name, the title falls back to a count, with its own singular form.
    EXPECT_EQ(names.title({1, "g", std::nullopt, {"1", "2"}, std::nullopt, 0}), "2 people");
    EXPECT_EQ(names.title({1, "g", std::nullopt, {"1"}, std::nullopt, 0}), "1 person");
    EXPECT_EQ(names.title({1, "g", std::string(), {"1"}, std::nullopt, 0}), "");

    // The policy: the names statement passes; notes, stars and columns outside the list do not.
    EXPECT_NO_THROW(MacLocalNames::assertNamesOnly("select Z_PK, ZFIRSTNAME, ZLASTNAME from ZABCDRECORD"));
    // The very statement the names policy admits is refused by the metadata policy, so reading
    // names takes a snapshot opened for that purpose.
    EXPECT_THROW(MetadataPolicy::assertMetadataOnly("select Z_PK, ZFIRSTNAME, ZLASTNAME from ZABCDRECORD"),
                 MacSignalsError);
    for (const char* sql : {"select ZNOTE from ZABCDRECORD", "select count(*) from ZABCDRECORD"}) {
        EXPECT_THROW(MacLocalNames::assertNamesOnly(sql), MacSignalsError) << sql;
    }
    // The checks above look at the text of a statement; this one goes through an open snapshot,
    // which must enforce the same policy when a query is run.
    auto db = ReadOnlyDatabase::snapshot(sources.addressBooks[0].url, scratch.path() / "copy", std::nullopt,
                                         ReadOnlyDatabase::Policy::localNames);
    for (const char* sql : {"select ZMIDDLENAME from ZABCDRECORD"}) {
        try {
            db.each(sql, [](const ReadOnlyDatabase::Row&) {});
            ADD_FAILURE() << sql;
        } catch (const MacSignalsError& error) {
            EXPECT_EQ(error.kind(), MacSignalsError::Kind::forbiddenRead) << sql;
        }
    }
}

TEST(HeadStartAccess, ProbesAndStates) {
    using namespace FullDiskAccess;
    plimsy::testing::ScratchDir scratch;
    // The paths lie under the given root, so the probes look at the scratch folder and not at the
    // real library of the person running the test.
    auto files = guardedFiles(scratch.path());
    EXPECT_EQ(check(files, liveProbe), State::nothingToRead);
    fs::create_directories(scratch.path() / "Library");
    // A plain file where a folder should be makes the path below it unreachable. That has to read
    // as absent, not as a denial.
    plimsy::testing::writeText(scratch.path() / "Library/Messages", "a plain file");
    EXPECT_EQ(liveProbe(files[0]), Probe::absent);
    fs::remove(scratch.path() / "Library/Messages");
    fs::create_directories(scratch.path() / "Library/Messages");
    plimsy::testing::writeText(files[0], "db");
    EXPECT_EQ(liveProbe(files[0]), Probe::readable);
    // A FIFO at the path is looked at, not waited on.
    fs::create_directories(files[1].parent_path());
    // Opening a FIFO for reading normally blocks until a writer appears, so a probe that simply
    // opened the path would hang.
    ASSERT_EQ(::mkfifo(files[1].c_str(), 0600), 0);
    auto probed = std::async(std::launch::async, [&] { return liveProbe(files[1]); });
    if (probed.wait_for(plimsy::testing::waitDeadline()) != std::future_status::ready) {
        // Opening the write end releases a probe stuck in its open, so that get() below can return
        // and the test can end. O_NONBLOCK makes this open fail at once, rather than block in
        // turn, when nobody is reading.
        int writer = ::open(files[1].c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        ADD_FAILURE() << "the probe waited on a FIFO";
    }
    probed.get();

    // One readable file is enough for granted, even beside a denied one. A denial with nothing
    // readable means missing, and an empty list leaves nothing to judge by.
    EXPECT_EQ(state({Probe::readable, Probe::denied}), State::granted);
    EXPECT_EQ(state({Probe::denied, Probe::absent}), State::missing);
    EXPECT_EQ(state({}), State::nothingToRead);
    int calls = 0;
    EXPECT_EQ(check(files,
                    [&](const fs::path&) {
                        ++calls;
                        return Probe::readable;
                    }),
              State::granted);
    // Two calls although the first answer was already readable: check does not stop at the first
    // success.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(words(State::granted), "Full Disk Access is on.");
}

}  // namespace headstart_book_test
