/*
 * Checks what is kept and sent for the Reconnect list: waiting acts, ids of finished acts, the
 * outreach book and the last snapshot. The static functions of ReconnectEverywhereStore are tested
 * first on plain values, then two stores run through one shared sequence of calls, in which each
 * step builds on the one before. A finished act is remembered for 30 days so that receiving it
 * again doesn't bring it back. The last tests combine undo records and revert a whole run of book
 * changes with one of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "people/outreach/reconnect_everywhere_store.h"
#include "people/store/in_memory_orbit_repository.h"
#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace reconnect_everywhere_store_test {

using reconnecttest::kNewYork;
using reconnecttest::local;

const Date kStoreNow = local(2026, 3, 2, 9);

// The offset from kStoreNow sets the order of the acts, and the person lets two acts share an id
// but differ in content.
SyncReconnectAct storeAct(const std::string& id, double secondsAfter, const std::string& person = "1") {
    return SyncReconnectAct(id, ReconnectSubject::person(person), SyncReconnectAct::Kind::messageDone,
                            std::nullopt, std::nullopt, kStoreNow.adding(secondsAfter));
}

std::vector<std::string> actIDs(const std::vector<SyncReconnectAct>& acts) {
    std::vector<std::string> out;
    for (const SyncReconnectAct& act : acts) out.push_back(act.id);
    return out;
}

TEST(ReconnectEverywhereStoreTest, PrunedKeepsUnderThirtyDays) {
    struct Case {
        // The limit itself is already too old: an age of 2,591,999 seconds is kept and 2,592,000,
        // exactly 30 days, is not. A negative age gives a date after now, which is kept.
        double ageSeconds;
        bool kept;
    } cases[] = {
        {0, true},
        {29 * 86400 + 23 * 3600, true},
        {30 * 86400 - 1, true},
        {30 * 86400, false},
        {31 * 86400, false},
        {-3600, true},  // dated after now
    };
    for (const Case& c : cases) {
        auto out = ReconnectEverywhereStore::pruned({{"a", kStoreNow.adding(-c.ageSeconds)}}, kStoreNow);
        EXPECT_EQ(out.contains("a"), c.kept) << c.ageSeconds;
    }
    // The same limit exists in days and in seconds, and the two have to change together.
    EXPECT_EQ(ReconnectEverywhereStore::keepFinishedDays * 86400,
              ReconnectEverywhereStore::keepFinishedSeconds);
}

TEST(ReconnectEverywhereStoreTest, TakingJoinsByIdSkipsFinishedAndSorts) {
    // Acts sort by time first, so b at 5 seconds goes before a at 10, and by id when the times are
    // equal. The finished ids filter only the incoming acts: c is dropped on arrival, while a
    // waiting act with a finished id stays.
    struct Case {
        const char* name;
        std::vector<SyncReconnectAct> waiting, incoming;
        std::map<std::string, Date> finished;
        std::vector<std::string> ids;
    } cases[] = {
        {"finished id ignored, rest sorted",
         {storeAct("b", 20), storeAct("a", 10)},
         {storeAct("c", 5)},
         {{"c", kStoreNow}},
         {"a", "b"}},
        {"same at ordered by id", {}, {storeAct("z", 0), storeAct("m", 0)}, {}, {"m", "z"}},
        {"new act joins by time", {storeAct("a", 10)}, {storeAct("b", 5)}, {}, {"b", "a"}},
        {"waiting not compared with finished", {storeAct("a", 10)}, {}, {{"a", kStoreNow}}, {"a"}},
    };
    // The call takes the incoming acts before the waiting ones, the reverse of the order in the
    // struct. Both have the same type, so a swap would still compile.
    for (const Case& c : cases)
        EXPECT_EQ(actIDs(ReconnectEverywhereStore::taking(c.incoming, c.waiting, c.finished)), c.ids)
            << c.name;

    // An incoming act under a waiting id replaces its content.
    auto replaced = ReconnectEverywhereStore::taking({storeAct("a", 10, "2")}, {storeAct("a", 10, "1")}, {});
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].subject, ReconnectSubject::person("2"));
}

TEST(ReconnectEverywhereStoreTest, PushStampsFiltersTheBookAndListsDone) {
    OutreachBook book;
    book.topics["alumni"] = OutreachTopic{"alumni", "Alumni", 7, kStoreNow, kStoreNow};
    // Only "p:1" and "li:u" are sent. "p:" has nothing after its prefix and "x:1" has a prefix
    // that isn't sent.
    for (const char* subject : {"p:1", "p:", "li:u", "x:1"})
        book.members[std::string(subject) + "|alumni"] =
            OutreachMember{subject, "alumni", kStoreNow, true, false, kStoreNow};
    // Tries and holds go through the same subject filter: t1 and the hold on "p:" are left out, t2
    // and the hold on "p:1" stay. Topics and sawNo are passed on whole, even under a key that is
    // no subject.
    book.tries["t1"] = {"t1", "p:", "alumni", "2026-03-01", OutreachTry::Source::mark, kStoreNow, false};
    book.tries["t2"] = {"t2", "li:u", "alumni", "2026-03-01", OutreachTry::Source::mark, kStoreNow, false};
    book.holds["p:"] = OutreachHold{std::nullopt, kStoreNow};
    book.holds["p:1"] = OutreachHold{std::nullopt, kStoreNow};
    book.sawNo["anything"] = kStoreNow;

    // Without a snapshot the push still produces one, empty but for the time, the book and the
    // finished ids, which come out sorted.
    auto sent = ReconnectEverywhereStore::push(std::nullopt, book, {"b", "a"}, kStoreNow);
    EXPECT_EQ(sent.syncedAt, kStoreNow);
    EXPECT_FALSE(sent.running);
    EXPECT_TRUE(sent.rows.empty() && sent.cycles.empty() && sent.facts.empty() && sent.off.empty());
    EXPECT_FALSE(sent.next || sent.keys);
    EXPECT_EQ(sent.done, (std::vector<std::string>{"a", "b"}));
    std::vector<std::string> members;
    for (const auto& [key, member] : sent.book.members) members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"li:u|alumni", "p:1|alumni"}));
    EXPECT_EQ(sent.book.tries.size(), 1u);
    EXPECT_TRUE(sent.book.tries.contains("t2"));
    EXPECT_EQ(sent.book.holds.size(), 1u);
    EXPECT_EQ(sent.book.topics, book.topics);
    EXPECT_EQ(sent.book.sawNo, book.sawNo);

    // A given snapshot keeps its own fields.
    SyncReconnectFromPhone phone;
    phone.running = true;
    phone.off = {"9"};
    auto kept = ReconnectEverywhereStore::push(phone, OutreachBook{}, {}, kStoreNow);
    EXPECT_TRUE(kept.running);
    EXPECT_EQ(kept.off, phone.off);
    EXPECT_EQ(kept.syncedAt, kStoreNow);
}

// Both stores that keep the Reconnect list answer the same way.
void checkKeepsActsBookAndSnapshot(ReconnectEverywhereRepository& store) {
    // The store passed in must have no Reconnect data yet, because the later checks compare whole
    // lists.
    EXPECT_TRUE(store.outreachBook().isEmpty());
    EXPECT_TRUE(store.reconnectMacActs().empty());
    EXPECT_TRUE(store.reconnectActsFinished(kStoreNow).empty());
    EXPECT_FALSE(store.reconnectSnapshot());

    // Taken, finished, taken again: left out until the finish is forgotten.
    store.takeReconnectMacActs({storeAct("a", 0), storeAct("b", 1)});
    // Finishing takes the act off the waiting list and also records its id with the time; that
    // record is what stops the same act from being taken again below.
    store.finishReconnectMacActs({"a"}, kStoreNow);
    EXPECT_EQ(actIDs(store.reconnectMacActs()), (std::vector<std::string>{"b"}));
    store.takeReconnectMacActs({storeAct("a", 0)});
    EXPECT_EQ(actIDs(store.reconnectMacActs()), (std::vector<std::string>{"b"}));
    EXPECT_EQ(store.reconnectActsFinished(kStoreNow.adding(29 * 86400 + 23 * 3600)),
              (std::vector<std::string>{"a"}));
    // This read has an effect: asking with a moment 30 days on removes the old record from the
    // store. The calls that follow depend on it, so their order can't be changed.
    EXPECT_TRUE(store.reconnectActsFinished(kStoreNow.adding(30 * 86400)).empty());
    // Forgotten for good: an earlier moment does not bring it back.
    EXPECT_TRUE(store.reconnectActsFinished(kStoreNow).empty());
    // With the record gone the same act is accepted again and sorts before b, being one second
    // earlier.
    store.takeReconnectMacActs({storeAct("a", 0)});
    EXPECT_EQ(actIDs(store.reconnectMacActs()), (std::vector<std::string>{"a", "b"}));

    // The snapshot is stored as given.
    SyncReconnectFromPhone snapshot;
    // Ten minutes before kStoreNow, so a store that put its own time on the snapshot would fail
    // the comparison.
    snapshot.syncedAt = kStoreNow.adding(-600);
    store.setReconnectSnapshot(snapshot);
    EXPECT_EQ(store.reconnectSnapshot(), snapshot);

    // Book changes return the change's record; merges join by stamps.
    OutreachUndo record = store.changeOutreachBook([](OutreachBook& book) {
        // The change runs on the store's own book, and its undo record is handed back to the
        // caller. The topic is added as "Alumni" but found under the lower-case key "alumni".
        return book.add({"p:1"}, {"Alumni"}, OutreachStart::notYet, "2026-03-02", kStoreNow,
                        [] { return "x"; });
    });
    EXPECT_TRUE(record.members.contains("p:1|alumni"));
    EXPECT_TRUE(store.outreachBook().members.contains("p:1|alumni"));
    // This id exists only in the other book, so finding it afterwards shows that the merge reached
    // the stored one.
    OutreachBook other;
    other.sawNo["p:2"] = kStoreNow;
    store.mergeOutreachBook(other);
    EXPECT_TRUE(store.outreachBook().sawNo.contains("p:2"));
}

TEST(ReconnectEverywhereStoreTest, MemoryRepositoryKeepsActsBookAndSnapshot) {
    MemoryReconnectEverywhereRepository store;
    checkKeepsActsBookAndSnapshot(store);
}

TEST(ReconnectEverywhereStoreTest, PeopleStoreKeepsActsBookAndSnapshot) {
    // The fixed clock returns the same moment the checks pass in, so nothing depends on when the
    // test runs.
    InMemoryOrbitRepository store(SyntheticBook::small(), std::nullopt, [] { return kStoreNow; });
    checkKeepsActsBookAndSnapshot(store);
}

TEST(ReconnectEverywhereStoreTest, PeopleStoreKeepsTheListThroughAResetAndAPurge) {
    InMemoryOrbitRepository store(SyntheticBook::small(), std::nullopt, [] { return kStoreNow; });
    store.takeReconnectMacActs({storeAct("a", 0), storeAct("b", 1)});
    // Leaves one act finished and one waiting, so both lists have something to lose.
    store.finishReconnectMacActs({"a"}, kStoreNow);
    store.changeOutreachBook([](OutreachBook& book) {
        return book.add({"p:1"}, {"Alumni"}, OutreachStart::notYet, "2026-03-02", kStoreNow,
                        [] { return "x"; });
    });
    SyncReconnectFromPhone snapshot;
    snapshot.syncedAt = kStoreNow.adding(-600);
    store.setReconnectSnapshot(snapshot);
    // Both run on the same store, so the purge works on what the reset left behind. The name tells
    // which of the two lost something.
    for (const auto& [name, clear] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"reset", [&] { store.resetAll(); }}, {"purge", [&] { store.purgeAll(); }}}) {
        clear();
        EXPECT_EQ(actIDs(store.reconnectMacActs()), (std::vector<std::string>{"b"})) << name;
        EXPECT_EQ(store.reconnectActsFinished(kStoreNow), (std::vector<std::string>{"a"})) << name;
        EXPECT_TRUE(store.outreachBook().members.contains("p:1|alumni")) << name;
        EXPECT_EQ(store.reconnectSnapshot(), snapshot) << name;
    }
}

// --- Combining undo records -------------------------------------------------------------------

TEST(OutreachUndoCombiningTest, FirstRecordedStateWinsPerMap) {
    const OutreachMember before{"p:1", "a", kStoreNow, true, false, kStoreNow};
    const OutreachMember later{"p:1", "a", kStoreNow, false, false, kStoreNow.adding(5)};
    OutreachUndo first;
    // None records that the member did not exist before the change. It has to survive combining,
    // or undoing the whole run would go back to a state from the middle of it.
    first.members["p:1|a"] = std::nullopt;
    OutreachUndo second;
    second.members["p:1|a"] = before;
    second.tries["p:1|a"] = std::nullopt;  // same text, other map
    second.holds["p:1"] = OutreachHold{std::nullopt, kStoreNow};

    OutreachUndo combined = first;
    combined.absorb(second);
    EXPECT_EQ(combined.members.at("p:1|a"), std::nullopt);  // a none entry is still an entry
    EXPECT_TRUE(combined.tries.contains("p:1|a"));
    EXPECT_TRUE(combined.holds.contains("p:1"));

    OutreachUndo reversed = second;
    // merge follows the same rule as absorb: the record it is called on counts as the earlier one
    // and keeps its entry. The result therefore depends on which side is which.
    reversed.merge(first);
    EXPECT_EQ(reversed.members.at("p:1|a"), before);
    EXPECT_NE(combined, reversed);

    OutreachUndo copy = second;
    // An empty record changes nothing on either side, so a run can be collected starting from an
    // empty one.
    copy.absorb(OutreachUndo{});
    EXPECT_EQ(copy, second);
    OutreachUndo empty;
    empty.absorb(second);
    EXPECT_EQ(empty, second);
    (void)later;
}

TEST(OutreachUndoCombiningTest, UndoingACombinedRecordRevertsTheWholeRun) {
    int next = 0;
    // Gives a new id on each call, because the book keeps tries by id and a repeated one would not
    // stand for a separate try.
    auto ids = [&] { return "t" + std::to_string(++next); };
    OutreachBook book;
    OutreachUndo record = book.add({"p:1"}, {"Alumni"}, OutreachStart::once, "2026-03-02", kStoreNow, ids);
    // Later records are absorbed into the first one, in the order the changes were made, so the
    // state before the run is what undo returns to.
    record.absorb(book.add({"p:1"}, {"Chess", "Band"}, OutreachStart::notYet, "2026-03-02", kStoreNow, ids));
    OutreachUndo tried;
    for (const char* topic : {"alumni", "band", "chess"})
        tried.merge(book.markTried("p:1", {topic}, "2026-03-02", OutreachTry::Source::mark, kStoreNow, ids));
    // Each topic is marked in a call of its own, and the merged record still lists all three
    // tries.
    EXPECT_EQ(tried.addedTries().size(), 3u);
    record.absorb(tried);

    // Undo runs a minute later and removes the memberships, while the tries stay in the book
    // marked as deleted.
    book.undo(record, kStoreNow.adding(60));
    EXPECT_TRUE(book.memberships("p:1").empty());
    for (const auto& [id, attempt] : book.tries) EXPECT_TRUE(attempt.deleted) << id;
    EXPECT_EQ(book.topics.size(), 3u);  // created topics stay
}

}  // namespace reconnect_everywhere_store_test
}  // namespace plimsy
