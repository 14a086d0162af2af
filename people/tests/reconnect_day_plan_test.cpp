/*
 * Feeds hand-made people, settings and picks through ReconnectEngine and checks what one day
 * shows. dayPlan turns them into CycleDay entries with released, shown and waiting people; today,
 * nextDailyPick, anotherPick and mapState then work from such a plan. Later tests build the plan
 * by hand, so they can set release times and counts directly. The moment is passed in as kNow, so
 * no result hangs on the real clock.
 */
#include "people/reconnect/reconnect_day_plan.h"

#include <gtest/gtest.h>

#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace reconnect_day_plan_test {

using namespace reconnecttest;
using ReconnectEngine::CycleDay;
using ReconnectEngine::DayPlan;

// Wednesday 11 March 2026, noon, the first week of daylight time.
const Date kNow = local(2026, 3, 11, 12);
// Has to name the same local day as kNow, since picks carry their day as text and a daily cycle
// leaves out picks of other days.
const std::string kToday = "2026-03-11";

// The minute counts from midnight, so the default 480 releases at 8:00.
ReconnectCycle daily(const std::string& id, std::int64_t count, std::int64_t minute = 480) {
    ReconnectCycle out = cycle(id, ReconnectPeriod::day, 0, {ReconnectWhen::time(minute, id + "-t")});
    out.count = count;
    return out;
}

TEST(ReconnectDayPlanTest, ReleasedIsBoundedByWhoCanStillBeShown) {
    auto people = friendsNamed({"a", "b", "c"});
    std::vector<ReconnectPick> picks{pick(kToday, 0, "a", "d", kNow), pick(kToday, 1, "b", "d", kNow)};
    // The cycle allows 5, but a and b are already shown and only c still waits, so released stops
    // at 2 + 1 = 3.
    DayPlan plan = ReconnectEngine::dayPlan(people, {}, running({daily("d", 5)}), picks, kNow, kNewYork, {});
    ASSERT_EQ(plan.cycles.size(), 1u);
    EXPECT_EQ(plan.cycles[0].shown, 2);
    EXPECT_EQ(plan.cycles[0].waiting.size(), 1u);
    EXPECT_EQ(plan.cycles[0].released, 3);
    EXPECT_EQ(plan.cycles[0].firstRelease, local(2026, 3, 11, 8));

    // Cards already shown stay released even when the count drops to 0, which leaves nothing open
    // rather than a negative number.
    DayPlan none = ReconnectEngine::dayPlan(people, {}, running({daily("d", 0)}), picks, kNow, kNewYork, {});
    EXPECT_EQ(none.cycles[0].released, 2);
    EXPECT_EQ(none.cycles[0].open(), 0);

    // A person picked today in any cycle, as an extra card too, waits in none.
    std::vector<ReconnectPick> extra{
        pick(kToday, 0, "c", "other", kNow, std::nullopt, ReconnectPick::Origin::another)};
    // The pick of c belongs to "other", so it adds nothing to shown here, yet it takes c out of
    // the waiting list and leaves a and b.
    DayPlan two = ReconnectEngine::dayPlan(people, {}, running({daily("d", 5), daily("e", 5)}), extra, kNow,
                                           kNewYork, {});
    EXPECT_EQ(two.cycles[0].waiting.size(), 2u);
    EXPECT_EQ(two.cycles[0].shown, 0);

    ReconnectSettings off = running({daily("d", 5)});
    off.on = false;
    EXPECT_TRUE(ReconnectEngine::dayPlan(people, {}, off, {}, kNow, kNewYork, {}).cycles.empty());
    EXPECT_EQ(ReconnectEngine::mapState(off, {}), ReconnectEngine::MapState::off);
    // Settings not yet set up give hidden even while on is true.
    off.setUp = false;
    off.on = true;
    EXPECT_EQ(ReconnectEngine::mapState(off, {}), ReconnectEngine::MapState::hidden);
}

TEST(ReconnectDayPlanTest, TodaysCurrentCardAndDone) {
    ReconnectSettings settings = running({daily("d", 3)});
    DayPlan plan = ReconnectEngine::dayPlan(friendsNamed({"x"}), {}, settings, {}, kNow, kNewYork, {});
    // Neither picked person is in the plan, so the current card has to come from the picks. Of the
    // two unanswered cards of today, position 2 goes before position 4, although it is listed
    // second.
    std::vector<ReconnectPick> picks{pick(kToday, 4, "a", "d", kNow), pick(kToday, 2, "b", "d", kNow),
                                     pick("2026-03-10", 0, "c", "d", kNow)};
    auto today = ReconnectEngine::today(plan, picks, settings, kNow, kNewYork);
    EXPECT_EQ(today.current->personID, "b");
    // The card at position 4 comes later and yesterday's lies in another period.
    EXPECT_EQ(today.index, 1);
    EXPECT_FALSE(today.usedUp);

    // Both cards of today are answered in each pass, so none is current. The other one is a skip
    // throughout, which leaves done to the outcome under test.
    for (ReconnectOutcome outcome : allReconnectOutcomes) {
        picks[0].outcome = outcome;
        picks[1].outcome = ReconnectOutcome::skip;
        auto answered = ReconnectEngine::today(plan, picks, settings, kNow, kNewYork);
        EXPECT_EQ(answered.current, std::nullopt);
        EXPECT_EQ(answered.done, outcome == ReconnectOutcome::write || outcome == ReconnectOutcome::callYes)
            << rawValue(outcome);
    }
}

TEST(ReconnectDayPlanTest, IndexCountsTheRegularCardsOfThePeriod) {
    ReconnectCycle weekly = cycle("w", ReconnectPeriod::week, 4, {ReconnectWhen::day(2, 480, "mon")});
    ReconnectSettings settings = running({weekly});
    // The week of Wednesday 11 March begins on Monday the 9th: its two answered cards plus today's
    // give index 3, and the card of Sunday the 8th is left out.
    std::vector<ReconnectPick> picks{pick("2026-03-09", 0, "a", "w", kNow, ReconnectOutcome::write),
                                     pick("2026-03-09", 1, "b", "w", kNow, ReconnectOutcome::skip),
                                     pick("2026-03-08", 0, "z", "w", kNow, ReconnectOutcome::skip),
                                     pick(kToday, 0, "c", "w", kNow)};
    DayPlan plan = ReconnectEngine::dayPlan({}, {}, settings, picks, kNow, kNewYork, {});
    auto today = ReconnectEngine::today(plan, picks, settings, kNow, kNewYork);
    EXPECT_EQ(today.index, 3);
    EXPECT_EQ(today.of, 4);
    EXPECT_EQ(today.period, ReconnectPeriod::week);

    // As an extra card it is no longer numbered after the week's regular ones, so index falls from
    // 3 to 1.
    picks.back().origin = ReconnectPick::Origin::another;
    EXPECT_EQ(ReconnectEngine::today(plan, picks, settings, kNow, kNewYork).index, 1);

    auto idle = ReconnectEngine::today({}, {}, running({}), kNow, kNewYork);
    ReconnectEngine::Today expected;
    expected.usedUp = true;
    EXPECT_EQ(idle, expected);
}

TEST(ReconnectDayPlanTest, NextCards) {
    auto people = friendsNamed({"a", "b", "c"});
    // List order and release order differ on purpose: "early" is second but releases at 8:00, an
    // hour before "late", so b is picked first. A cycle without a release time doesn't get ahead
    // of either.
    DayPlan plan{{CycleDay{daily("late", 2), 2, 0, 0, local(2026, 3, 11, 9), {dueEntry(people[0])}},
                  CycleDay{daily("early", 2), 2, 0, 0, local(2026, 3, 11, 8), {dueEntry(people[1])}},
                  CycleDay{daily("never", 2), 2, 0, 0, std::nullopt, {dueEntry(people[2])}}}};
    auto next = ReconnectEngine::nextDailyPick(plan, {}, kToday, kNow, false);
    EXPECT_EQ(next, pick(kToday, 0, "b", "early", kNow));
    // The next position is the highest one of the day plus one, 5 + 1 = 6, not the number of
    // picks, which would give 2.
    std::vector<ReconnectPick> picks{pick(kToday, 0, "q", "x", kNow, ReconnectOutcome::skip),
                                     pick(kToday, 5, "r", "x", kNow, ReconnectOutcome::skip)};
    EXPECT_EQ(ReconnectEngine::nextDailyPick(plan, picks, kToday, kNow, false)->position, 6);
    // An unanswered card holds back the next one, even if it is an extra card. Passing true as the
    // last argument lifts that, and the position moves on to 7.
    picks.push_back(pick(kToday, 6, "s", "x", kNow, std::nullopt, ReconnectPick::Origin::another));
    EXPECT_EQ(ReconnectEngine::nextDailyPick(plan, picks, kToday, kNow, false), std::nullopt);
    EXPECT_EQ(ReconnectEngine::nextDailyPick(plan, picks, kToday, kNow, true)->position, 7);

    // An extra card comes from the first cycle with someone waiting, used up or not.
    plan.cycles[0].released = 0;
    // List order decides here, not release time, so a from "late" comes before b from "early".
    EXPECT_EQ(ReconnectEngine::anotherPick(plan, {}, kToday, kNow),
              pick(kToday, 0, "a", "late", kNow, std::nullopt, ReconnectPick::Origin::another));
    plan.cycles[1].released = 0;
    plan.cycles[2].released = 0;
    EXPECT_EQ(ReconnectEngine::nextDailyPick(plan, {}, kToday, kNow, false), std::nullopt);
    // With nothing released, today reports used up but still offers the people waiting, starting
    // with the first cycle in the plan.
    auto usedUp = ReconnectEngine::today(plan, {}, running({}), kNow, kNewYork);
    EXPECT_TRUE(usedUp.usedUp);
    EXPECT_TRUE(usedUp.anotherAvailable);
    EXPECT_EQ(usedUp.next->person.personID, "a");
    EXPECT_EQ(usedUp.cycleID, "late");
}

TEST(ReconnectDayPlanTest, BadgeRingAndMapState) {
    auto planOf = [](std::int64_t released, std::int64_t seen) {
        return DayPlan{{CycleDay{daily("d", 3), released, seen, seen, std::nullopt, {}}}};
    };
    ReconnectSettings settings = running({daily("d", 3)});
    // The ring is the seen share of the released cards, 2 of 4 giving 0.5. It stays 0 when nothing
    // is released and stops at 1 when more were seen than released; the badge likewise stops at 0
    // instead of 2 - 5 = -3.
    EXPECT_EQ(planOf(0, 0).ring(), 0);
    EXPECT_EQ(planOf(4, 2).ring(), 0.5);
    EXPECT_EQ(planOf(4, 4).ring(), 1);
    EXPECT_EQ(planOf(2, 5).ring(), 1);
    EXPECT_EQ(planOf(2, 5).badge(), 0);
    EXPECT_EQ(planOf(4, 1).badge(), 3);
    EXPECT_EQ(ReconnectEngine::mapState(settings, planOf(4, 1)), ReconnectEngine::MapState::waiting);
    EXPECT_EQ(ReconnectEngine::mapState(settings, planOf(4, 4)), ReconnectEngine::MapState::done);
    // Nothing released means idle, not done, though no card is open in either case.
    EXPECT_EQ(ReconnectEngine::mapState(settings, planOf(0, 0)), ReconnectEngine::MapState::idle);
    EXPECT_EQ(ReconnectEngine::mapState(settings, DayPlan{}), ReconnectEngine::MapState::idle);
    EXPECT_EQ(ReconnectEngine::mapStateFromRaw("waiting"), ReconnectEngine::MapState::waiting);
    EXPECT_EQ(ReconnectEngine::mapStateFromRaw("Waiting"), std::nullopt);
}

}  // namespace reconnect_day_plan_test
}  // namespace plimsy
