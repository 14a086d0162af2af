// The LinkedIn part of a sync on the Mac: marks, full and incremental rows, the not-held rows,
// the phone's answers and edits settled against the queue; and the outreach book kept beside.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "people/outreach/outreach_records.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace linkedin_delta_test {

namespace fs = std::filesystem;
using testing::ScratchDir;
using Kind = SyncLinkedInAnswer::Kind;

// Plays the phone's side of a sync against a store in a scratch folder. A hello carries a mark, a
// row count and the phone's own answers and edits; syncDelta settles those against the Mac's queue
// and returns rows, queued items and a new mark. That mark links the calls, since sending it back
// decides which rows come again and which queued answers are settled. The last test uses the same
// store for the outreach book, without a sync.
std::string deltaURL(int i) {
    // Starting at 10000 keeps the numbers at five digits, so the text order of the addresses is
    // also their number order; the test of many not-held rows relies on that.
    return "https://www.linkedin.com/in/p" + std::to_string(10000 + i);
}

LinkedInRecord deltaRecord(int i) {
    LinkedInRow row;
    row.profileURL = deltaURL(i);
    row.name = "Person " + std::to_string(i);
    return LinkedInRecord::make(std::move(row), {}, {}, false, 0, 0, std::nullopt);
}

struct DeltaStore {
    ScratchDir dir;
    // The store lives in a folder under dir, so dir has to be declared first: it is then built
    // before the store and destroyed after it.
    LinkedInMacStore store{dir / "state"};

    explicit DeltaStore(int rows) {
        std::vector<LinkedInRecord> records;
        for (int i = 0; i < rows; ++i) records.push_back(deltaRecord(i));
        store.replace(records);
    }
    std::optional<std::string> kv(const std::string& key) {
        // kvText and queryInt work beneath the store's ordinary calls, so the lock is taken and
        // the database opened by hand first.
        IoMutexLock held(store.lock());
        store.openIfNeeded();
        return store.kvText(key);
    }
    std::size_t queueSize() {
        IoMutexLock held(store.lock());
        // Counts the rows of the table itself, including settled answers that queuedAnswers no
        // longer returns.
        return static_cast<std::size_t>(store.queryInt("SELECT COUNT(*) FROM linkedin_answer"));
    }
    SyncLinkedInDelta delta(const SyncLinkedInHello& hello) { return *store.syncDelta(hello); }
};

// Order and repeats are lost in the set, so a test that must notice a row sent twice checks
// rows.size() as well.
std::set<std::string> urlsOf(const SyncLinkedInDelta& delta) {
    std::set<std::string> out;
    for (const auto& row : delta.rows) out.insert(row.profileURL);
    return out;
}

TEST(LinkedInSyncMark, ReadsStrictly) {
    using Mark = LinkedInMacStore::SyncMark;
    // A mark is a table id and two numbers. Empty parts between colons are skipped, so "a::5:7"
    // and "a:5:7:" both read as a, 5, 7, but exactly three parts must remain. A number is ASCII
    // digits with at most one sign and no space, and one past the 64-bit range makes the mark
    // unreadable instead of being clamped.
    const std::vector<std::pair<std::string, std::optional<Mark>>> cases{
        {"3f9a0c2e:41:17", Mark{"3f9a0c2e", 41, 17}},
        {"a::5:7", Mark{"a", 5, 7}},
        {"a:5:7:", Mark{"a", 5, 7}},
        {"a:+5:-7", Mark{"a", 5, -7}},
        {"a:9223372036854775807:0", Mark{"a", 9223372036854775807, 0}},
        {"a:9223372036854775808:0", std::nullopt},
        {"a:5", std::nullopt},
        {"a:5:7:8", std::nullopt},
        {"a:x:7", std::nullopt},
        {"a: 5:7", std::nullopt},
        {"a:+-5:7", std::nullopt},
        {"a:+:7", std::nullopt},
        {"a:٣:7", std::nullopt},
    };
    for (const auto& [text, mark] : cases) EXPECT_EQ(LinkedInMacStore::parseMark(text), mark) << text;
}

TEST(LinkedInSyncDelta, MarksDecideBetweenFullAndIncremental) {
    DeltaStore s(3);
    const Date now = Date::since1970(1'700'000'000);
    s.store.answerOnMac(Kind::archive, deltaURL(0), std::nullopt, now);

    const SyncLinkedInDelta first = s.delta(SyncLinkedInHello{});
    EXPECT_TRUE(first.full);
    EXPECT_EQ(first.rows.size(), 3u);
    EXPECT_EQ(first.answers.size(), 1u);
    const std::string table = *s.kv("table");
    ASSERT_EQ(table.size(), 8u);
    // Three stored rows give the 3 and the one queued answer gives the 1; archiving row 0 did not
    // move the first number.
    EXPECT_EQ(first.mark, table + ":3:1");
    EXPECT_TRUE(first.notes && first.lines && first.places && first.tags);

    // A mark from another table, one with a part too few and one with an unreadable number all
    // count as no mark: everything is sent and the queued answer stays.
    for (const std::string& unusable : {std::string("beefbeef:3:1"), table + ":3", table + ":x:1"}) {
        SyncLinkedInHello hello;
        hello.mark = unusable;
        hello.rows = 3;
        const SyncLinkedInDelta again = s.delta(hello);
        EXPECT_TRUE(again.full) << unusable;
        EXPECT_EQ(again.answers.size(), 1u) << unusable;  // nothing trimmed
    }

    // A usable mark: nothing is sent twice and the queue is trimmed.
    SyncLinkedInHello hello;
    hello.mark = table + "::3:1";
    hello.rows = 3;
    SyncLinkedInDelta next = s.delta(hello);
    EXPECT_FALSE(next.full);
    EXPECT_TRUE(next.rows.empty());
    EXPECT_TRUE(next.answers.empty());
    EXPECT_TRUE(s.store.queuedAnswers(0).empty());
    EXPECT_EQ(s.queueSize(), 1u);  // leaves the table with the next write
    EXPECT_EQ(next.mark, table + ":3:1");

    // A new row and a not-held row at or below the mark come back.
    s.store.replace({deltaRecord(7)});
    // The replace above is the first committed write since the mark settled the answer, so the
    // answer has now left the table too.
    EXPECT_EQ(s.queueSize(), 0u);
    hello.notHeld = std::vector<std::string>{deltaURL(1), deltaURL(1), "https://www.linkedin.com/in/nobody"};
    hello.rows = 4;
    next = s.delta(hello);
    EXPECT_FALSE(next.full);
    // Row 1 can still be sent because replace adds or updates the records it is given and leaves
    // the other stored rows alone. Naming it twice sends it once, and the unknown address is
    // passed over.
    EXPECT_EQ(urlsOf(next), (std::set<std::string>{deltaURL(1), deltaURL(7)}));
    EXPECT_EQ(next.rows.size(), 2u);
    // The list is stored as it came, with the repeat and the unknown address.
    EXPECT_EQ(nlohmann::json::parse(*s.kv("phone_not_held")).size(), 3u);

    // A phone one row short gets everything.
    hello.rows = 3;
    EXPECT_TRUE(s.delta(hello).full);

    hello.notHeld = std::vector<std::string>{};
    s.delta(hello);
    EXPECT_EQ(s.kv("phone_not_held"), "[]");
    // A hello without the list leaves the stored one as it is, whereas the empty list before it
    // replaced the three entries.
    hello.notHeld.reset();
    s.delta(hello);
    EXPECT_EQ(s.kv("phone_not_held"), "[]");
}

TEST(LinkedInSyncDelta, SettledQueueLeavesWithTheNextCommittedWriteOrOnClosing) {
    ScratchDir dir;
    const Date now = Date::since1970(1'700'000'000);
    const auto rawQueue = [](LinkedInMacStore& store) {
        IoMutexLock held(store.lock());
        store.openIfNeeded();
        return store.queryInt("SELECT COUNT(*) FROM linkedin_answer");
    };
    {
        LinkedInMacStore store(dir / "state");
        store.replace({deltaRecord(0), deltaRecord(1)});
        store.answerOnMac(Kind::archive, deltaURL(0), std::nullopt, now);
        store.answerOnMac(Kind::archive, deltaURL(1), std::nullopt, now);
        SyncLinkedInHello hello;
        hello.mark = store.tableID() + ":2:99";  // past the queue's end
        hello.rows = 2;
        // An answer position of 99 covers both queued archives, so neither is sent.
        EXPECT_TRUE(store.syncDelta(hello)->answers.empty());

        // Queued after the delta: read although its id is below the mark's.
        store.answerOnMac(Kind::unarchive, deltaURL(0), std::nullopt, now.adding(1));
        ASSERT_EQ(store.queuedAnswers(0).size(), 1u);
        EXPECT_EQ(store.queuedAnswers(0).front().second.kind, Kind::unarchive);
        // The two settled archives are still in the table beside the new unarchive; only reading
        // passes over them.
        EXPECT_EQ(rawQueue(store), 3);

        // A write that fails takes the deletion back with it; the settled items stay unread.
        {
            IoMutexLock held(store.lock());
            store.execute(
                "CREATE TRIGGER refuse BEFORE INSERT ON linkedin_person BEGIN SELECT RAISE(ABORT, 'no'); "
                "END");
        }
        // Row 5 is not stored yet, so writing it needs an insert into linkedin_person, which the
        // trigger refuses.
        EXPECT_THROW(store.replace({deltaRecord(5)}), LinkedInStoreError);
        EXPECT_EQ(rawQueue(store), 3);
        EXPECT_EQ(store.queuedAnswers(0).size(), 1u);
    }
    // Closing the store deletes them.
    LinkedInMacStore reopened(dir / "state");
    // Leaving the block destroyed the first store. The trigger refuses inserts only, so the
    // closing deletion went through and of the three answers the unarchive is left.
    EXPECT_EQ(rawQueue(reopened), 1);
    EXPECT_EQ(reopened.queuedAnswers(0).size(), 1u);
}

TEST(LinkedInSyncDelta, ManyNotHeldRowsAreLookedUpInSlices) {
    DeltaStore s(1234);
    SyncLinkedInDelta first = s.delta(SyncLinkedInHello{});
    SyncLinkedInHello hello;
    hello.mark = first.mark;
    hello.rows = 1234;
    hello.notHeld.emplace();
    // The addresses are asked for from the highest down, so the rising order checked below can't
    // simply be the order of the request.
    for (int i = 1233; i >= 0; --i) hello.notHeld->push_back(deltaURL(i));
    const SyncLinkedInDelta next = s.delta(hello);
    EXPECT_FALSE(next.full);
    ASSERT_EQ(next.rows.size(), 1234u);
    EXPECT_EQ(next.rows.front().profileURL, deltaURL(0));  // in text order, slice after slice
    EXPECT_EQ(next.rows[500].profileURL, deltaURL(500));
    EXPECT_EQ(next.rows.back().profileURL, deltaURL(1233));
}

TEST(LinkedInSyncDelta, PhoneItemsOvertakeQueuedMacItemsByTimeAndSlot) {
    DeltaStore s(2);
    const Date t = Date::since1970(1'700'000'000);
    const std::string url = deltaURL(0);
    // Archive and unarchive compete for one slot of a person. The Mac's two items, at t and t+10,
    // lie on either side of the phone's archive at t+5, so the phone's item removes the first and
    // leaves the second.
    s.store.answerOnMac(Kind::unarchive, url, std::nullopt, t);
    s.store.reasonOnMac("mentor", {url}, t);
    s.store.answerOnMac(Kind::archive, url, std::nullopt, t.adding(10));  // later than the phone's
    s.store.answerOnMac(Kind::notInPhone, deltaURL(1), std::nullopt, t);
    const std::vector<LinkedInPlace> home{
        LinkedInPlace{Layer::friend_, Ring::inner, std::nullopt, std::nullopt}};
    ASSERT_TRUE(s.store.placeOnMac(home, url, t));
    ASSERT_TRUE(s.store.placeOnMac(home, deltaURL(1), t));
    s.store.setTagsOnMac({"a"}, url, t);
    // A second tag edit for the same person takes the place of the first, so only "b" is sent
    // below.
    s.store.setTagsOnMac({"b"}, url, t.adding(1));

    SyncLinkedInHello hello;
    hello.answers = {SyncLinkedInAnswer{url, Kind::archive, std::nullopt, t.adding(5), SyncDevice::phone,
                                        std::nullopt, std::nullopt},
                     SyncLinkedInAnswer{"https://www.linkedin.com/in/nobody", Kind::archive, std::nullopt, t,
                                        SyncDevice::phone, std::nullopt, std::nullopt}};
    const std::vector<LinkedInPlace> office{
        LinkedInPlace{Layer::business, Ring::outer, std::nullopt, std::nullopt}};
    // The first edit has the same time as the Mac's, t, and wins the tie; the second is one second
    // older than the Mac's and loses.
    hello.places = std::vector<SyncLinkedInPlaces>{
        SyncLinkedInPlaces(url, office, t, SyncDevice::phone),
        SyncLinkedInPlaces(deltaURL(1), office, t.adding(-1), SyncDevice::phone)};
    hello.applied = std::vector<SyncLinkedInUpdateDone>{
        SyncLinkedInUpdateDone{url, LinkedInUpdateDone{t, t.adding(3), false}}};
    const SyncLinkedInDelta delta = s.delta(hello);

    // This names what was received, not what won: the archive for an address no row has and the
    // place edit that lost are both listed.
    EXPECT_EQ(delta.taken,
              (std::vector<std::string>{url + "|archive", "https://www.linkedin.com/in/nobody|archive",
                                        url + "|places", deltaURL(1) + "|places", url + "|applied"}));
    // The phone's archive removed the earlier queued unarchive, kept the later archive and the reason.
    std::vector<std::string> sent;
    for (const auto& a : delta.answers)
        sent.push_back(a.id() + "@" + std::to_string(a.actedAt.secondsSince1970));
    EXPECT_EQ(delta.answers.size(), 2u);
    EXPECT_EQ(delta.answers[0].kind, Kind::archive);
    EXPECT_EQ(delta.answers[1].kind, Kind::notInPhone);
    // The reason was queued on the Mac like the answers but goes out under notes, which is why
    // answers holds two items and not three.
    ASSERT_EQ(delta.notes->size(), 1u);
    EXPECT_EQ(delta.notes->at(0).kind, Kind::reason);
    // The tie went to the phone and took the Mac's place edit out; the older phone edit did not.
    ASSERT_EQ(delta.places->size(), 1u);
    EXPECT_EQ(delta.places->at(0).profileURL, deltaURL(1));
    ASSERT_EQ(delta.tags->size(), 1u);
    EXPECT_EQ(delta.tags->at(0).tags, std::vector<std::string>{"b"});

    std::map<std::string, LinkedInRecord> byURL;
    for (auto& r : s.store.records()) byURL[r.row.profileURL] = r;
    // The stored rows agree with the queue: the tie put the phone's office on row 0, and row 1
    // keeps the Mac's home.
    EXPECT_EQ(byURL[url].row.places, office);
    EXPECT_EQ(byURL[deltaURL(1)].row.places, home);
    EXPECT_TRUE(byURL[url].row.updateDone);
}

TEST(LinkedInOutreachBook, MovesReasonsOnceAndMergesOnlyWhatChanges) {
    ScratchDir dir;
    LinkedInMacStore store(dir / "state");
    const Date now = Date::since1970(1'700'000'000);
    const Calendar calendar = Calendar::current();
    EXPECT_TRUE(store.outreachBook(now, calendar).isEmpty());
    store.mergeOutreachBook(OutreachBook{}, now, calendar);
    // Neither reading the book nor merging an empty one brings the store into existence.
    EXPECT_FALSE(store.exists());

    LinkedInRecord likely = deltaRecord(1);
    likely.row.match = LinkedInMatch::likely("k");
    likely.row.reconnectReason = "  old   team ";
    LinkedInRecord confirmed = deltaRecord(2);
    confirmed.row.match = LinkedInMatch::confirmed("k2");
    confirmed.row.reconnectReason = "mentor";
    LinkedInRecord blank = deltaRecord(3);
    blank.row.reconnectReason = "   ";
    store.replace({likely, confirmed, blank});

    const OutreachBook book = store.outreachBook(now, calendar);
    EXPECT_EQ(book.members.size(), 1u);
    ASSERT_EQ(book.topics.size(), 1u);
    // Of the three reasons only the one on the likely row became a topic, with its ends trimmed
    // and inner spaces folded to one. The confirmed row's "mentor" and the blank reason made none.
    EXPECT_EQ(book.topics.begin()->second.name, "old team");
    // After the move, later reasons stay on the rows.
    store.reasonOnMac("new reason", {deltaURL(3)}, now);
    EXPECT_EQ(store.outreachBook(now, calendar), book);

    int changes = 0;
    store.changeOutreachBook(
        [&changes](OutreachBook&) {
            ++changes;
            return OutreachUndo{};
        },
        now, calendar);
    // The change function must run exactly once, since a second run would apply its edit twice.
    EXPECT_EQ(changes, 1);
    store.mergeOutreachBook(book, now, calendar);  // nothing newer: the stored book stays
    EXPECT_EQ(store.outreachBook(now, calendar), book);
}

}  // namespace linkedin_delta_test
}  // namespace plimsy
