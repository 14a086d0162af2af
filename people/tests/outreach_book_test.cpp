/*
 * Exercises OutreachBook, a value made of five maps (topics, members, tries, holds and sawNo), by
 * building small books in memory and comparing entries or whole books. The first tests cover
 * reading: JSON, key folding, sorted lists, status, due dates and strip counts. The edit tests
 * pass an explicit time to each change and hand the OutreachUndo it returns back to the same book.
 * The merge tests combine books in both directions, because stamps and tie rules should pick the
 * winner, not the side that calls. Stamps are kT or an offset from it, so the stamp in an expected
 * value tells which step wrote the entry.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/outreach/outreach_book.h"
#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace outreach_book_test {

using reconnecttest::kNewYork;
using reconnecttest::local;

// The hour matters: a dueAt that returns kT came from a stored addedAt, while one worked out from
// a day key equals a local() date given without an hour.
const Date kT = local(2026, 3, 2, 9);

// Ids "id1", "id2", ... in call order.
struct Ids {
    int next = 0;
    std::vector<std::string> given;
    // The lambda captures this, so the Ids object must outlive its use. The counter lives in the
    // object, so a second source() taken from it goes on counting instead of starting at id1
    // again. Each id drawn is recorded in given, which lets a test see how many were asked for.
    OutreachBook::NewID source() {
        return [this] {
            given.push_back("id" + std::to_string(++next));
            return given.back();
        };
    }
};

// The day and the stamp are separate: day is the calendar day the try counts for, and at is the
// time of the last write, which breaks ties in order and decides merges.
OutreachTry attempt(const std::string& id, const std::string& subject, const std::string& topic,
                    const std::string& day, Date at = kT, bool deleted = false) {
    return {id, subject, topic, day, OutreachTry::Source::mark, at, deleted};
}

// The member's map key is the subject, a bar and the topic key, the same form that add writes. The
// membership starts on and not done, and nothing has been tried yet.
OutreachBook bookWithAlumni(std::int64_t gap = 7) {
    OutreachBook book;
    book.topics["alumni"] = OutreachTopic{"alumni", "Alumni", gap, kT, kT};
    book.members["p:1|alumni"] = OutreachMember{"p:1", "alumni", kT, true, false, kT};
    return book;
}

TEST(OutreachBookTest, JsonWritesFiveMapsAndReadsMissingOnesAsEmpty) {
    // Compared as text, so the short field names are pinned along with the fact that empty maps
    // are still written. The names come out in alphabetical order because nlohmann's default
    // object sorts its keys.
    EXPECT_EQ(json::encode(nlohmann::json(OutreachBook{})), R"({"hd":{},"mb":{},"no":{},"tp":{},"tr":{}})");
    EXPECT_TRUE(json::decode("{}").get<OutreachBook>().isEmpty());
    // Absent maps and a map that is null both read as empty, so the one entry under "tr" is all
    // this book holds.
    auto onlyTries =
        json::decode(
            R"({"tr":{"t":{"id":"t","s":"p:1","t":"a","dy":"2026-01-01","src":"ad","at":0,"x":false}},)"
            R"("mb":null})")
            .get<OutreachBook>();
    EXPECT_EQ(onlyTries.tries.size(), 1u);
    EXPECT_TRUE(onlyTries.members.empty() && onlyTries.topics.empty() && onlyTries.holds.empty());
    // The leniency covers absence only: a list in place of a map throws, and so does a topic entry
    // that lacks its other fields.
    EXPECT_THROW(json::decode(R"({"tp":[]})").get<OutreachBook>(), json::JsonError);
    EXPECT_THROW(json::decode(R"({"tp":{"a":{"k":"a"}}})").get<OutreachBook>(), json::JsonError);

    // Each of the five maps gets an entry before the round trip, so a map dropped by either
    // direction would break the equality.
    OutreachBook book = bookWithAlumni();
    book.tries["t"] = attempt("t", "p:1", "alumni", "2026-03-01");
    book.sawNo["li:u"] = kT;
    book.holds["p:1"] = OutreachHold{kT.adding(86400), kT};
    EXPECT_EQ(json::decode(json::encode(nlohmann::json(book))).get<OutreachBook>(), book);
}

TEST(OutreachBookTest, KeysListsAndMemberships) {
    EXPECT_EQ(OutreachBook::key("   "), std::nullopt);
    // Folding removes case, accents and outer spaces and collapses inner runs of spaces.
    // Full-width letters become plain ones, so all these spellings meet in one topic.
    EXPECT_EQ(OutreachBook::key(" Café  CREW "), OutreachBook::key("cafe crew"));
    EXPECT_EQ(OutreachBook::key("Ｃａｆｅ"), "cafe");

    OutreachBook book;
    book.topics["b"] = OutreachTopic{"b", "beta", 7, kT, kT};
    book.topics["a"] = OutreachTopic{"a", "Alpha", 7, kT, kT};
    book.topics["c"] = OutreachTopic{"c", "Charlie", 7, kT, kT};
    book.members["p:2|b"] = OutreachMember{"p:2", "b", kT, true, false, kT};
    book.members["p:2|zz"] = OutreachMember{"p:2", "zz", kT, true, true, kT};  // no topic: sorts by key
    book.members["p:2|a"] = OutreachMember{"p:2", "a", kT, true, false, kT};
    book.members["p:2|c"] = OutreachMember{"p:2", "c", kT, false, false, kT};  // off
    book.members["p:1|b"] = OutreachMember{"p:1", "b", kT, true, false, kT};

    std::vector<std::string> names;
    for (const OutreachTopic& topic : book.topicList()) names.push_back(topic.name);
    // In byte order "beta" would come after "Charlie", as capitals sort first, so the list is
    // ordered without regard to case.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "Charlie"}));
    std::vector<std::string> topics;
    for (const OutreachMember& member : book.memberships("p:2")) topics.push_back(member.topic);
    // The off membership "c" is left out, while the done one, "zz", stays in the list even though
    // the book has no such topic.
    EXPECT_EQ(topics, (std::vector<std::string>{"a", "b", "zz"}));
    std::vector<std::string> subjects;
    for (const OutreachMember& member : book.membershipsOnTopic("b")) subjects.push_back(member.subject);
    EXPECT_EQ(subjects, (std::vector<std::string>{"p:1", "p:2"}));
    EXPECT_TRUE(book.membershipsOnTopic("c").empty());
    // everOn asks whether a membership exists, on or off. That is why it is true for the off "c"
    // of p:2, for which status gives nothing, and false for p:1, which has no entry there.
    EXPECT_TRUE(book.everOn("p:2", "c"));
    EXPECT_FALSE(book.everOn("p:1", "c"));
    EXPECT_EQ(book.status("p:2", "c", "2026-03-02", kNewYork), std::nullopt);
    EXPECT_EQ(book.topic("a")->name, "Alpha");
    // Lookup takes the folded key and not the display name, and answers a miss with a null
    // pointer, so callers must test the result before using it.
    EXPECT_EQ(book.topic("Alpha"), nullptr);
}

TEST(OutreachBookTest, StatusGroupsAndDueDates) {
    OutreachBook book = bookWithAlumni();
    // Never tried: not tried yet, due from when it was added.
    auto fresh = book.status("p:1", "alumni", "2026-03-02", kNewYork);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->group, OutreachGroup::notTriedYet);
    EXPECT_EQ(fresh->dueOn, std::nullopt);
    EXPECT_EQ(book.dueAt("p:1", "alumni", "2026-03-02", kNewYork), kT);

    // Two tries share a day, so the stamp orders them, against the order of their ids. The deleted
    // try and the one for p:2 have later days on purpose: if counted, they would move the due day
    // to 2026-03-27 or 2026-04-01.
    book.tries["a"] = attempt("a", "p:1", "alumni", "2026-03-10", kT.adding(10));
    book.tries["b"] = attempt("b", "p:1", "alumni", "2026-03-10", kT.adding(5));
    book.tries["gone"] = attempt("gone", "p:1", "alumni", "2026-03-20", kT, true);
    book.tries["other"] = attempt("other", "p:2", "alumni", "2026-03-25");
    std::vector<std::string> order;
    for (const OutreachTry& each : book.triesOf("p:1", "alumni")) order.push_back(each.id);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));  // the later stamp is the last

    struct Case {
        const char* today;
        OutreachGroup group;
    };
    // The last try on 2026-03-10 plus the gap of 7 gives 2026-03-17. The day before is still
    // waiting, and the due day itself already counts as due again.
    for (const Case& c :
         {Case{"2026-03-16", OutreachGroup::waiting}, Case{"2026-03-17", OutreachGroup::dueAgain},
          Case{"2026-03-18", OutreachGroup::dueAgain}}) {
        auto status = book.status("p:1", "alumni", c.today, kNewYork);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->group, c.group) << c.today;
        EXPECT_EQ(status->tries, 2);
        EXPECT_EQ(status->lastTry, "2026-03-10");
        EXPECT_EQ(status->dueOn, "2026-03-17");
    }
    // dueAt gives the start of the due day in the zone even while the group is still waiting.
    EXPECT_EQ(book.dueAt("p:1", "alumni", "2026-03-11", kNewYork), local(2026, 3, 17));

    // Done outranks the date: the group is done and dueAt is empty, yet status still reports the
    // due day worked out from the tries.
    book.members["p:1|alumni"].done = true;
    auto done = book.status("p:1", "alumni", "2026-03-11", kNewYork);
    EXPECT_EQ(done->group, OutreachGroup::done);
    EXPECT_TRUE(done->done);
    EXPECT_EQ(done->dueOn, "2026-03-17");
    EXPECT_EQ(book.dueAt("p:1", "alumni", "2026-03-11", kNewYork), std::nullopt);

    // A last try whose day does not read: no due day, not tried yet.
    OutreachBook odd = bookWithAlumni();
    odd.tries["x"] = attempt("x", "p:1", "alumni", "someday");
    auto unread = odd.status("p:1", "alumni", "2026-03-11", kNewYork);
    EXPECT_EQ(unread->group, OutreachGroup::notTriedYet);
    // The unreadable try is counted all the same. As it yields no due day, dueAt falls back to the
    // time the membership was added.
    EXPECT_EQ(unread->tries, 1);
    EXPECT_EQ(odd.dueAt("p:1", "alumni", "2026-03-11", kNewYork), kT);

    // Without its topic the gap is 7.
    OutreachBook orphan;
    orphan.members["p:1|gone"] = OutreachMember{"p:1", "gone", kT, true, false, kT};
    orphan.tries["x"] = attempt("x", "p:1", "gone", "2026-03-01");
    EXPECT_EQ(orphan.status("p:1", "gone", "2026-03-01", kNewYork)->dueOn, "2026-03-08");
}

TEST(OutreachBookTest, StripHoldsAndReducedBook) {
    OutreachBook book = bookWithAlumni();
    book.members["p:2|alumni"] = OutreachMember{"p:2", "alumni", kT, true, true, kT};
    book.members["p:3|alumni"] = OutreachMember{"p:3", "alumni", kT, true, false, kT};
    book.members["p:4|alumni"] = OutreachMember{"p:4", "alumni", kT, false, false, kT};
    book.tries["t"] = attempt("t", "p:3", "alumni", "2026-03-01");
    // p:1 was never tried, p:2 is done, and p:3 was tried on 2026-03-01 and so waits until
    // 2026-03-08. p:4 is off and belongs to no count, which leaves 3 people.
    OutreachStrip strip = book.strip("alumni", "2026-03-02", kNewYork);
    EXPECT_EQ(strip.people, 3);
    EXPECT_EQ(strip.notTriedYet, 1);
    EXPECT_EQ(strip.done, 1);
    EXPECT_EQ(strip.waiting, 1);
    // The last argument names subjects to skip, and skipping p:2 lowers both the total and the
    // done count.
    OutreachStrip without = book.strip("alumni", "2026-03-02", kNewYork, {"p:2"});
    EXPECT_EQ(without.people, 2);
    EXPECT_EQ(without.done, 0);

    // A hold is in force only while its end is strictly later than the time asked about: an end at
    // kT is over at kT, one a second later is not. An entry without an end is a released hold and
    // reads the same as no entry.
    book.holds["p:1"] = OutreachHold{kT, kT};
    book.holds["p:2"] = OutreachHold{kT.adding(1), kT};
    book.holds["p:3"] = OutreachHold{std::nullopt, kT};
    EXPECT_EQ(book.heldUntil("p:1", kT), std::nullopt);  // ends now
    EXPECT_EQ(book.heldUntil("p:2", kT), kT.adding(1));
    EXPECT_EQ(book.heldUntil("p:3", kT), std::nullopt);
    EXPECT_EQ(book.heldUntil("p:9", kT), std::nullopt);

    book.sawNo["p:1"] = kT;
    // The filter applies to members, tries and holds by subject. Topics and sawNo pass through
    // whole, even the sawNo entry for p:1, a subject the predicate refuses.
    OutreachBook none = book.only([](const std::string&) { return false; });
    EXPECT_EQ(none.topics, book.topics);
    EXPECT_EQ(none.sawNo, book.sawNo);
    EXPECT_TRUE(none.members.empty() && none.tries.empty() && none.holds.empty());
    OutreachBook three = book.only([](const std::string& subject) { return subject == "p:3"; });
    EXPECT_EQ(three.members.size(), 1u);
    EXPECT_EQ(three.tries.size(), 1u);
    EXPECT_EQ(three.holds.size(), 1u);
}

// --- Edits and undo -------------------------------------------------------------------------

TEST(OutreachEditsTest, AddMakesOneTopicPerKeyAndUndoTakesItAllBack) {
    OutreachBook book;
    Ids ids;
    // "Old  Team" and "old team" fold to one key and the blank name has none, so three names make
    // one topic. The first spelling supplies the display name, with its double space collapsed.
    // OutreachStart::twice logs two tries on the given day.
    OutreachUndo undo = book.add({"p:1"}, {"Old  Team", "old team", "   "}, OutreachStart::twice,
                                 "2026-03-02", kT, ids.source());
    ASSERT_EQ(book.topics.size(), 1u);
    EXPECT_EQ(book.topics.at("old team"), (OutreachTopic{"old team", "Old Team", 7, kT, kT}));
    EXPECT_EQ(book.members.at("p:1|old team"), (OutreachMember{"p:1", "old team", kT, true, false, kT}));
    ASSERT_EQ(book.tries.size(), 2u);
    EXPECT_EQ(book.tries.at("id1").source, OutreachTry::Source::start);
    EXPECT_EQ(book.tries.at("id1").day, "2026-03-02");
    // An undo record maps every touched entry to its value before the edit, and nullopt stands for
    // "was not there". addedTries lists the tries recorded that way.
    EXPECT_EQ(undo.topics, (std::map<std::string, std::optional<OutreachTopic>>{{"old team", std::nullopt}}));
    EXPECT_EQ(undo.members.size(), 1u);
    EXPECT_EQ(undo.addedTries(), (std::vector<std::string>{"id1", "id2"}));
    EXPECT_TRUE(undo.holds.empty());

    const Date later = kT.adding(60);
    // Undoing an addition erases nothing: the membership goes off and the tries are marked
    // deleted, all with the undo's stamp. An erased entry would come back on merging with a book
    // that still had it, since merging keeps entries found on one side only.
    book.undo(undo, later);
    EXPECT_EQ(book.members.at("p:1|old team"), (OutreachMember{"p:1", "old team", kT, false, false, later}));
    EXPECT_TRUE(book.tries.at("id1").deleted && book.tries.at("id2").deleted);
    EXPECT_EQ(book.tries.at("id2").at, later);
    EXPECT_EQ(book.topics.at("old team").at, kT);  // the topic stays as made

    // With no subjects the topics are still made; with no names nothing happens.
    OutreachBook empty;
    EXPECT_FALSE(empty.add({}, {"New"}, OutreachStart::once, "2026-03-02", kT, ids.source()).isEmpty());
    EXPECT_TRUE(empty.topics.contains("new"));
    EXPECT_TRUE(empty.add({"p:1"}, {}, OutreachStart::once, "2026-03-02", kT, ids.source()).isEmpty());
}

TEST(OutreachEditsTest, AddingAgainDependsOnTheMembershipsStanding) {
    Ids ids;
    // On and not done: nothing.
    OutreachBook on = bookWithAlumni();
    OutreachBook before = on;
    EXPECT_TRUE(on.add({"p:1"}, {"Alumni"}, OutreachStart::twice, "2026-03-05", kT.adding(9), ids.source())
                    .isEmpty());
    // The whole book is compared, so neither a stamp nor a starting try may appear, although the
    // call asks for two tries.
    EXPECT_EQ(on, before);

    // Done: reopened, added-at kept, no tries.
    OutreachBook done = bookWithAlumni();
    done.members["p:1|alumni"].done = true;
    OutreachUndo reopened =
        done.add({"p:1"}, {"alumni"}, OutreachStart::twice, "2026-03-05", kT.adding(9), ids.source());
    EXPECT_EQ(done.members.at("p:1|alumni"),
              (OutreachMember{"p:1", "alumni", kT, true, false, kT.adding(9)}));
    EXPECT_TRUE(done.tries.empty());
    // The undo record keeps the membership as it was, done flag included, so that undoing the
    // reopening can close it again.
    EXPECT_EQ(reopened.members.at("p:1|alumni")->done, true);

    // Off: back on from now, with the starting tries.
    OutreachBook off = bookWithAlumni();
    off.members["p:1|alumni"].on = false;
    off.add({"p:1"}, {"alumni"}, OutreachStart::once, "2026-03-05", kT.adding(9), ids.source());
    // addedAt moves because an untried membership is due from that time; reopening a done one
    // above leaves it alone.
    EXPECT_EQ(off.members.at("p:1|alumni").addedAt, kT.adding(9));
    EXPECT_EQ(off.tries.size(), 1u);
}

TEST(OutreachEditsTest, MarkTriedLogsInKeyOrderOnlyWhereTheSubjectIsOn) {
    OutreachBook book;
    book.members["p:1|a"] = OutreachMember{"p:1", "a", kT, true, true, kT};
    book.members["p:1|b"] = OutreachMember{"p:1", "b", kT, true, false, kT};
    book.members["p:1|c"] = OutreachMember{"p:1", "c", kT, false, false, kT};
    Ids ids;
    // The topics are sorted and duplicates dropped before ids are drawn, so "a" gets id1 and "b"
    // gets id2. The off "c" and the unknown "d" use up no id. The done "a" is logged too, and its
    // membership stays as it is, so the undo holds tries only.
    OutreachUndo undo = book.markTried("p:1", {"b", "a", "b", "c", "d"}, "2026-03-03",
                                       OutreachTry::Source::macSent, kT, ids.source());
    EXPECT_EQ(ids.given, (std::vector<std::string>{"id1", "id2"}));
    EXPECT_EQ(book.tries.at("id1").topic, "a");
    EXPECT_EQ(book.tries.at("id2").topic, "b");
    EXPECT_EQ(book.tries.at("id2").source, OutreachTry::Source::macSent);
    EXPECT_EQ(undo.addedTries(), ids.given);
    EXPECT_TRUE(undo.members.empty() && undo.topics.empty());
}

TEST(OutreachEditsTest, EachEditWithItsUndoRestoresTheBook) {
    // The book holds an open and a done membership, a live try and a hold, so every row of the
    // table has something to change. The edit and undo times differ from kT and from each other,
    // which shows who wrote a stamp.
    OutreachBook start = bookWithAlumni();
    start.members["p:2|alumni"] = OutreachMember{"p:2", "alumni", kT, true, true, kT};
    start.tries["t"] = attempt("t", "p:1", "alumni", "2026-03-01");
    start.holds["p:1"] = OutreachHold{kT.adding(99), kT};
    const Date edit = kT.adding(100);
    const Date undone = kT.adding(200);

    struct Case {
        const char* name;
        std::function<OutreachUndo(OutreachBook&)> run;
    };
    const std::vector<Case> table{
        {"moveTry", [&](OutreachBook& b) { return b.moveTry("t", "2026-03-04", edit); }},
        {"deleteTry", [&](OutreachBook& b) { return b.deleteTry("t", edit); }},
        {"setDone", [&](OutreachBook& b) { return b.setDone("p:1", "alumni", true, edit); }},
        {"setDone off", [&](OutreachBook& b) { return b.setDone("p:2", "alumni", false, edit); }},
        {"remove", [&](OutreachBook& b) { return b.remove("p:2", "alumni", edit); }},
        {"setGap", [&](OutreachBook& b) { return b.setGap("alumni", 30, edit); }},
        {"hold", [&](OutreachBook& b) { return b.hold("p:1", std::nullopt, edit); }},
    };
    for (const Case& c : table) {
        // Each row works on a fresh copy, so no row depends on what an earlier one left behind.
        OutreachBook book = start;
        OutreachUndo undo = c.run(book);
        EXPECT_FALSE(undo.isEmpty()) << c.name;
        EXPECT_NE(book, start) << c.name;
        // The restored entry takes the undo's stamp, kT + 200, and not its old one. With the old
        // stamp, a merge with a book that had seen the edit at kT + 100 would let the edit win
        // again.
        book.undo(undo, undone);
        // Everything as before, except the restored entry's stamp, which is the undo's.
        OutreachBook expected = start;
        // The edits in the table touch entries that start already has, so operator[] finds them
        // and adds no blank ones to the expected book.
        for (const auto& [id, prior] : undo.members) expected.members[id].at = undone;
        for (const auto& [id, prior] : undo.tries) expected.tries[id].at = undone;
        for (const auto& [key, prior] : undo.topics) expected.topics[key].at = undone;
        for (const auto& [key, prior] : undo.holds) expected.holds[key].at = undone;
        EXPECT_EQ(book, expected) << c.name;
    }
}

TEST(OutreachEditsTest, EditsThatFindNothingToChange) {
    OutreachBook book = bookWithAlumni();
    book.tries["t"] = attempt("t", "p:1", "alumni", "2026-03-01");
    book.tries["gone"] = attempt("gone", "p:1", "alumni", "2026-03-01", kT, true);
    book.members["p:3|alumni"] = OutreachMember{"p:3", "alumni", kT, false, false, kT};
    const OutreachBook before = book;
    const Date now = kT.adding(5);
    // These edits find the value already in place, the entry deleted or off, or no entry at all.
    // Each returns an empty undo and must not restamp anything, since a newer stamp would win
    // merges without any real change.
    EXPECT_TRUE(book.moveTry("t", "2026-03-01", now).isEmpty());
    EXPECT_TRUE(book.moveTry("gone", "2026-03-09", now).isEmpty());
    EXPECT_TRUE(book.moveTry("nope", "2026-03-09", now).isEmpty());
    EXPECT_TRUE(book.deleteTry("gone", now).isEmpty());
    EXPECT_TRUE(book.setDone("p:1", "alumni", false, now).isEmpty());
    EXPECT_TRUE(book.setDone("p:3", "alumni", true, now).isEmpty());  // off cannot be done
    EXPECT_TRUE(book.remove("p:3", "alumni", now).isEmpty());
    EXPECT_TRUE(book.setGap("alumni", 7, now).isEmpty());
    EXPECT_TRUE(book.setGap("alumni", -4, now).isEmpty());  // -4 is 7
    EXPECT_TRUE(book.setGap("nope", 14, now).isEmpty());
    EXPECT_EQ(book, before);

    // 5 is not an accepted gap and becomes 7, which the topic already has. 14 is accepted, so it
    // is stored and the topic is restamped.
    book.setGap("alumni", 5, now);
    EXPECT_EQ(book.topics.at("alumni").gapDays, 7);
    book.setGap("alumni", 14, now);
    EXPECT_EQ(book.topics.at("alumni").gapDays, 14);
    EXPECT_EQ(book.topics.at("alumni").at, now);

    // Removing turns the membership off and keeps it with its addedAt, so a merge can carry the
    // removal over to another book.
    book.remove("p:1", "alumni", now);
    EXPECT_FALSE(book.members.at("p:1|alumni").on);
    EXPECT_EQ(book.members.at("p:1|alumni").addedAt, kT);
}

TEST(OutreachEditsTest, SayNoKeepsTheLaterAndHoldUndoLeavesAReleasedHold) {
    OutreachBook book;
    // The map keeps the latest time per subject: a call ten seconds earlier than kT changes
    // nothing, one ten seconds later replaces it.
    book.sayNo("p:1", kT);
    book.sayNo("p:1", kT.adding(-10));
    EXPECT_EQ(book.sawNo.at("p:1"), kT);
    book.sayNo("p:1", kT.adding(10));
    EXPECT_EQ(book.sawNo.at("p:1"), kT.adding(10));

    OutreachUndo undo = book.hold("li:u", kT.adding(86400), kT);
    EXPECT_EQ(book.heldUntil("li:u", kT), kT.adding(86400));
    EXPECT_EQ(undo.holds, (std::map<std::string, std::optional<OutreachHold>>{{"li:u", std::nullopt}}));
    // Undoing a first hold leaves an entry with no end and the undo's stamp. That later stamp lets
    // the release win a merge against a copy where the hold still stands.
    book.undo(undo, kT.adding(5));
    EXPECT_EQ(book.holds.at("li:u"), (OutreachHold{std::nullopt, kT.adding(5)}));
    EXPECT_EQ(book.heldUntil("li:u", kT), std::nullopt);
    // A hold always writes, even unchanged.
    EXPECT_FALSE(book.hold("li:u", std::nullopt, kT.adding(6)).isEmpty());
    EXPECT_EQ(book.holds.at("li:u").at, kT.adding(6));
}

// --- Merging and rekeying -------------------------------------------------------------------

TEST(OutreachMergeTest, TieTable) {
    const Date at = kT;
    const Date later = kT.adding(1);
    auto member = [](bool on, bool done, Date addedAt, Date stamp) {
        return OutreachMember{"p:1", "a", addedAt, on, done, stamp};
    };
    struct MemberCase {
        const char* name;
        OutreachMember own, other, winner;
    };
    // At equal stamps off beats on, then done beats open, then the earlier addedAt wins. The
    // winner is taken whole: in "off kept" the other side is done, but the result is not.
    const std::vector<MemberCase> members{
        {"later stamp", member(false, false, at, at), member(true, false, at, later),
         member(true, false, at, later)},
        {"off wins", member(true, false, at, at), member(false, false, at, at), member(false, false, at, at)},
        {"off kept", member(false, false, at, at), member(true, true, at, at), member(false, false, at, at)},
        {"done wins", member(true, false, at, at), member(true, true, at, at), member(true, true, at, at)},
        {"earlier added", member(true, false, later, at), member(true, false, at, at),
         member(true, false, at, at)},
    };
    for (const MemberCase& c : members) {
        OutreachBook own, other;
        // Entries are paired by their map key, so "k" works here although it does not match the
        // subject and topic inside.
        own.members["k"] = c.own;
        other.members["k"] = c.other;
        EXPECT_EQ(own.merged(other).members.at("k"), c.winner) << c.name;
        EXPECT_EQ(other.merged(own).members.at("k"), c.winner) << c.name << " (swapped)";
    }

    auto tryOf = [](const std::string& day, bool deleted, Date stamp) {
        return OutreachTry{"t", "p:1", "a", day, OutreachTry::Source::mark, stamp, deleted};
    };
    struct TryCase {
        const char* name;
        OutreachTry own, other, winner;
    };
    // At equal stamps a deletion wins, and between two live tries the earlier day does. A live
    // copy with a later stamp beats a deletion, which is how an undone delete survives a merge.
    const std::vector<TryCase> tries{
        {"deleted wins", tryOf("2026-03-01", false, at), tryOf("2026-03-01", true, at),
         tryOf("2026-03-01", true, at)},
        {"undo restores", tryOf("2026-03-01", true, at), tryOf("2026-03-01", false, later),
         tryOf("2026-03-01", false, later)},
        {"earlier day", tryOf("2026-03-09", false, at), tryOf("2026-03-04", false, at),
         tryOf("2026-03-04", false, at)},
    };
    for (const TryCase& c : tries) {
        OutreachBook own, other;
        own.tries["t"] = c.own;
        other.tries["t"] = c.other;
        EXPECT_EQ(own.merged(other).tries.at("t"), c.winner) << c.name;
        EXPECT_EQ(other.merged(own).tries.at("t"), c.winner) << c.name << " (swapped)";
    }

    struct TopicCase {
        const char* name;
        OutreachTopic own, other, winner;
    };
    // At equal stamps the larger gap wins, then the name that sorts first; "Alumni" precedes
    // "alumni" because capitals come first in byte order. A later stamp overrides this, so a gap
    // of 3 can replace one of 30.
    const std::vector<TopicCase> topics{
        {"larger gap", {"a", "A", 7, at, at}, {"a", "A", 14, at, at}, {"a", "A", 14, at, at}},
        {"name first", {"a", "alumni", 7, at, at}, {"a", "Alumni", 7, at, at}, {"a", "Alumni", 7, at, at}},
        {"later stamp", {"a", "A", 30, at, at}, {"a", "A", 3, at, later}, {"a", "A", 3, at, later}},
    };
    for (const TopicCase& c : topics) {
        OutreachBook own, other;
        own.topics["a"] = c.own;
        other.topics["a"] = c.other;
        EXPECT_EQ(own.merged(other).topics.at("a"), c.winner) << c.name;
        EXPECT_EQ(other.merged(own).topics.at("a"), c.winner) << c.name << " (swapped)";
    }
    // A full tie keeps the own topic, createdAt included.
    OutreachBook own, other;
    own.topics["a"] = {"a", "A", 7, at, at};
    // createdAt has no say in the choice: the other topic is 50 seconds older and still loses.
    // Swapping the books here would therefore change the result.
    other.topics["a"] = {"a", "A", 7, at.adding(-50), at};
    EXPECT_EQ(own.merged(other).topics.at("a").createdAt, at);

    struct HoldCase {
        const char* name;
        OutreachHold own, other, winner;
    };
    // With equal stamps a hold that has an end beats a released one, and the later end beats the
    // earlier. A release with a later stamp wins even over a longer hold.
    const std::vector<HoldCase> holds{
        {"later end", {at, at}, {later, at}, {later, at}},
        {"set beats released", {std::nullopt, at}, {at, at}, {at, at}},
        {"later stamp releases", {later, at}, {std::nullopt, later}, {std::nullopt, later}},
    };
    for (const HoldCase& c : holds) {
        OutreachBook mine, theirs;
        mine.holds["p:1"] = c.own;
        theirs.holds["p:1"] = c.other;
        EXPECT_EQ(mine.merged(theirs).holds.at("p:1"), c.winner) << c.name;
        EXPECT_EQ(theirs.merged(mine).holds.at("p:1"), c.winner) << c.name << " (swapped)";
    }
}

TEST(OutreachMergeTest, SawNoSelfAndEmptyBooks) {
    OutreachBook own = bookWithAlumni();
    own.sawNo["p:1"] = kT;
    OutreachBook other;
    other.sawNo["p:1"] = kT.adding(3);
    other.sawNo["p:2"] = kT;
    OutreachBook merged = own.merged(other);
    // A sawNo entry has no separate stamp; its time is the value, and the later one is kept.
    EXPECT_EQ(merged.sawNo.at("p:1"), kT.adding(3));
    EXPECT_EQ(merged.sawNo.at("p:2"), kT);
    EXPECT_EQ(merged.members, own.members);

    // Merging a book with itself changes nothing, and an empty book is neutral on either side, so
    // a missing entry does not read as a deletion.
    EXPECT_EQ(own.merged(own), own);
    EXPECT_EQ(own.merged(OutreachBook{}), own);
    EXPECT_EQ(OutreachBook{}.merged(own), own);
}

TEST(OutreachMergeTest, RekeyingFoldsMembershipsAndHoldsUnderTheNewKey) {
    OutreachBook book = bookWithAlumni();
    book.members["p:1|alumni"].on = false;                                              // A, off
    book.members["p:2|alumni"] = OutreachMember{"p:2", "alumni", kT, true, false, kT};  // B, on
    book.tries["t"] = attempt("t", "p:1", "alumni", "2026-03-01");
    book.sawNo["p:1"] = kT;
    book.holds["p:1"] = OutreachHold{kT.adding(9), kT};
    book.holds["p:2"] = OutreachHold{kT.adding(3), kT};

    EXPECT_EQ(book.rekeyed({}), book);
    // Renaming p:1 to p:2 makes two memberships collide under "p:2|alumni". Their stamps are
    // equal, so the merge's tie rule applies and the off one wins. The holds collide as well, and
    // the later end, kT + 9, is kept. A try keeps its id and only its subject changes.
    OutreachBook moved = book.rekeyed({{"p:1", "p:2"}});
    ASSERT_EQ(moved.members.size(), 1u);
    EXPECT_EQ(moved.members.at("p:2|alumni"), (OutreachMember{"p:2", "alumni", kT, false, false, kT}));
    EXPECT_EQ(moved.tries.at("t").subject, "p:2");
    // sawNo is not rekeyed: the entry stays under "p:1" after the move.
    EXPECT_EQ(moved.sawNo, book.sawNo);
    ASSERT_EQ(moved.holds.size(), 1u);
    EXPECT_EQ(moved.holds.at("p:2").until, kT.adding(9));
    EXPECT_EQ(moved.topics, book.topics);
}

}  // namespace outreach_book_test
}  // namespace plimsy
