/*
 * Checks who comes next in the reconnect queue, when, and how the queue is shown as a list. The
 * queue tests pass hand-made people, states, settings and picks to ReconnectEngine::queue with a
 * fixed clock in New York time. The result holds cards already out first, then planned releases by
 * moment, plus a count of people waiting beyond the cut. The list tests start from a finished
 * queue and run it through ReconnectEngine::list, where a ReconnectListFilter narrows the sections
 * but leaves totals and chips alone.
 */
#include "people/reconnect/reconnect_queue.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "people/base/json.h"
#include "people/reconnect/reconnect_list.h"
#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace reconnect_queue_test {

using namespace reconnecttest;

// Wednesday 11 March 2026, noon.
const Date kNow = local(2026, 3, 11, 12);
// Picks of today carry this day key, so it has to name the same local day as kNow; move both
// together.
const std::string kToday = "2026-03-11";

// A daily cycle releasing two cards at 08:00 and one at 18:00.
ReconnectCycle morningAndEvening() {
    // 480 and 1080 are minutes after midnight, 8 * 60 and 18 * 60. Three cards do not split evenly
    // over two rows, and the earlier row takes the extra one.
    return cycle("d", ReconnectPeriod::day, 3,
                 {ReconnectWhen::time(480, "am"), ReconnectWhen::time(1080, "pm")});
}

std::vector<std::pair<std::string, Date>> entries(const ReconnectQueue& queue) {
    std::vector<std::pair<std::string, Date>> out;
    for (const ReconnectQueued& entry : queue.people) out.emplace_back(entry.personID, entry.at);
    return out;
}

TEST(ReconnectQueueTest, ReleasesOfferWhatThePeriodHasLeft) {
    auto people = friendsNamed({"p0", "p1", "p2", "p3", "p4", "p5"});
    // The skip answers this pick, so p0 is no longer a card out, yet the pick still uses up one of
    // the day's three places.
    std::vector<ReconnectPick> picks{
        pick(kToday, 0, "p0", "d", local(2026, 3, 11, 8), ReconnectOutcome::skip)};
    auto queue =
        ReconnectEngine::queue(people, {}, running({morningAndEvening()}), picks, kNow, kNewYork, {});
    // This morning's two cards less today's pick leave one place now; the evening adds its own.
    // The person picked today comes back tomorrow, not on a release of today.
    using Entry = std::pair<std::string, Date>;
    EXPECT_EQ(entries(queue), (std::vector<Entry>{{"p1", kNow},
                                                  {"p2", local(2026, 3, 11, 18)},
                                                  {"p0", local(2026, 3, 12, 8)},
                                                  {"p3", local(2026, 3, 12, 8)},
                                                  {"p4", local(2026, 3, 12, 18)},
                                                  {"p5", local(2026, 3, 13, 8)}}));
    EXPECT_EQ(queue.people[0].cycleID, "d");
    EXPECT_FALSE(queue.people[0].isOut);
    EXPECT_EQ(queue.waitingBeyond, 0);

    // Before today's first slot there is no release at now.
    auto early = ReconnectEngine::queue(people, {}, running({morningAndEvening()}), picks,
                                        local(2026, 3, 11, 7), kNewYork, {});
    // At 07:00 the first slot still lies ahead, so p1 gets the slot's own time instead of now. The
    // pick still fills the other morning place, which is why the second entry is already the
    // evening's.
    EXPECT_EQ(early.people[0], (ReconnectQueued{"p1", local(2026, 3, 11, 8), "d", false}));
    EXPECT_EQ(early.people[1].at, local(2026, 3, 11, 18));

    // A horizon and a limit cut the queue; who is left waits beyond it.
    auto shortQueue =
        ReconnectEngine::queue(people, {}, running({morningAndEvening()}), picks, kNow, kNewYork, {}, 1, 300);
    // A horizon of 1 covers today only: p1 and p2 stay and the releases from 12 March on are cut.
    // The six people still add up, 2 queued and 4 waiting.
    EXPECT_EQ(shortQueue.people.size(), 2u);
    EXPECT_EQ(shortQueue.waitingBeyond, 4);
    EXPECT_EQ(
        ReconnectEngine::queue(people, {}, running({morningAndEvening()}), picks, kNow, kNewYork, {}, 92, 3)
            .people.size(),
        3u);
}

TEST(ReconnectQueueTest, CardsOutTodayHeadTheQueue) {
    auto people = friendsNamed({"a", "b", "c", "d"});
    std::vector<ReconnectPick> picks{pick(kToday, 2, "a", "d", local(2026, 3, 11, 9)),
                                     pick(kToday, 0, "b", std::nullopt, local(2026, 3, 11, 8)),
                                     pick(kToday, 1, "c", "d", local(2026, 3, 11, 8, 30))};
    ReconnectSettings settings = running({morningAndEvening()});
    auto limited = ReconnectEngine::queue(people, {}, settings, picks, kNow, kNewYork, {}, 92, 2);
    // The limit of 2 does not cut cards already out. All three stay, in order of position, and
    // only the planned release for d is dropped.
    ASSERT_EQ(limited.people.size(), 3u);
    EXPECT_EQ(limited.people[0], (ReconnectQueued{"b", local(2026, 3, 11, 8), std::nullopt, true}));
    EXPECT_EQ(limited.people[1].personID, "c");
    EXPECT_EQ(limited.people[2].personID, "a");
    EXPECT_EQ(limited.next(), std::nullopt);
    // next() passes over cards that are out, so it finds d only when the limit leaves room for a
    // planned release.
    EXPECT_EQ(ReconnectEngine::queue(people, {}, settings, picks, kNow, kNewYork, {}).next()->personID, "d");

    settings.on = false;
    EXPECT_EQ(ReconnectEngine::queue(people, {}, settings, picks, kNow, kNewYork, {}), ReconnectQueue{});
    // Switched on again first, so that the empty result below comes from the limit alone. A limit
    // of 0 removes even the cards already out, unlike the limit of 2.
    settings.on = true;
    EXPECT_EQ(ReconnectEngine::queue(people, {}, settings, picks, kNow, kNewYork, {}, 92, 0),
              ReconnectQueue{});
}

TEST(ReconnectQueueTest, DueDatesSnoozesAndPlannedTouches) {
    ReconnectCycle evening = cycle("e", ReconnectPeriod::day, 1, {ReconnectWhen::time(1080, "pm")});
    // The cadence that applies to a person without an override. Someone last texted 42 - 2 = 40
    // days ago falls due on 13 March at noon and takes the release at 18:00 that day.
    double sixWeeks = 42 * kDay;
    // A due date and a planned touch combine as the later of the two. A contact 420 days ago is
    // long overdue, but the touch planned for 15 March at 10:00 holds the person until that
    // evening. A touch planned for yesterday does not pull a due date of 13 March forward.
    struct Case {
        const char* name;
        std::optional<Date> lastTexted;
        ReconnectPersonState personState;
        std::optional<Date> at;
    } cases[] = {
        {"never contacted", std::nullopt, state("p"), local(2026, 3, 11, 18)},
        {"snoozed to next Tuesday", std::nullopt,
         with(state("p"), &ReconnectPersonState::snoozedUntil, local(2026, 3, 17, 9)),
         local(2026, 3, 17, 18)},
        {"due in two days", kNow.adding(-sixWeeks + 2 * kDay), state("p"), local(2026, 3, 13, 18)},
        {"a later planned touch holds", kNow.adding(-10 * sixWeeks),
         with(state("p"), &ReconnectPersonState::nextTouchAt, local(2026, 3, 15, 10)),
         local(2026, 3, 15, 18)},
        {"an earlier planned touch does not bring forward", kNow.adding(-sixWeeks + 2 * kDay),
         with(state("p"), &ReconnectPersonState::nextTouchAt, kNow.adding(-kDay)), local(2026, 3, 13, 18)},
        {"due beyond the horizon", kNow, with(state("p"), &ReconnectPersonState::cadenceOverrideDays, 200),
         std::nullopt},
        {"excluded", std::nullopt, with(state("p"), &ReconnectPersonState::excludeFromNudges, true),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ReconnectPerson> people{person("p", {placed("p", Layer::friend_)}, 0, c.lastTexted)};
        auto queue = ReconnectEngine::queue(people, {{"p", c.personState}}, running({evening}), {}, kNow,
                                            kNewYork, {});
        if (!c.at) {
            EXPECT_TRUE(queue.people.empty());
            // Both kinds of absence leave the queue empty, and the waiting count tells them apart:
            // a person due in 200 days still waits, an excluded one is not counted.
            EXPECT_EQ(queue.waitingBeyond, c.personState.excludeFromNudges ? 0 : 1);
            continue;
        }
        ASSERT_EQ(queue.people.size(), 1u);
        EXPECT_EQ(queue.people[0].at, *c.at);
    }
}

TEST(ReconnectQueueTest, OrderAcrossCyclesAndByHand) {
    ReconnectCycle friends = cycle("friends", ReconnectPeriod::day, 2, {ReconnectWhen::time(1080, "pm")});
    friends.layers = {Layer::friend_};
    ReconnectCycle family = cycle("family", ReconnectPeriod::day, 1, {ReconnectWhen::time(1080, "pm")});
    family.layers = {Layer::family};
    // hand was contacted just now and is not due, so only the order set by hand can bring that
    // person into tonight's release. For drifter, who has drifted, being listed by hand is not
    // enough.
    std::vector<ReconnectPerson> people{
        person("lean", {placed("lean", Layer::friend_, Ring::second, Pull::leanIn)}),
        person("hand", {placed("hand", Layer::friend_)}, 0, kNow),
        person("drifter", {placed("drifter", Layer::friend_)}),
        person("kin", {placed("kin", Layer::family)}),
    };
    ReconnectEngine::States states{
        {"drifter", with(state("drifter"), &ReconnectPersonState::driftedAt, Date::since1970(0))}};
    auto queue = ReconnectEngine::queue(people, states, running({family, friends}), {}, kNow, kNewYork,
                                        {"hand", "drifter", "ghost"});
    std::vector<std::string> ids;
    for (const ReconnectQueued& entry : queue.people) ids.push_back(entry.personID);
    // Same moment: the family cycle's release first (settings order); by hand before lean-in.
    EXPECT_EQ(ids, (std::vector<std::string>{"kin", "hand", "lean"}));
    // Neither drifter nor ghost, an ID with no person behind it, is counted as waiting.
    EXPECT_EQ(queue.waitingBeyond, 0);

    auto lines = ReconnectEngine::queueLines(people, states, {family, friends}, kNow, {"hand"});
    ASSERT_EQ(lines.at("friends").size(), 2u);
    EXPECT_EQ(lines.at("friends")[0], (ReconnectEngine::QueueLine{"hand", std::nullopt, std::nullopt}));
    EXPECT_TRUE(ReconnectEngine::queueLines(people, states, {}, kNow, {}).empty());
}

// A person is held when the latest answered pick is a failed call and no contact followed it. a
// qualifies, because the write came a day before the failed call. b was contacted at 10:00, an
// hour after the call, c's later skip replaces the failed call, and open has no outcome yet.
TEST(ReconnectQueueTest, HeldAfterNoAnswer) {
    std::vector<ReconnectPick> picks{
        pick("2026-03-01", 0, "a", "d", local(2026, 3, 1, 9), ReconnectOutcome::write),
        pick("2026-03-02", 0, "a", "d", local(2026, 3, 2, 9), ReconnectOutcome::callNo),
        pick("2026-03-01", 0, "b", "d", local(2026, 3, 1, 9), ReconnectOutcome::callNo),
        pick("2026-03-01", 0, "c", "d", local(2026, 3, 1, 9), ReconnectOutcome::callNo),
        pick("2026-03-03", 0, "c", "d", local(2026, 3, 3, 9), ReconnectOutcome::skip),
        pick("2026-03-01", 1, "ghost", "d", local(2026, 3, 1, 8), ReconnectOutcome::callNo),
        pick("2026-03-04", 0, "open", "d", local(2026, 3, 4, 8)),
    };
    std::vector<ReconnectPerson> people{person("a", {}), person("b", {}, 0, local(2026, 3, 1, 10)),
                                        person("c", {})};
    auto held = ReconnectEngine::heldAfterNoAnswer(picks, people, {});
    EXPECT_EQ(held, (std::vector<std::string>{"ghost", "a"}));
    // The first list keeps its order and only held IDs it lacks are appended, so a is not
    // repeated.
    EXPECT_EQ(ReconnectEngine::firstInLine({"x", "a"}, held), (std::vector<std::string>{"x", "a", "ghost"}));
}

TEST(ReconnectQueueTest, Groups) {
    using G = ReconnectQueueGroup;
    Date now = local(2026, 3, 5, 12);
    EXPECT_EQ(ReconnectEngine::queueGroup(local(2026, 3, 5, 23), now, kNewYork), G::today);
    EXPECT_EQ(ReconnectEngine::queueGroup(local(2026, 3, 1), now, kNewYork), G::today);
    EXPECT_EQ(ReconnectEngine::queueGroup(local(2026, 3, 6), now, kNewYork), G::nextSevenDays);
    // Eight calendar days after today's start, across the spring change.
    EXPECT_EQ(ReconnectEngine::queueGroup(local(2026, 3, 12, 23, 59), now, kNewYork), G::nextSevenDays);
    // The range must be counted in calendar days. Adding 8 * 24 hours to midnight on 5 March lands
    // on 13 March at 01:00, because 8 March has only 23 hours, and this midnight would then fall
    // inside the range.
    EXPECT_EQ(ReconnectEngine::queueGroup(local(2026, 3, 13), now, kNewYork), G::later);

    std::vector<ReconnectQueued> queued{{"late", local(2026, 4, 1), "d", false},
                                        {"out", local(2026, 3, 5, 8), "d", true},
                                        {"soon", local(2026, 3, 7), "d", false},
                                        {"now", now, "d", false}};
    auto groups = ReconnectEngine::queueGroups(queued, now, kNewYork);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].first, G::today);
    EXPECT_EQ(groups[0].second.size(), 2u);
    EXPECT_EQ(groups[0].second[0].personID, "out");
    EXPECT_EQ(groups[2].second[0].personID, "late");
    EXPECT_TRUE(ReconnectEngine::queueGroups({}, now, kNewYork).empty());
    EXPECT_EQ(reconnectQueueGroupFromRaw("nextSevenDays"), G::nextSevenDays);
    EXPECT_EQ(reconnectQueueGroupFromRaw("NextSevenDays"), std::nullopt);
}

TEST(ReconnectListTest, EmptyQueue) {
    ReconnectList list = ReconnectEngine::list(
        {}, {}, [](const std::string&) { return std::nullopt; }, {}, kNow, kNewYork);
    EXPECT_TRUE(list.sections.empty() && list.total.empty() && list.shown.empty() && list.reasons.empty());
    EXPECT_EQ(list.all, 0);
    // These three layers are offered even when nobody is queued. In the next test community joins
    // them because someone in the queue has it.
    EXPECT_EQ(list.layers, (std::vector<Layer>{Layer::family, Layer::friend_, Layer::business}));
    EXPECT_EQ(list.countsLine(), "Today 0 \u00b7 Next 7 days 0");
}

TEST(ReconnectListTest, ChipsFiltersAndCounts) {
    std::unordered_map<std::string, ReconnectPerson> people;
    std::unordered_map<std::string, std::string> reasons;
    ReconnectQueue queue;
    queue.waitingBeyond = 4;
    auto add = [&](const std::string& id, Layer layer, Date at, std::optional<std::string> reason) {
        people[id] = person(id, {placed(id, layer)});
        if (reason) reasons[id] = *reason;
        queue.people.push_back({id, at, "d", false});
    };
    add("t1", Layer::friend_, kNow, "Birthday");
    add("t2", Layer::community, kNow, "Job");
    add("n1", Layer::friend_, local(2026, 3, 13, 9), "Birthday");
    add("n2", Layer::business, local(2026, 3, 14, 9), "Job");
    add("n3", Layer::family, local(2026, 3, 14, 9), "Move");
    add("n4", Layer::family, local(2026, 3, 15, 9), "Move");
    add("n5", Layer::business, local(2026, 3, 16, 9), "Job");
    add("l1", Layer::friend_, local(2026, 5, 1, 9), std::nullopt);
    // No person exists for this ID, but the unfiltered list still counts the entry: eight added
    // above plus this one make the nine in all.all.
    queue.people.push_back({"missing", local(2026, 5, 2, 9), "d", false});
    auto reasonOf = [&](const std::string& id) -> std::optional<std::string> {
        auto it = reasons.find(id);
        return it == reasons.end() ? std::nullopt : std::optional<std::string>(it->second);
    };

    ReconnectList all = ReconnectEngine::list(queue, people, reasonOf, {}, kNow, kNewYork);
    // Chips run from the largest count down: Job has t2, n2 and n5, the other two have two people
    // each. l1 has no reason and adds no chip.
    EXPECT_EQ(all.reasons,
              (std::vector<ReconnectList::ReasonChip>{{"Job", 3}, {"Birthday", 2}, {"Move", 2}}));
    EXPECT_EQ(all.layers,
              (std::vector<Layer>{Layer::family, Layer::friend_, Layer::business, Layer::community}));
    EXPECT_EQ(all.countsLine(), "Today 2 \u00b7 Next 7 days 5");
    EXPECT_EQ(all.all, 9);
    EXPECT_EQ(all.waitingBeyond, 4);

    ReconnectListFilter birthday = ReconnectListFilter{}.tapping("Birthday");
    ReconnectList filtered = ReconnectEngine::list(queue, people, reasonOf, birthday, kNow, kNewYork);
    EXPECT_EQ(filtered.countsLine(), "Today 1 of 2 \u00b7 Next 7 days 1 of 5");
    EXPECT_EQ(filtered.total, all.total);
    EXPECT_EQ(filtered.reasons, all.reasons);
    // A group in which the filter admits nobody has no section, so callers must expect a null
    // pointer here.
    EXPECT_EQ(filtered.section(ReconnectQueueGroup::later), nullptr);
    EXPECT_FALSE(filtered.shown.contains(ReconnectQueueGroup::later));

    // Reason and layer must both match. n3 and n4 are family but carry Move, so nobody is left.
    ReconnectListFilter both = birthday.tapping(Layer::family);
    EXPECT_EQ(ReconnectEngine::list(queue, people, reasonOf, both, kNow, kNewYork).countsLine(),
              "Today 0 of 2 \u00b7 Next 7 days 0 of 5");
    // Tapping the value already set clears it, and tapping a different one replaces it: Birthday
    // goes, then family gives way to friend.
    ReconnectListFilter friendOnly = both.tapping("Birthday").tapping(Layer::friend_);
    EXPECT_EQ(friendOnly, (ReconnectListFilter{std::nullopt, Layer::friend_}));
    EXPECT_EQ(friendOnly.tapping(Layer::friend_), ReconnectListFilter{});
    ReconnectList friends = ReconnectEngine::list(queue, people, reasonOf, friendOnly, kNow, kNewYork);
    EXPECT_EQ(friends.section(ReconnectQueueGroup::later)->people.size(), 1u);
}

TEST(ReconnectListTest, FilterRulesLabelsAndJson) {
    ReconnectListFilter filter{"Birthday", Layer::friend_};
    EXPECT_EQ(filter.label(), "Birthday \u00b7 Friend");
    EXPECT_EQ((ReconnectListFilter{std::nullopt, Layer::business}).label(), "Business");
    EXPECT_EQ(ReconnectListFilter{}.label(), "");
    EXPECT_FALSE(filter.admits({Layer::friend_}, std::nullopt));
    EXPECT_FALSE(filter.admits({Layer::friend_}, "Move"));
    EXPECT_FALSE(filter.admits({}, "Birthday"));
    EXPECT_TRUE(filter.admits({Layer::family, Layer::friend_}, "Birthday"));
    // An unset part of the filter demands nothing, so even a person without layers or a reason
    // passes.
    EXPECT_TRUE(ReconnectListFilter{}.admits({}, std::nullopt));

    EXPECT_EQ(json::encode(ReconnectListFilter{std::nullopt, Layer::business}), R"({"layer":"business"})");
    EXPECT_EQ(json::decode("{}").get<ReconnectListFilter>(), ReconnectListFilter{});
    EXPECT_EQ(json::Json(filter).get<ReconnectListFilter>(), filter);
    EXPECT_THROW(json::decode(R"({"layer":"cousins"})").get<ReconnectListFilter>(), json::JsonError);
}

}  // namespace reconnect_queue_test
}  // namespace plimsy
