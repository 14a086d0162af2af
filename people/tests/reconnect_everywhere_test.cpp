/*
 * Checks how reminders to get back in touch are gathered, merged and laid out as a list, using
 * hand-built books, queues and a fixed noon in New York. Candidates come either from a cycle queue
 * or from topic memberships. E::list then folds those of one subject into a single row, narrows by
 * side and chip, and splits the rows into sections. The helpers at the top fill an OutreachBook
 * and build candidates. Since due dates are counted in local calendar days, the expected values
 * hold only for kNow together with kNewYork.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/outreach/reconnect_everywhere.h"
#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace reconnect_everywhere_test {

using namespace reconnecttest;
namespace E = ReconnectEverywhere;

// Friday 20 March 2026, noon in New York.
const Date kNow = local(2026, 3, 20, 12);

// The key of such a subject is the id with "p:" in front, so p("1") appears as "p:1" in the books,
// callbacks and key lists below.
ReconnectSubject p(const std::string& id) {
    return ReconnectSubject::person(id);
}

// By default the candidate is personal and not out. Passing std::nullopt for the side gives one
// that belongs to neither side and so counts only under ReconnectSide::all.
ReconnectCandidate candidate(const std::string& id, ReconnectPrompt prompt, Date at,
                             std::optional<ReconnectSide> side = ReconnectSide::personal, bool out = false) {
    return {p(id), std::move(prompt), at, side, out};
}

bool everyone(const ReconnectSubject&) {
    return true;
}

std::optional<std::string> noReason(const ReconnectSubject&) {
    return std::nullopt;
}

// Keeps the order of the rows, so comparing its result checks both which rows are there and how
// they are sorted.
std::vector<std::string> keysOf(const std::vector<ReconnectRow>& rows) {
    std::vector<std::string> out;
    for (const ReconnectRow& row : rows) out.push_back(row.id());
    return out;
}

// The gaps of 14 and 7 days drive the due dates worked out below. The name "Alumni" differs from
// its key by the capital, while "board" is the same in both, so a mix-up of name and key shows up
// on the first.
OutreachBook alumniBook() {
    OutreachBook book;
    book.topics["alumni"] = OutreachTopic{"alumni", "Alumni", 14, kNow, kNow};
    book.topics["board"] = OutreachTopic{"board", "board", 7, kNow, kNow};
    return book;
}

// One subject has at most one membership per topic here, because a second call with the same pair
// overwrites the first. A membership with on set to false stays in the book, which matters to the
// tests for switched-off members.
void put(OutreachBook& book, const std::string& subject, const std::string& topic, Date addedAt,
         bool on = true, bool done = false) {
    book.members[OutreachMember::id(subject, topic)] =
        OutreachMember{subject, topic, addedAt, on, done, addedAt};
}

// The id is the map key, so it must be unique within a book or the later try replaces the earlier
// one. The day is plain text and isn't checked, which lets a test store one that can't be read.
void tried(OutreachBook& book, const std::string& id, const std::string& subject, const std::string& topic,
           const std::string& day) {
    // The stamp is kNow whatever the day says, so a due date counted from the stamp instead of the
    // day would fail the tests.
    book.tries[id] = OutreachTry{id, subject, topic, day, OutreachTry::Source::mark, kNow, false};
}

// --- Records --------------------------------------------------------------------------------

TEST(ReconnectEverywhereRecordsTest, TappingAndSwitchingTheFilter) {
    const ReconnectChip reason = ReconnectChip::ofReason("call soon");
    const ReconnectChip topic = ReconnectChip::ofTopic("call soon");
    ReconnectEverywhereFilter none{ReconnectSide::business, std::nullopt};

    // Tapping returns a filter with the chip set and the side kept; tapping the chip that is
    // already set clears it again.
    EXPECT_EQ(none.tapping(reason), (ReconnectEverywhereFilter{ReconnectSide::business, reason}));
    EXPECT_EQ(none.tapping(reason).tapping(reason), none);
    EXPECT_EQ(none.tapping(topic).tapping(reason).chip, reason);  // same text, other kind

    // Going to the personal side drops a topic chip, since topics belong to the business side. A
    // reason chip applies to both sides and survives the same switch.
    ReconnectEverywhereFilter withTopic{ReconnectSide::all, topic};
    EXPECT_EQ(withTopic.switching(ReconnectSide::personal),
              (ReconnectEverywhereFilter{ReconnectSide::personal, {}}));
    EXPECT_EQ(withTopic.switching(ReconnectSide::business).chip, topic);
    EXPECT_EQ(ReconnectEverywhereFilter({ReconnectSide::all, reason}).switching(ReconnectSide::personal).chip,
              reason);
    // Each accessor answers only for its own kind of chip, so a caller can use the empty result to
    // tell the two apart.
    EXPECT_EQ(reason.reason(), "call soon");
    EXPECT_EQ(reason.topic(), std::nullopt);
}

// Fixes the stored form: a chip is an object whose single key names its kind, with the text under
// "_0". Changing any of these strings would make filters saved earlier unreadable.
TEST(ReconnectEverywhereRecordsTest, ChipFilterAndGroupJson) {
    ReconnectEverywhereFilter filter{ReconnectSide::personal, ReconnectChip::ofReason("call soon")};
    EXPECT_EQ(json::encode(nlohmann::json(filter)),
              R"({"chip":{"reason":{"_0":"call soon"}},"side":"personal"})");
    EXPECT_EQ(json::decode(json::encode(nlohmann::json(filter))).get<ReconnectEverywhereFilter>(), filter);
    // An unset chip is left out when writing, not written as null.
    EXPECT_EQ(json::encode(nlohmann::json(ReconnectEverywhereFilter{})), R"({"side":"all"})");
    // Reading is wider than writing: a missing chip and a null one both mean no chip.
    for (const char* noChip : {R"({"side":"all"})", R"({"side":"all","chip":null})"})
        EXPECT_EQ(json::decode(noChip).get<ReconnectEverywhereFilter>().chip, std::nullopt) << noChip;
    // The unknown key "x" next to "topic" is passed over and doesn't count towards the one key
    // that a chip must have.
    EXPECT_EQ(json::decode(R"({"side":"all","chip":{"topic":{"_0":"a"},"x":1}})")
                  .get<ReconnectEverywhereFilter>()
                  .chip,
              ReconnectChip::ofTopic("a"));
    // The side is required and must be a known one, and a chip must carry its text; none of these
    // falls back to a default.
    for (const char* bad :
         {R"({"chip":{"topic":{"_0":"a"}}})", R"({"side":"none"})", R"({"side":"all","chip":{"topic":{}}})"})
        EXPECT_THROW(json::decode(bad).get<ReconnectEverywhereFilter>(), json::JsonError) << bad;
    // Two kinds at once and no kind at all fail with the same message. The text is compared too,
    // which is why this uses try and catch and not EXPECT_THROW.
    for (const char* bad : {R"({"reason":{"_0":"a"},"topic":{"_0":"b"}})", "{}"}) {
        try {
            json::decode(bad).get<ReconnectChip>();
            // Reached only when decoding did not throw; without it a bad value that is accepted
            // would pass unnoticed.
            ADD_FAILURE() << bad;
        } catch (const json::JsonError& error) {
            EXPECT_STREQ(error.what(), "Invalid number of keys found, expected one.");
        }
    }

    EXPECT_EQ(json::encode(nlohmann::json(ReconnectRowGroup::nextSevenDays)), R"("nextSevenDays")");
    // Raw values must match exactly, including upper and lower case.
    EXPECT_EQ(reconnectRowGroupFromRawValue("Today"), std::nullopt);
    // Done members have no row group of their own, so callers must handle the empty result. This
    // is why a topic chip gives no section for them.
    EXPECT_EQ(reconnectRowGroup(OutreachGroup::done), std::nullopt);
    EXPECT_EQ(reconnectRowGroup(OutreachGroup::waiting), ReconnectRowGroup::waiting);
    EXPECT_EQ(reconnectRowGroup(ReconnectQueueGroup::later), ReconnectRowGroup::later);

    ReconnectEverywhereList list;
    EXPECT_TRUE(list.rows().empty());
    // A side without an entry counts as zero, so a default list can be asked for any side.
    EXPECT_EQ(list.count(ReconnectSide::business), 0);
    ReconnectRow a, b, c;
    a.subject = p("a");
    b.subject = p("b");
    c.subject = p("c");
    list.sections = {{ReconnectRowGroup::today, {a, b}}, {ReconnectRowGroup::later, {c}}};
    EXPECT_EQ(keysOf(list.rows()), (std::vector<std::string>{"p:a", "p:b", "p:c"}));
    // A group without a section gives a null pointer, so look before using the result; the next
    // check can follow the pointer only because the later section was added above.
    EXPECT_EQ(list.section(ReconnectRowGroup::nextSevenDays), nullptr);
    EXPECT_EQ(list.section(ReconnectRowGroup::later)->rows.size(), 1u);
}

// --- Candidates -----------------------------------------------------------------------------

TEST(ReconnectEverywhereTest, CycleCandidatesTakeTheShownPlacementsSide) {
    // This cycle has no layers set and so doesn't narrow the placements, while the second one
    // admits only the business layer.
    ReconnectCycle all = cycle("c", ReconnectPeriod::day, 3, {});
    ReconnectCycle business = cycle("biz", ReconnectPeriod::day, 3, {});
    business.layers = {Layer::business};
    // Person 3 is left out so that the queue names somebody who can't be looked up.
    std::map<std::string, ReconnectPerson> people{
        {"1", person("1", {placed("1", Layer::friend_)})},
        {"2",
         person("2", {placed("2", Layer::friend_, Ring::inner), placed("2", Layer::business, Ring::outer)})},
        {"4", person("4", {placed("4", Layer::community)})},
        {"5", person("5", {placed("5", Layer::friend_)})},
    };
    ReconnectQueue queue;
    // Each entry has its own time, which ties every expected candidate to the entry it came from.
    // Person 1 is queued twice, the second time without a cycle.
    queue.people = {{"1", kNow, "c", true},
                    {"2", kNow.adding(1), "biz", false},
                    {"3", kNow.adding(2), "c", false},
                    {"4", kNow.adding(3), "c", false},
                    {"5", kNow.adding(4), "biz", false},
                    {"1", kNow.adding(5), std::nullopt, false}};
    // One candidate per queue entry, in queue order; repeats are not merged at this stage. Person
    // 2 comes out as business although the friend placement is in the inner ring, because the
    // cycle admits only the business one. Person 5 has no admitted placement and falls back to the
    // friend one, hence personal.
    std::vector<ReconnectCandidate> made = E::cycleCandidates(queue, people, {all, business});
    const std::vector<ReconnectCandidate> expected{
        {p("1"), ReconnectPrompt::cycle("c"), kNow, ReconnectSide::personal, true},
        {p("2"), ReconnectPrompt::cycle("biz"), kNow.adding(1), ReconnectSide::business, false},
        {p("3"), ReconnectPrompt::cycle("c"), kNow.adding(2), std::nullopt, false},  // not known
        {p("4"), ReconnectPrompt::cycle("c"), kNow.adding(3), std::nullopt, false},  // community
        {p("5"), ReconnectPrompt::cycle("biz"), kNow.adding(4), ReconnectSide::personal,
         false},  // not admitted
        {p("1"), ReconnectPrompt::cycle(""), kNow.adding(5), ReconnectSide::personal, false},
    };
    EXPECT_EQ(made, expected);
}

// A member is due when added, or, after a readable try, at the start of the day that lies the
// topic's gap after it. A hold can only move that date later. Done, switched-off, unreadable and
// refused members give no candidate.
TEST(ReconnectEverywhereTest, TopicCandidatesAreDueAfterTheGapOrFromWhenAdded) {
    OutreachBook book = alumniBook();
    const Date added = local(2026, 3, 1, 9);
    put(book, "p:1", "alumni", added);  // never tried
    put(book, "p:2", "alumni", added);  // tried on the 10th, 14-day gap
    // 10 March plus the 14 days of the alumni topic gives midnight on 24 March, which is what p:2
    // is expected to show.
    tried(book, "t2", "p:2", "alumni", "2026-03-10");
    put(book, "p:3", "alumni", added, true, true);  // done
    put(book, "p:4", "alumni", added, false);       // off
    put(book, "p:", "alumni", added);               // no subject
    put(book, "x:5", "alumni", added);              // no subject
    put(book, "li:u", "board", added);              // held beyond its due date
    put(book, "li:v", "board", added);              // held until before
    put(book, "p:6", "board", added);               // a try on a day that does not read
    // The day can't be parsed, so p:6 counts as if never tried and stays due from 1 March instead
    // of being lost.
    tried(book, "t6", "p:6", "board", "soon");
    put(book, "p:7", "board", added);  // refused by the test

    auto include = [](const ReconnectSubject& s) { return s.key() != "p:7"; };
    // Later than 1 March, when li:u was added, so the hold replaces that date in the expected
    // list.
    const Date holdEnd = local(2026, 4, 1, 8);
    auto held = [&](const ReconnectSubject& s) -> std::optional<Date> {
        if (s.key() == "li:u") return holdEnd;
        if (s.key() == "li:v") return added;  // equal to the base date: no change
        return std::nullopt;
    };
    std::vector<ReconnectCandidate> made = E::topicCandidates(book, kNow, kNewYork, include, held);
    const auto business = ReconnectSide::business;
    // The order follows the subject keys, "li:" before "p:", and not the due dates: li:u comes
    // first with the latest date of all. Topic candidates are on the business side and never
    // marked as out in this result.
    const std::vector<ReconnectCandidate> expected{
        {ReconnectSubject::linkedIn("u"), ReconnectPrompt::topic("board"), holdEnd, business, false},
        {ReconnectSubject::linkedIn("v"), ReconnectPrompt::topic("board"), added, business, false},
        {p("1"), ReconnectPrompt::topic("alumni"), added, business, false},
        {p("2"), ReconnectPrompt::topic("alumni"), local(2026, 3, 24), business, false},
        {p("6"), ReconnectPrompt::topic("board"), added, business, false},
    };
    EXPECT_EQ(made, expected);
}

// Keeps a subject from showing the same thing twice, once as a reason and once as a topic. Having
// a membership is enough to hide the reason, even one that is switched off, as for p:1; p:2 has
// none and keeps it.
TEST(ReconnectEverywhereTest, VisibleReasonHidesAReasonThatBecameATopic) {
    OutreachBook book = alumniBook();
    put(book, "p:1", "alumni", kNow, false);  // was on, now off
    auto reason = [](const ReconnectSubject&) -> std::optional<std::string> {
        return "Alumni second outreach";
    };
    EXPECT_EQ(E::visibleReason(p("1"), reason, book), std::nullopt);
    EXPECT_EQ(E::visibleReason(p("2"), reason, book), "Alumni second outreach");
    EXPECT_EQ(E::visibleReason(p("1"), noReason, book), std::nullopt);
    // A blank reason is handed back unchanged, neither trimmed nor turned into no reason.
    auto blank = [](const ReconnectSubject&) -> std::optional<std::string> { return "  "; };
    EXPECT_EQ(E::visibleReason(p("1"), blank, book), "  ");
}

// --- The list -------------------------------------------------------------------------------

TEST(ReconnectEverywhereTest, RowsPerSideWithDistinctPromptsInCandidateOrder) {
    const Date nextWeek = kNow.adding(5 * kDay);
    // Three of the four candidates are for p:1, on two sides and with one prompt repeated, so the
    // list must end with two rows.
    std::vector<ReconnectCandidate> candidates{
        candidate("1", ReconnectPrompt::cycle("c"), nextWeek),
        candidate("2", ReconnectPrompt::reason("r"), kNow.adding(kHour), std::nullopt),
        candidate("1", ReconnectPrompt::topic("alumni"), kNow.adding(-kHour), ReconnectSide::business, true),
        candidate("1", ReconnectPrompt::cycle("c"), kNow.adding(-kDay)),  // same prompt, earlier
    };
    ReconnectEverywhereList built =
        E::list(candidates, {}, OutreachBook{}, noReason, everyone, kNow, kNewYork);
    // The counts are of people, not candidates. p:1 is counted on both sides and p:2, which has no
    // side, only under all, so the two sides need not add up to the first number.
    EXPECT_EQ(built.sides,
              (std::map<ReconnectSide, std::int64_t>{
                  {ReconnectSide::all, 2}, {ReconnectSide::personal, 1}, {ReconnectSide::business, 1}}));
    ASSERT_EQ(built.sections.size(), 1u);
    EXPECT_EQ(built.sections[0].group, ReconnectRowGroup::today);
    EXPECT_EQ(keysOf(built.sections[0].rows), (std::vector<std::string>{"p:1", "p:2"}));  // out first
    const ReconnectRow& one = built.sections[0].rows[0];
    // A row takes its time, prompt and out mark from the first of its prompts. Those that are out
    // come first, so the topic from an hour ago leads although the cycle is a day old.
    EXPECT_TRUE(one.isOut);
    EXPECT_EQ(one.at, kNow.adding(-kHour));
    EXPECT_EQ(one.prompt, ReconnectPrompt::topic("alumni"));
    // The cycle prompt came in twice, five days ahead and one day ago; it is kept once, with the
    // earlier time.
    EXPECT_EQ(one.prompts,
              (std::vector<ReconnectRowPrompt>{{ReconnectPrompt::topic("alumni"), kNow.adding(-kHour), true},
                                               {ReconnectPrompt::cycle("c"), kNow.adding(-kDay), false}}));
    EXPECT_EQ(one.sides, (std::set<ReconnectSide>{ReconnectSide::personal, ReconnectSide::business}));
    // The order is the place where the subject first came up among the candidates, not its place
    // in the section.
    EXPECT_EQ(one.order, 0);
    EXPECT_EQ(built.sections[0].rows[1].order, 1);
    EXPECT_EQ(built.total, (std::map<ReconnectRowGroup, std::int64_t>{{ReconnectRowGroup::today, 2}}));
    // The total is counted before the chip is applied and the shown number after it, so without a
    // chip the two must agree.
    EXPECT_EQ(built.shown, built.total);

    // The personal side: only the personal candidates make the row.
    ReconnectEverywhereList personal = E::list(candidates, {ReconnectSide::personal, std::nullopt},
                                               OutreachBook{}, noReason, everyone, kNow, kNewYork);
    const std::vector<ReconnectRow> personalRows = personal.rows();
    ASSERT_EQ(personalRows.size(), 1u);
    EXPECT_EQ(personalRows[0].prompts.size(), 1u);
    // The out mark belonged to the business topic. With that candidate gone the row is rebuilt
    // from the cycle alone and takes its time, a day ago.
    EXPECT_FALSE(personalRows[0].isOut);
    EXPECT_EQ(personalRows[0].at, kNow.adding(-kDay));
}

// Sections follow local calendar days. With today on 20 March, the next seven days run to the end
// of the 27th, so 23:59 that day is still inside and midnight on the 28th is already later.
TEST(ReconnectEverywhereTest, TimeSectionsAtTheirBoundaries) {
    const Date startOfToday = local(2026, 3, 20);
    std::vector<ReconnectCandidate> candidates{
        candidate("later-today", ReconnectPrompt::cycle("c"), local(2026, 3, 20, 23, 30)),
        candidate("day7", ReconnectPrompt::cycle("c"), local(2026, 3, 27, 23, 59)),
        candidate("day8", ReconnectPrompt::cycle("c"), local(2026, 3, 28)),
        candidate("out-next-month", ReconnectPrompt::cycle("c"), local(2026, 4, 20), ReconnectSide::personal,
                  true),
        candidate("overdue", ReconnectPrompt::cycle("c"), startOfToday.adding(-3 * kDay)),
        candidate("a-tomorrow", ReconnectPrompt::cycle("c"), local(2026, 3, 21, 9)),
        candidate("b-tomorrow", ReconnectPrompt::cycle("c"), local(2026, 3, 21, 9)),
    };
    ReconnectEverywhereList built =
        E::list(candidates, {}, OutreachBook{}, noReason, everyone, kNow, kNewYork);
    ASSERT_EQ(built.sections.size(), 3u);
    // What is out belongs to today whatever its date, here 20 April, and stands ahead of the rest.
    // The others go by time, so the overdue one from 17 March precedes 23:30 tonight.
    EXPECT_EQ(keysOf(built.sections[0].rows),
              (std::vector<std::string>{"p:out-next-month", "p:overdue", "p:later-today"}));
    EXPECT_EQ(built.sections[1].group, ReconnectRowGroup::nextSevenDays);
    // Time decides first: day7 was passed in before the two for tomorrow but comes after them.
    // Equal times keep the order of the candidates.
    EXPECT_EQ(keysOf(built.sections[1].rows),
              (std::vector<std::string>{"p:a-tomorrow", "p:b-tomorrow", "p:day7"}));
    EXPECT_EQ(built.sections[2].group, ReconnectRowGroup::later);
    EXPECT_EQ(keysOf(built.sections[2].rows), (std::vector<std::string>{"p:day8"}));
    EXPECT_EQ(built.total.at(ReconnectRowGroup::nextSevenDays), 3);
}

TEST(ReconnectEverywhereTest, ReasonChipsAndTheReasonChipsSection) {
    auto reasonOf = [](const ReconnectSubject& s) -> std::optional<std::string> {
        if (s.key() == "p:1" || s.key() == "p:2") return "b move";
        if (s.key() == "p:3") return "a move";
        if (s.key() == "p:4") return "c move";
        return std::nullopt;
    };
    std::vector<ReconnectCandidate> candidates;
    // All five get the same time and prompt, so only their reasons can make a difference between
    // the lists below.
    for (const char* id : {"1", "2", "3", "4", "5"})
        candidates.push_back(candidate(id, ReconnectPrompt::cycle("c"), kNow.adding(-kHour)));
    ReconnectEverywhereList built =
        E::list(candidates, {}, OutreachBook{}, reasonOf, everyone, kNow, kNewYork);
    // The most used reason comes first and equal counts go by text, so "b move" with 2 leads "a
    // move" and "c move" with 1 each.
    EXPECT_EQ(built.reasons,
              (std::vector<ReconnectList::ReasonChip>{{"b move", 2}, {"a move", 1}, {"c move", 1}}));

    ReconnectEverywhereList chosen =
        E::list(candidates, {ReconnectSide::all, ReconnectChip::ofReason("b move")}, OutreachBook{}, reasonOf,
                everyone, kNow, kNewYork);
    EXPECT_EQ(keysOf(chosen.rows()), (std::vector<std::string>{"p:1", "p:2"}));
    // The chip narrows the rows but not the total, so a caller can show 2 of 5.
    EXPECT_EQ(chosen.total.at(ReconnectRowGroup::today), 5);
    EXPECT_EQ(chosen.shown.at(ReconnectRowGroup::today), 2);
    // A strip is made for a topic chip only.
    EXPECT_FALSE(chosen.strip);
    const ReconnectRow first = chosen.rows()[0];
    // With a reason chip, a row whose reason matches shows that reason in place of its cycle; with
    // another chip it keeps its own prompt.
    EXPECT_EQ(E::shownPrompt(first, ReconnectChip::ofReason("b move")), ReconnectPrompt::reason("b move"));
    EXPECT_EQ(E::shownPrompt(first, ReconnectChip::ofReason("a move")), ReconnectPrompt::cycle("c"));
}

// Sets up one alumni member in each state: p:1 due again, p:2 not tried, p:3 done and li:w
// waiting. Only p:1 is also a candidate, which separates rows taken over from the list from rows
// made for the topic.
TEST(ReconnectEverywhereTest, TopicChipsSectionsAndStrip) {
    OutreachBook book = alumniBook();
    const Date added = local(2026, 3, 1, 9);
    put(book, "p:1", "alumni", added);  // in the list already, due again
    tried(book, "t1", "p:1", "alumni", "2026-03-02");
    put(book, "p:2", "alumni", added);              // not tried yet, not in the list
    put(book, "p:3", "alumni", added, true, true);  // done
    put(book, "li:w", "alumni", added);             // waiting
    tried(book, "tw", "li:w", "alumni", "2026-03-19");
    put(book, "p:9", "alumni", added);  // refused by the test
    put(book, "p:1", "board", added);
    put(book, "p:2", "board", added);
    put(book, "p:8", "board", added, false);  // off: not counted

    auto include = [](const ReconnectSubject& s) { return s.key() != "p:9"; };
    std::vector<ReconnectCandidate> candidates{
        candidate("7", ReconnectPrompt::cycle("c"), kNow.adding(-kHour)),
        candidate("1", ReconnectPrompt::cycle("c"), kNow.adding(-kHour)),
    };

    ReconnectEverywhereList plain = E::list(candidates, {}, book, noReason, include, kNow, kNewYork);
    // Done members and those outside the list count as well, so alumni has 4. The refused p:9 and
    // the switched-off p:8 do not.
    EXPECT_EQ(plain.topics,
              (std::vector<ReconnectTopicChip>{{"alumni", "Alumni", 4}, {"board", "board", 2}}));
    // Kept in a local because listed refers into it and is used again further down.
    const std::vector<ReconnectRow> plainRows = plain.rows();
    ASSERT_EQ(plainRows.size(), 2u);
    const ReconnectRow& listed = plainRows[1];
    ASSERT_EQ(listed.id(), "p:1");
    ASSERT_EQ(listed.topics.size(), 2u);  // Alumni, then board
    EXPECT_EQ(listed.topics[0].topic, "alumni");
    EXPECT_EQ(listed.topics[0].group, OutreachGroup::dueAgain);

    ReconnectEverywhereList chosen =
        E::list(candidates, {ReconnectSide::all, ReconnectChip::ofTopic("alumni")}, book, noReason, include,
                kNow, kNewYork);
    OutreachStrip strip{"alumni"};
    // The four states add up to the number of people, 1 + 1 + 1 + 1 = 4.
    strip.people = 4;
    strip.dueAgain = 1;
    strip.notTriedYet = 1;
    strip.waiting = 1;
    strip.done = 1;
    EXPECT_EQ(chosen.strip, strip);
    // The done member shows up in the strip but gets no section, so there are three sections for
    // four people.
    ASSERT_EQ(chosen.sections.size(), 3u);
    EXPECT_EQ(chosen.sections[0].group, ReconnectRowGroup::dueAgain);
    EXPECT_EQ(chosen.sections[1].group, ReconnectRowGroup::notTriedYet);
    EXPECT_EQ(chosen.sections[2].group, ReconnectRowGroup::waiting);
    const ReconnectRow& again = chosen.sections[0].rows[0];
    EXPECT_EQ(again.id(), "p:1");
    // Tried on 2 March with a gap of 14 days. New York's clocks go forward on 8 March 2026, so
    // adding 14 times 24 hours would give 01:00; midnight needs calendar days.
    EXPECT_EQ(again.at, local(2026, 3, 16));
    EXPECT_EQ(again.prompt, ReconnectPrompt::topic("alumni"));
    EXPECT_EQ(again.prompts, listed.prompts);  // kept from its list row
    EXPECT_EQ(again.order, 1);
    const ReconnectRow& made = chosen.sections[1].rows[0];
    EXPECT_EQ(made.id(), "p:2");
    // p:2 has no candidate, so its row is built from the membership alone. It has no prompts,
    // takes the business side of topics and is dated from when it was added. The largest possible
    // order puts it behind any row that has a place in the list.
    EXPECT_TRUE(made.prompts.empty());
    EXPECT_EQ(made.sides, (std::set<ReconnectSide>{ReconnectSide::business}));
    EXPECT_EQ(made.order, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(made.at, added);
    // Tried on 19 March, plus 14 days, gives 2 April, still ahead of kNow and therefore waiting.
    EXPECT_EQ(chosen.sections[2].rows[0].at, local(2026, 4, 2));
    EXPECT_EQ(chosen.shown.size(), 3u);
    EXPECT_EQ(chosen.total.at(ReconnectRowGroup::today), 2);  // the chip does not change the total

    // On the personal side a topic chip does nothing, and there are no topic chips.
    ReconnectEverywhereList personal =
        E::list(candidates, {ReconnectSide::personal, ReconnectChip::ofTopic("alumni")}, book, noReason,
                include, kNow, kNewYork);
    EXPECT_TRUE(personal.topics.empty());
    EXPECT_FALSE(personal.strip);
    // Both have the same time, so this also shows that ties go by candidate order: sorting by key
    // would put p:1 first.
    EXPECT_EQ(keysOf(personal.rows()), (std::vector<std::string>{"p:7", "p:1"}));

    // A chip for a topic nobody included is on: no sections, a strip of zeros.
    ReconnectEverywhereList nobody = E::list(candidates, {ReconnectSide::all, ReconnectChip::ofTopic("nope")},
                                             book, noReason, include, kNow, kNewYork);
    EXPECT_TRUE(nobody.sections.empty());
    EXPECT_EQ(nobody.strip, OutreachStrip{"nope"});

    // With no candidates the topic chips are still there.
    ReconnectEverywhereList empty = E::list({}, {}, book, noReason, include, kNow, kNewYork);
    EXPECT_TRUE(empty.sections.empty() && empty.total.empty() && empty.shown.empty() &&
                empty.reasons.empty());
    EXPECT_EQ(empty.count(ReconnectSide::personal), 0);
    // The sides map has an entry for each side even when the list is empty, unlike total and
    // shown, which hold only groups that have rows.
    EXPECT_EQ(empty.sides.size(), 3u);
    EXPECT_EQ(empty.topics.size(), 2u);
}

// Works on a row filled by hand, since these functions read just the row, the book, the chip and
// the time passed in.
TEST(ReconnectEverywhereTest, ShownPromptRemoveTargetAndSendTopics) {
    ReconnectRow row;
    row.subject = p("1");
    row.prompt = ReconnectPrompt::cycle("c");
    row.at = kNow.adding(kDay);
    row.prompts = {{ReconnectPrompt::cycle("c"), kNow.adding(kDay), false}};
    row.topics = {
        OutreachStatus{"p:1", "alumni", 0, std::nullopt, true, std::nullopt, OutreachGroup::done, kNow},
        OutreachStatus{"p:1", "board", 0, std::nullopt, false, std::nullopt, OutreachGroup::notTriedYet,
                       kNow}};
    EXPECT_EQ(E::shownPrompt(row, std::nullopt), row.prompt);
    EXPECT_EQ(E::shownPrompt(row, ReconnectChip::ofTopic("alumni")), row.prompt);  // done there
    // The topic prompt is shown because the membership is still open; it needn't be among the
    // prompts of the row.
    EXPECT_EQ(E::shownPrompt(row, ReconnectChip::ofTopic("board")), ReconnectPrompt::topic("board"));

    EXPECT_EQ(E::removeTarget(row, std::nullopt, kNow), E::RemoveTarget::one(row.prompt));  // nothing due
    // When nothing is due, the prompt on show is the one to remove, so the chip decides the target
    // here.
    EXPECT_EQ(E::removeTarget(row, ReconnectChip::ofTopic("board"), kNow),
              E::RemoveTarget::one(ReconnectPrompt::topic("board")));
    // One prompt is out though due tomorrow, one is due exactly now and one is neither, which
    // covers both ways to count as removable and the case that doesn't.
    row.prompts = {{ReconnectPrompt::cycle("c"), kNow.adding(kDay), true},
                   {ReconnectPrompt::reason("r"), kNow, false},
                   {ReconnectPrompt::topic("board"), kNow.adding(kDay), false}};
    // With two removable prompts the user has to be asked. Being due at this very moment counts;
    // the board prompt for tomorrow is left out.
    EXPECT_EQ(E::removeTarget(row, std::nullopt, kNow),
              E::RemoveTarget::ask({ReconnectPrompt::cycle("c"), ReconnectPrompt::reason("r")}));
    // Just before kNow the reason isn't due yet, so the cycle that is out is the single one left
    // and there is nothing to ask. The chip matches no prompt and changes nothing.
    EXPECT_EQ(E::removeTarget(row, ReconnectChip::ofReason("other"), kNow.adding(-1)),
              E::RemoveTarget::one(ReconnectPrompt::cycle("c")));

    OutreachBook book = alumniBook();
    put(book, "p:1", "alumni", kNow);
    put(book, "p:1", "board", kNow);
    put(book, "p:2", "board", kNow);
    put(book, "p:2", "alumni", kNow, true, true);
    put(book, "p:3", "alumni", kNow, true, true);
    // Two open topics and no chip mean asking; a chip for one of them settles it.
    EXPECT_EQ(E::sendTopics(p("1"), book, std::nullopt), E::SendTopics::ask({"alumni", "board"}));
    EXPECT_EQ(E::sendTopics(p("1"), book, ReconnectChip::ofTopic("board")), E::SendTopics::topics({"board"}));
    // p:2 is done with alumni, so that chip can't choose it. Board is the only open topic left and
    // is taken without asking.
    EXPECT_EQ(E::sendTopics(p("2"), book, ReconnectChip::ofTopic("alumni")),
              E::SendTopics::topics({"board"}));
    EXPECT_EQ(E::sendTopics(p("3"), book, std::nullopt), E::SendTopics::none());
}

}  // namespace reconnect_everywhere_test
}  // namespace plimsy
