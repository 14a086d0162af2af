/*
 * Tests the records a phone and a Mac exchange about people to get back in touch with: their JSON,
 * what an act from the Mac does, and the candidates the Mac lists. A snapshot from the phone
 * carries rows, facts and people kept off. macCandidates() combines it with the Mac's acts and an
 * outreach book: it drops what the acts have dealt with and adds the book's open topic
 * memberships. Expected times hang on one fixed instant and a UTC calendar, so they don't depend
 * on the machine's clock or zone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "people/base/json.h"
#include "people/sync/sync_reconnect.h"

namespace plimsy {
namespace sync_reconnect_test {

using Kind = SyncReconnectAct::Kind;
using Effect = SyncReconnectAct::Effect;

const Calendar kUtc = Calendar::inZone("UTC", "en_US");
const Date kNow = Date::since1970(1'700'000'000);  // 2023-11-14 22:13:20 UTC

ReconnectSubject person(const std::string& id) {
    return ReconnectSubject::person(id);
}
ReconnectSubject linkedIn(const std::string& url) {
    return ReconnectSubject::linkedIn(url);
}

// By default an act happens at kNow with no prompt and no number of days. Leaving days out is a
// different input from passing 0, and the effect table tries both.
SyncReconnectAct act(const std::string& id, ReconnectSubject subject, Kind kind,
                     std::optional<ReconnectPrompt> prompt = std::nullopt,
                     std::optional<std::int64_t> days = {}, Date at = kNow) {
    return SyncReconnectAct(id, std::move(subject), kind, std::move(prompt), days, at);
}

// out has three states: true, false and not given. Rows made here are on the personal side, while
// topic candidates from the book come out on the business side.
SyncReconnectRow row(ReconnectSubject subject, ReconnectPrompt prompt, std::optional<bool> out = {}) {
    return SyncReconnectRow(std::move(subject), std::move(prompt), kNow, ReconnectSide::personal, out);
}

// Files the membership under subject|topic, such as p:1|alumni, so a second call for the same pair
// replaces the first. The added time is a day before kNow, which is what a topic candidate shows
// when no hold or try applies.
void addMember(OutreachBook& book, const std::string& subject, const std::string& topic, bool on = true,
               bool done = false) {
    book.members[subject + "|" + topic] = OutreachMember{subject, topic, kNow.adding(-86400), on, done, kNow};
}

// Turns each candidate into text such as p:1 c:weekly (subject key, prompt kind, prompt value), so
// that whole lists can be compared in order. Time, side and isOut are left out and need checks of
// their own.
std::vector<std::string> described(const std::vector<ReconnectCandidate>& candidates) {
    std::vector<std::string> out;
    for (const ReconnectCandidate& c : candidates)
        out.push_back(c.subject.key() + " " + std::string(rawValue(c.prompt.kind)) + ":" + c.prompt.value);
    return out;
}

auto everyone = [](const ReconnectSubject&) { return true; };

// --- Records and their JSON ------------------------------------------------------------------

TEST(SyncReconnectTest, SnapshotFromOnlyItsTime) {
    // Only at is required, and it counts milliseconds: 1700000000000 is kNow, or 1700000000
    // seconds. Missing lists read as empty and running as false, while next and keys stay unset,
    // which is not the same as empty.
    auto snapshot = json::decode(R"({"at":1700000000000})").get<SyncReconnectFromPhone>();
    EXPECT_EQ(snapshot.syncedAt, kNow);
    EXPECT_FALSE(snapshot.running);
    EXPECT_TRUE(snapshot.rows.empty() && snapshot.cycles.empty() && snapshot.facts.empty() &&
                snapshot.off.empty() && snapshot.done.empty());
    EXPECT_TRUE(snapshot.book.isEmpty());
    EXPECT_FALSE(snapshot.next);
    EXPECT_FALSE(snapshot.keys);
    EXPECT_ANY_THROW(json::decode(R"({"on":true})").get<SyncReconnectFromPhone>());
}

TEST(SyncReconnectTest, SnapshotWritesItsEightKeysAndSortsOffAndDone) {
    // The constructor sorts off and done. Empty lists and an empty book are still written, but an
    // unset next or keys is not, which leaves the eight keys.
    SyncReconnectFromPhone snapshot(kNow, true, {}, {}, {}, {"b", "a"}, std::nullopt, OutreachBook{},
                                    {"2", "1"});
    EXPECT_EQ(snapshot.off, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(snapshot.done, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(json::encode(nlohmann::json(snapshot)),
              R"({"at":1700000000000,"b":{"hd":{},"mb":{},"no":{},"tp":{},"tr":{}},"cy":[],"dn":["1","2"],)"
              R"("f":{},"off":["a","b"],"on":true,"r":[]})");
    // Decoding keeps the order it reads.
    auto read = json::decode(R"({"at":0,"off":["b","a"]})").get<SyncReconnectFromPhone>();
    EXPECT_EQ(read.off, (std::vector<std::string>{"b", "a"}));
}

TEST(SyncReconnectTest, RowsFactsCyclesAndActsJson) {
    SyncReconnectRow plain(person("42"), ReconnectPrompt::cycle("c1"), kNow, std::nullopt, std::nullopt);
    EXPECT_EQ(json::encode(nlohmann::json(plain)),
              R"({"at":1700000000000,"p":{"k":"c","v":"c1"},"s":"p:42"})");
    EXPECT_EQ(json::decode(R"({"s":"p:42","p":{"k":"c","v":"c1"},"at":1700000000000,"o":false})")
                  .get<SyncReconnectRow>()
                  .out,
              false);  // a decoder accepts false
    EXPECT_ANY_THROW(json::decode(R"({"s":"x:42","p":{"k":"c","v":"c1"},"at":1})").get<SyncReconnectRow>());
    try {
        // A known prefix with nothing after it names nobody and is refused.
        json::decode(R"("p:")").get<ReconnectSubject>();
        ADD_FAILURE();
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "not a Reconnect subject");
    }

    // A noAnswer of false is not written, so the JSON holds just the time.
    SyncReconnectFacts facts(std::nullopt, false, kNow);
    EXPECT_FALSE(facts.noAnswer);
    EXPECT_EQ(json::encode(nlohmann::json(facts)), R"({"su":1700000000000})");
    EXPECT_EQ(SyncReconnectFacts(std::nullopt, true, std::nullopt).noAnswer, true);

    // A removal with a topic prompt. The text after li: contains a colon of its own and must come
    // back whole, so the key can't be cut at every colon.
    SyncReconnectAct snooze =
        act("a1", linkedIn("https://x/in/y"), Kind::remove, ReconnectPrompt::topic("t"));
    std::string text = json::encode(nlohmann::json(snooze));
    EXPECT_EQ(text,
              R"({"at":1700000000000,"id":"a1","k":"rm","p":{"k":"t","v":"t"},"s":"li:https://x/in/y"})");
    EXPECT_EQ(json::decode(text).get<SyncReconnectAct>(), snooze);
    // An unknown kind and a missing time both throw, so no act is accepted with a made-up value.
    EXPECT_ANY_THROW(json::decode(R"({"id":"a","s":"p:1","k":"xx","at":1})").get<SyncReconnectAct>());
    EXPECT_ANY_THROW(json::decode(R"({"id":"a","s":"p:1","k":"sz"})").get<SyncReconnectAct>());

    // Both directions are checked, so a new kind needs its code in both functions. The match is
    // case-sensitive: MD is not md.
    const std::vector<std::pair<Kind, const char*>> kinds{
        {Kind::messageDone, "md"},  {Kind::callAnswered, "ca"}, {Kind::callNoAnswer, "cn"},
        {Kind::linkedInSent, "ls"}, {Kind::snooze, "sz"},       {Kind::remove, "rm"}};
    for (const auto& [kind, raw] : kinds) {
        EXPECT_EQ(rawValue(kind), raw);
        EXPECT_EQ(syncReconnectActKindFromRawValue(raw), kind);
    }
    EXPECT_EQ(syncReconnectActKindFromRawValue("MD"), std::nullopt);
}

TEST(SyncReconnectTest, ActEffectTable) {
    struct Case {
        SyncReconnectAct act;
        Effect effect;
    };
    // For a person, an answer records an outcome, a snooze lasts at least one day (0 and no number
    // both give 1, 14 stays 14), and a removal depends on the kind of its prompt, doing nothing
    // without one. For a LinkedIn subject, removing a topic is the one case here with an effect.
    const std::vector<Case> table{
        {act("1", person("1"), Kind::messageDone), Effect::of(ReconnectOutcome::write)},
        {act("1", person("1"), Kind::callAnswered), Effect::of(ReconnectOutcome::callYes)},
        {act("1", person("1"), Kind::callNoAnswer), Effect::of(ReconnectOutcome::callNo)},
        {act("1", person("1"), Kind::linkedInSent), Effect::of(ReconnectOutcome::write)},
        {act("1", person("1"), Kind::snooze, std::nullopt, 0), Effect::snoozeFor(1)},
        {act("1", person("1"), Kind::snooze, std::nullopt, 1), Effect::snoozeFor(1)},
        {act("1", person("1"), Kind::snooze), Effect::snoozeFor(1)},
        {act("1", person("1"), Kind::snooze, std::nullopt, 14), Effect::snoozeFor(14)},
        {act("1", person("1"), Kind::remove, ReconnectPrompt::cycle("c")),
         Effect::removing(Effect::Kind::removeCycle, "c")},
        {act("1", person("1"), Kind::remove, ReconnectPrompt::reason("r")),
         Effect::removing(Effect::Kind::clearReason, "r")},
        {act("1", person("1"), Kind::remove, ReconnectPrompt::topic("t")),
         Effect::removing(Effect::Kind::removeTopic, "t")},
        {act("1", person("1"), Kind::remove), Effect::nothing()},
        {act("1", linkedIn("u"), Kind::remove, ReconnectPrompt::topic("t")),
         Effect::removing(Effect::Kind::removeTopic, "t")},
        {act("1", linkedIn("u"), Kind::remove, ReconnectPrompt::cycle("c")), Effect::nothing()},
        {act("1", linkedIn("u"), Kind::messageDone), Effect::nothing()},
        {act("1", linkedIn("u"), Kind::snooze, std::nullopt, 5), Effect::nothing()},
    };
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].act.effect(), table[i].effect) << i;
}

TEST(SyncReconnectTest, PhoneWinsOnlyWhenStrictlyLater) {
    SyncReconnectAct answer = act("1", person("1"), Kind::messageDone);
    // With no phone time to compare, the Mac's act stands, and it also wins a tie. The phone wins
    // from one millisecond later, the unit in which the JSON counts time.
    EXPECT_FALSE(answer.phoneWins(std::nullopt));
    EXPECT_FALSE(answer.phoneWins(kNow));
    EXPECT_TRUE(answer.phoneWins(kNow.adding(0.001)));
    EXPECT_FALSE(answer.phoneWins(kNow.adding(-0.001)));
}

TEST(SyncReconnectTest, MacRecordSortsActsAndKnowsWhenEmpty) {
    // The acts go in out of order. z is a second earlier and comes first in spite of its id; the
    // two at the same time are ordered by id, a1 before b0.
    SyncReconnectFromMac fromMac({act("b0", person("1"), Kind::messageDone, {}, {}, kNow),
                                  act("z", person("1"), Kind::messageDone, {}, {}, kNow.adding(-1)),
                                  act("a1", person("1"), Kind::messageDone, {}, {}, kNow)},
                                 OutreachBook{});
    std::vector<std::string> order;
    for (const SyncReconnectAct& a : fromMac.acts) order.push_back(a.id);
    EXPECT_EQ(order, (std::vector<std::string>{"z", "a1", "b0"}));
    EXPECT_TRUE(SyncReconnectFromMac({}, OutreachBook{}).isEmpty());
    // One hold is enough to make the record count as not empty, even without acts.
    OutreachBook held;
    held.holds["p:1"] = OutreachHold{std::nullopt, kNow};
    EXPECT_FALSE(SyncReconnectFromMac({}, held).isEmpty());
    EXPECT_EQ(json::decode("{}").get<SyncReconnectFromMac>(), SyncReconnectFromMac{});
}

TEST(SyncReconnectTest, CyclesForTheMac) {
    ReconnectCycle cycle;
    cycle.id = "c1";
    cycle.name = "Friends";
    cycle.lostTouchWeeks = 6;
    cycle.count = 9;
    // The wire form carries id, name and lostTouchWeeks and drops the rest. cycle() fills the gaps
    // with fixed defaults, so the count of 9 set above comes back as 3.
    SyncReconnectCycle wire(cycle);
    EXPECT_EQ(wire, (SyncReconnectCycle{"c1", "Friends", 6}));
    ReconnectCycle first = wire.cycle();
    ReconnectCycle second = wire.cycle();
    EXPECT_EQ(first.id, "c1");
    EXPECT_EQ(first.lostTouchWeeks, 6);
    EXPECT_EQ(first.count, 3);
    EXPECT_EQ(first.period, ReconnectPeriod::day);
    EXPECT_EQ(first.rings, (std::set<Ring>{Ring::second, Ring::third}));
    EXPECT_EQ(first.pulls, (std::set<Pull>{Pull::leanIn, Pull::hold}));
    ASSERT_EQ(first.when.size(), 1u);
    EXPECT_EQ(first.when[0].minute, 1080);
    EXPECT_TRUE(first.when[0].on);
    // Each call to cycle() gives its when entry a new id, so two results from the same wire record
    // are unequal until that id is copied across.
    EXPECT_NE(first.when[0].id, second.when[0].id);
    second.when[0].id = first.when[0].id;
    EXPECT_EQ(first, second);
}

TEST(SyncReconnectTest, NamedPeopleAndKeyedCopy) {
    OutreachBook book;
    addMember(book, "p:", "t");  // no id after the prefix
    addMember(book, "p:5", "t");
    addMember(book, "li:u", "t");
    // Puts each person in a different place: 1 in a row, 2 in the facts, 3 in the off list and 5
    // in the book. namedPeople() joins all four and leaves out LinkedIn subjects and the p: key
    // without an id.
    SyncReconnectFromPhone snapshot(
        kNow, true,
        {row(person("1"), ReconnectPrompt::cycle("c")), row(linkedIn("u2"), ReconnectPrompt::reason("r"))},
        {}, {{"2", SyncReconnectFacts{}}}, {"3"}, std::nullopt, book, {});
    EXPECT_EQ(snapshot.namedPeople(), (std::set<std::string>{"1", "2", "3", "5"}));

    // The second argument names people to keep besides those in the snapshot. 1 is in the snapshot
    // and gets its keys sorted, 9 is kept as an extra, 8 is neither and is dropped, and 2 has an
    // empty key list and so gets no entry.
    SyncReconnectFromPhone keyed =
        snapshot.keyed({{"1", {"kb", "ka"}}, {"2", {}}, {"9", {"k9"}}, {"8", {"k8"}}}, {"9"});
    ASSERT_TRUE(keyed.keys);
    EXPECT_EQ(*keyed.keys,
              (std::map<std::string, std::vector<std::string>>{{"1", {"ka", "kb"}}, {"9", {"k9"}}}));
    // An empty map differs from unset keys: it is written as an empty object, while the snapshot
    // with eight keys has no k at all.
    SyncReconnectFromPhone nobody = snapshot.keyed({}, {});
    ASSERT_TRUE(nobody.keys);
    EXPECT_TRUE(nobody.keys->empty());
    EXPECT_NE(json::encode(nlohmann::json(nobody)).find(R"("k":{})"), std::string::npos);
}

TEST(SyncReconnectTest, RowCandidates) {
    // false and not given both become isOut false. On the way back false becomes unset, so a false
    // in a row doesn't survive the trip through a candidate.
    SyncReconnectRow out = row(person("1"), ReconnectPrompt::cycle("c"), true);
    EXPECT_TRUE(out.candidate().isOut);
    EXPECT_FALSE(row(person("1"), ReconnectPrompt::cycle("c"), false).candidate().isOut);
    EXPECT_FALSE(row(person("1"), ReconnectPrompt::cycle("c")).candidate().isOut);
    ReconnectCandidate outCandidate{person("1"), ReconnectPrompt::cycle("c"), kNow, std::nullopt, true};
    EXPECT_EQ(SyncReconnectRow(outCandidate).out, true);
    outCandidate.isOut = false;
    EXPECT_EQ(SyncReconnectRow(outCandidate).out, std::nullopt);
}

// --- The Mac's candidates --------------------------------------------------------------------

class MacCandidatesTest : public ::testing::Test {
protected:
    // Sets up two sources to merge: a book with seven memberships, four of them open, and a
    // snapshot with five rows. p:2 with alumni is in both. The snapshot's own book is empty, since
    // the tests pass this one to macCandidates() separately.
    void SetUp() override {
        addMember(book, "p:1", "alumni");
        addMember(book, "p:1", "board");
        addMember(book, "p:2", "alumni");
        addMember(book, "p:3", "alumni");  // kept off on the phone
        addMember(book, "li:u", "alumni");
        addMember(book, "p:4", "alumni", false);       // off the topic
        addMember(book, "p:5", "alumni", true, true);  // done
        snapshot = SyncReconnectFromPhone(kNow, true,
                                          {row(person("1"), ReconnectPrompt::cycle("weekly")),
                                           row(person("1"), ReconnectPrompt::reason("catch up")),
                                           row(person("2"), ReconnectPrompt::cycle("weekly"), true),
                                           row(person("2"), ReconnectPrompt::topic("alumni")),
                                           row(linkedIn("u"), ReconnectPrompt::reason("job"))},
                                          {}, {}, {"3"}, std::nullopt, OutreachBook{}, {});
    }

    OutreachBook book;
    SyncReconnectFromPhone snapshot;
};

TEST_F(MacCandidatesTest, WithoutActsEveryRowInOrder) {
    EXPECT_EQ(described(snapshot.rowsMinus({})),
              (std::vector<std::string>{"p:1 c:weekly", "p:1 r:catch up", "p:2 c:weekly", "p:2 t:alumni",
                                        "li:u r:job"}));
    // Four rows in the phone's order come first, then the four open topics by subject key and
    // topic. p:2 t:alumni, which is also a row, is listed once, among the topics.
    EXPECT_EQ(described(snapshot.macCandidates({}, book, kNow, kUtc, everyone)),
              (std::vector<std::string>{"p:1 c:weekly", "p:1 r:catch up", "p:2 c:weekly", "li:u r:job",
                                        "li:u t:alumni", "p:1 t:alumni", "p:1 t:board", "p:2 t:alumni"}));
}

TEST_F(MacCandidatesTest, AnswersHideTheirSubjectEverywhere) {
    // A snooze hides the whole subject: both rows and both topics of p:1 go, which leaves four of
    // the eight entries.
    std::vector<SyncReconnectAct> acts{act("a", person("1"), Kind::snooze, std::nullopt, 3)};
    EXPECT_EQ(described(snapshot.macCandidates(acts, book, kNow, kUtc, everyone)),
              (std::vector<std::string>{"p:2 c:weekly", "li:u r:job", "li:u t:alumni", "p:2 t:alumni"}));
    std::vector<SyncReconnectAct> onLinkedIn{act("a", linkedIn("u"), Kind::linkedInSent)};
    EXPECT_EQ(described(snapshot.macCandidates(onLinkedIn, book, kNow, kUtc, everyone)),
              (std::vector<std::string>{"p:1 c:weekly", "p:1 r:catch up", "p:2 c:weekly", "p:1 t:alumni",
                                        "p:1 t:board", "p:2 t:alumni"}));
    // A person and a LinkedIn connection with the same text are different subjects.
    std::vector<SyncReconnectAct> sameText{act("a", linkedIn("1"), Kind::messageDone)};
    EXPECT_EQ(snapshot.rowsMinus(sameText).size(), 5u);
}

TEST_F(MacCandidatesTest, RemovalsHideOnlyTheirPrompt) {
    // A removal matches subject and prompt together, so p:1 loses this reason but keeps its cycle.
    std::vector<SyncReconnectAct> reason{
        act("a", person("1"), Kind::remove, ReconnectPrompt::reason("catch up"))};
    EXPECT_EQ(described(snapshot.rowsMinus(reason)),
              (std::vector<std::string>{"p:1 c:weekly", "p:2 c:weekly", "p:2 t:alumni", "li:u r:job"}));
    std::vector<SyncReconnectAct> topic{
        act("a", person("1"), Kind::remove, ReconnectPrompt::topic("alumni"))};
    // Topics come from the book, so a removal has to filter memberships as well as rows. The same
    // person's board topic stays.
    std::vector<std::string> result = described(snapshot.macCandidates(topic, book, kNow, kUtc, everyone));
    EXPECT_EQ(std::count(result.begin(), result.end(), "p:1 t:alumni"), 0);
    EXPECT_EQ(std::count(result.begin(), result.end(), "p:1 t:board"), 1);
    EXPECT_EQ(std::count(result.begin(), result.end(), "p:1 c:weekly"), 1);
    // Without a prompt there is nothing to match, so the list is the same as with no acts at all.
    std::vector<SyncReconnectAct> noPrompt{act("a", person("1"), Kind::remove)};
    EXPECT_EQ(snapshot.macCandidates(noPrompt, book, kNow, kUtc, everyone),
              snapshot.macCandidates({}, book, kNow, kUtc, everyone));
}

TEST_F(MacCandidatesTest, NotRunningListsOnlyTopicsAndOffPeopleKeepTheirRows) {
    // Turning running off drops the phone's rows, but open memberships in the book are still
    // listed.
    snapshot.running = false;
    EXPECT_EQ(described(snapshot.macCandidates({}, book, kNow, kUtc, everyone)),
              (std::vector<std::string>{"li:u t:alumni", "p:1 t:alumni", "p:1 t:board", "p:2 t:alumni"}));
    snapshot.running = true;
    // The off list holds back a person's topics from the book, yet doesn't filter a row that the
    // phone itself sent.
    snapshot.rows.push_back(row(person("3"), ReconnectPrompt::cycle("weekly")));
    std::vector<std::string> result = described(snapshot.macCandidates({}, book, kNow, kUtc, everyone));
    EXPECT_EQ(std::count(result.begin(), result.end(), "p:3 c:weekly"), 1);
    EXPECT_EQ(std::count(result.begin(), result.end(), "p:3 t:alumni"), 0);
    // The caller's test runs last, once per open membership that passes the others.
    std::vector<std::string> asked;
    // The returned list is ignored, as only the questions matter. p:1 is asked about once per
    // topic, so the function must cope with repeated subjects; p:3, p:4 and p:5 are ruled out
    // before it is called.
    snapshot.macCandidates({}, book, kNow, kUtc, [&](const ReconnectSubject& s) {
        asked.push_back(s.key());
        return s.kind() == ReconnectSubject::Kind::linkedIn;
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"li:u", "p:1", "p:1", "p:2"}));
}

TEST_F(MacCandidatesTest, HeldUntilTimes) {
    Date past = kNow.adding(-3600);  // after the memberships were added, before now
    Date future = kNow.adding(86400 * 30);
    snapshot.facts["1"] =
        SyncReconnectFacts(std::nullopt, false, past);  // a snooze that has ended still counts
    snapshot.facts["2"] = SyncReconnectFacts(std::nullopt, false, future);
    // If this hold counted, li:u would get the time 60 seconds ago. The loop below expects the
    // day-old added time instead.
    book.holds["li:u"] = OutreachHold{kNow.adding(-60), kNow};  // a hold that ended does not
    for (const ReconnectCandidate& c : snapshot.macCandidates({}, book, kNow, kUtc, everyone)) {
        // Rows carry the time the phone gave them, so the loop looks at topics alone. Both topics
        // of p:1 take their time from the person's facts.
        if (c.prompt.kind != ReconnectPrompt::Kind::topic) continue;
        EXPECT_EQ(c.side, ReconnectSide::business);
        EXPECT_FALSE(c.isOut);
        if (c.subject == person("1")) {
            EXPECT_EQ(c.at, past) << c.prompt.value;
        } else if (c.subject == person("2")) {
            EXPECT_EQ(c.at, future);
        } else if (c.subject == linkedIn("u")) {
            EXPECT_EQ(c.at, kNow.adding(-86400));
        }
    }
    // Replaces the ended hold with a running one. The subject is not hidden but stays in the list
    // with the end of the hold as its time, so whoever reads the list has to compare that time
    // with now.
    book.holds["li:u"] = OutreachHold{future, kNow};
    std::vector<ReconnectCandidate> held = snapshot.macCandidates({}, book, kNow, kUtc, everyone);
    auto li = std::find_if(held.begin(), held.end(), [](const ReconnectCandidate& c) {
        return c.subject == linkedIn("u") && c.prompt.kind == ReconnectPrompt::Kind::topic;
    });
    ASSERT_NE(li, held.end());
    EXPECT_EQ(li->at, future);
}

TEST_F(MacCandidatesTest, TopicDueDayFollowsTheLatestKeptTry) {
    // The topic's own 14 days apply to its tries: 1 November plus 14 is 15 November. The deleted
    // try of 5 November is later and would give 19 November if it counted.
    book.topics["alumni"] = OutreachTopic{"alumni", "Alumni", 14, kNow, kNow};
    book.tries["t1"] =
        OutreachTry{"t1", "p:2", "alumni", "2023-11-01", OutreachTry::Source::mark, kNow, false};
    book.tries["t2"] =
        OutreachTry{"t2", "p:2", "alumni", "2023-11-05", OutreachTry::Source::mark, kNow, true};  // deleted
    // 2 November plus 7 days is 9 November, which is before the membership was added on 13
    // November. The due day from a try thus replaces the added time; the result is not the later
    // of the two.
    book.tries["t3"] = OutreachTry{"t3", "p:1", "board", "2023-11-02", OutreachTry::Source::mark,
                                   kNow, false};  // no topic: 7 days
    for (const ReconnectCandidate& c : snapshot.macCandidates({}, book, kNow, kUtc, everyone)) {
        if (c.prompt.kind != ReconnectPrompt::Kind::topic) continue;
        if (c.subject == person("2")) {
            // The due time is the start of that day in the calendar passed in, not the time of day
            // of kNow.
            EXPECT_EQ(c.at, kUtc.startOfDay(CivilDate{2023, 11, 15}));
        } else if (c.subject == person("1") && c.prompt.value == "board") {
            EXPECT_EQ(c.at, kUtc.startOfDay(CivilDate{2023, 11, 9}));
        }
    }
}

}  // namespace sync_reconnect_test
}  // namespace plimsy
