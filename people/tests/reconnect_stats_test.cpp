/*
 * Checks the counts drawn from finished picks and the notices planned ahead, both worked out from
 * the picks handed in and a fixed New York now. The stats tests build most picks with completed,
 * and ReconnectEngine sorts them into Monday-first weeks or into months. The notice tests go
 * through the fixture's plan, which supplies the people and the calendar, so that a test passes
 * just what it varies.
 */
#include "people/reconnect/reconnect_stats.h"

#include <gtest/gtest.h>

#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace reconnect_stats_test {

using namespace reconnecttest;

ReconnectPick completed(const std::string& day, Date at, std::optional<std::string> cycleID = "c",
                        ReconnectOutcome outcome = ReconnectOutcome::write) {
    // The pick is shown one hour before it is completed, so one finished at midnight was shown the
    // day before. That gap reveals which of the two moments is counted.
    ReconnectPick out = pick(day, 0, "p", std::move(cycleID), at.adding(-kHour), outcome);
    out.outcomeAt = at;
    return out;
}

TEST(ReconnectStatsTest, RecordOverThePicksGiven) {
    Date now = local(2026, 3, 11, 12);
    EXPECT_EQ(ReconnectEngine::stats({}, now, kNewYork), ReconnectStats{});
    // Sunday 8 March at 23:00 closes one week, and the other three picks lie in the week of 9
    // March. The last has an outcome but no outcomeAt, so shownAt has to place it.
    std::vector<ReconnectPick> picks{
        completed("2026-03-08", local(2026, 3, 8, 23)),  // Sunday: the week before
        completed("2026-03-09", local(2026, 3, 9, 9)),
        completed("2026-03-10", local(2026, 3, 10, 9), "c", ReconnectOutcome::callNo),
        pick("2026-03-11", 0, "q", "c", local(2026, 3, 11, 9), ReconnectOutcome::callYes),  // by shownAt
    };
    EXPECT_EQ(ReconnectEngine::stats(picks, now, kNewYork), (ReconnectStats{2, 2, 4, 3}));
    // Monday 00:00 lies in both weeks' intervals.
    std::vector<ReconnectPick> midnight{completed("2026-03-16", local(2026, 3, 16))};
    // At noon on the 15th the week runs from the 9th to the 16th, and its end counts as inside. In
    // the next check the week begins on the 16th; shownAt, 23:00 on the 15th, would miss it, so
    // outcomeAt is what counts.
    EXPECT_EQ(ReconnectEngine::stats(midnight, local(2026, 3, 15, 12), kNewYork).thisWeek, 1);
    EXPECT_EQ(ReconnectEngine::stats(midnight, local(2026, 3, 16, 12), kNewYork).thisWeek, 1);
    // Saturday and Sunday share a week that begins on Monday; weeks beginning on Sunday would make
    // this 2.
    std::vector<ReconnectPick> weekend{completed("2026-03-14", local(2026, 3, 14, 9)),
                                       completed("2026-03-15", local(2026, 3, 15, 9))};
    EXPECT_EQ(ReconnectEngine::stats(weekend, now, kNewYork).weeksWithOne, 1);
}

TEST(ReconnectStatsTest, CycleCountsByWeekOrMonth) {
    Date now = local(2026, 3, 11, 12);
    std::vector<ReconnectPick> picks{completed("2026-03-02", local(2026, 3, 2, 9)),
                                     completed("2026-03-10", local(2026, 3, 10, 9)),
                                     completed("2026-03-10", local(2026, 3, 10, 10), "other"),
                                     completed("2026-03-10", local(2026, 3, 10, 11), std::nullopt)};
    picks.push_back(completed("2026-03-11", local(2026, 3, 11, 9)));
    // Picks of origin another count here when they carry the cycle's id, unlike in releasedToday.
    picks.back().origin = ReconnectPick::Origin::another;
    ReconnectCycle daily = cycle("c", ReconnectPeriod::day, 1, {});
    // A daily cycle is counted by the week. The picks of the 10th and 11th make 2 this week, and
    // with 2 March there are 2 weeks holding a pick; a different cycle id, or none, is left out.
    EXPECT_EQ(ReconnectEngine::cycleCount(daily, picks, now, kNewYork),
              (ReconnectEngine::CycleCount{ReconnectPeriod::week, 2, 2}));
    ReconnectCycle monthly = cycle("c", ReconnectPeriod::month, 1, {});
    // March holds three of the cycle's picks, while the last number still counts weeks: 2, not 1
    // month.
    EXPECT_EQ(ReconnectEngine::cycleCount(monthly, picks, now, kNewYork),
              (ReconnectEngine::CycleCount{ReconnectPeriod::month, 3, 2}));
}

// GoogleTest builds a fresh fixture for each test, so a test may add to people without affecting
// the others. When both are free, ann is named ahead of bob.
class ReconnectNoticesTest : public ::testing::Test {
protected:
    std::vector<ReconnectPerson> people{person("ann", {placed("ann", Layer::friend_, Ring::second)}),
                                        person("bob", {placed("bob", Layer::friend_, Ring::third)})};

    std::vector<ReconnectNotice> plan(const ReconnectSettings& settings,
                                      const std::vector<ReconnectPick>& picks, Date now, std::int64_t days,
                                      std::vector<std::string> byHand = {}) {
        return ReconnectEngine::notices(people, {}, settings, picks, false, now, kNewYork, days, byHand);
    }
};

TEST_F(ReconnectNoticesTest, NothingWhenOffOrNoDays) {
    ReconnectSettings settings =
        running({cycle("d", ReconnectPeriod::day, 1, {ReconnectWhen::time(1080, "t")})});
    Date now = local(2026, 3, 11, 12);
    EXPECT_EQ(plan(settings, {}, now, 0).size(), 0u);
    EXPECT_EQ(plan(settings, {}, now, -2).size(), 0u);
    EXPECT_EQ(plan(running({}), {}, now, 7).size(), 0u);
    settings.on = false;
    EXPECT_EQ(plan(settings, {}, now, 7).size(), 0u);
}

TEST_F(ReconnectNoticesTest, DailyNoticesAcrossTheSpringChange) {
    ReconnectCycle daily = cycle("d", ReconnectPeriod::day, 1, {ReconnectWhen::time(1080, "t")});
    daily.name = "Friends";
    // Friday 6 March at noon, seven days: 6 ... 12 March at 18:00 local, whatever the offset.
    auto notices = plan(running({daily}), {}, local(2026, 3, 6, 12), 7);
    ASSERT_EQ(notices.size(), 7u);
    for (std::size_t i = 0; i < notices.size(); ++i) {
        // Days are calendar days with today included, so seven from the 6th reach the 12th. Adding
        // 24 hours at a time would drift to 19:00 from the 8th on.
        EXPECT_EQ(notices[i].fireAt, local(2026, 3, 6 + static_cast<int>(i), 18));
        EXPECT_EQ(notices[i].title, "Friends");
        EXPECT_EQ(notices[i].cycleID, "d");
        EXPECT_EQ(notices[i].personID, "ann");
        // The display name is "Person ann", of which the text takes the first word.
        EXPECT_EQ(notices[i].text, "Person \u2014 Friend \u00b7 2nd ring \u00b7 no Plimsy send yet");
    }
    EXPECT_EQ(notices[2].day, "2026-03-08");
    // A slot exactly at now, or at the horizon end, gets none.
    EXPECT_EQ(plan(running({daily}), {}, local(2026, 3, 6, 18), 1).size(), 0u);
    // Two days are the 6th and the 7th, and the 6th's 18:00 has passed, so one notice is left. Two
    // spans of 24 hours would also have caught the 8th.
    EXPECT_EQ(plan(running({daily}), {}, local(2026, 3, 6, 19), 2).size(), 1u);
}

TEST_F(ReconnectNoticesTest, WeeklyCountsAndQuietCarry) {
    ReconnectCycle weekly = cycle("w", ReconnectPeriod::week, 2,
                                  {ReconnectWhen::day(2, 480, "mon"), ReconnectWhen::day(5, 480, "thu")});
    Date wednesday = local(2026, 3, 11, 12);
    std::vector<ReconnectPick> two{pick("2026-03-09", 0, "x", "w", wednesday),
                                   pick("2026-03-10", 0, "y", "w", wednesday)};
    // Two regular cards picked this week: Thursday's card is accounted for; next Monday's is not.
    // Each week the fourteen days touch is planned once.
    auto notices = plan(running({weekly}), two, wednesday, 14);
    // The days run from the 11th to the 24th. The two picks use up this week's quotas of 1 and 1,
    // so Thursday the 12th gives nothing.
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].fireAt, local(2026, 3, 16, 8));
    EXPECT_EQ(notices[1].fireAt, local(2026, 3, 19, 8));
    EXPECT_EQ(notices[2].fireAt, local(2026, 3, 23, 8));
    two.pop_back();
    EXPECT_EQ(plan(running({weekly}), two, wednesday, 2).size(), 1u);

    // A quiet Monday's card carries over to Tuesday.
    ReconnectCycle carry = cycle("q", ReconnectPeriod::week, 2,
                                 {ReconnectWhen::day(2, 480, "mon"), ReconnectWhen::day(3, 480, "tue")});
    auto carried = plan(running({carry}, {2}), {}, local(2026, 3, 8, 12), 3);
    ASSERT_EQ(carried.size(), 1u);
    EXPECT_EQ(carried[0].fireAt, local(2026, 3, 10, 8));

    // Two slots on one day each get a notice, naming the first due person without a pick that day.
    ReconnectCycle twice =
        cycle("t", ReconnectPeriod::day, 2, {ReconnectWhen::time(600, "a"), ReconnectWhen::time(900, "b")});
    auto sameDay = plan(running({twice}), {}, local(2026, 3, 11, 8), 1);
    ASSERT_EQ(sameDay.size(), 2u);
    EXPECT_EQ(sameDay[0].personID, "ann");
    // There is no pick on the 11th yet, and planning the first notice doesn't count as one, so the
    // second names ann again.
    EXPECT_EQ(sameDay[1].personID, "ann");
    std::vector<ReconnectPick> annToday{pick("2026-03-11", 0, "ann", "other", wednesday)};
    // Her pick belongs to a different cycle, yet it still rules her out for that day.
    EXPECT_EQ(plan(running({twice}), annToday, local(2026, 3, 11, 8), 1)[0].personID, "bob");
    annToday.push_back(
        pick("2026-03-11", 1, "bob", std::nullopt, wednesday, std::nullopt, ReconnectPick::Origin::another));
    EXPECT_TRUE(plan(running({twice}), annToday, local(2026, 3, 11, 8), 1).empty());
}

TEST_F(ReconnectNoticesTest, ByHandTextCapAndOrder) {
    people.push_back(person("cat", {}));
    ReconnectCycle first = cycle("first", ReconnectPeriod::day, 10, {});
    ReconnectCycle second = cycle("second", ReconnectPeriod::day, 10, {});
    second.layers = {Layer::family};  // nobody placed: only the person put in by hand
    for (int minute = 0; minute < 5; ++minute) {
        first.when.push_back(ReconnectWhen::time(600 + minute, "f"));
        second.when.push_back(ReconnectWhen::time(600 + minute, "s"));
    }
    auto notices = plan(running({second, first}), {}, local(2026, 3, 6, 12), 10, {"cat"});
    // 2 cycles x 5 slots x 9 days = 90 planned, 60 kept: six days' worth, cycles in settings order.
    ASSERT_EQ(notices.size(), 60u);
    EXPECT_EQ(notices[0].cycleID, "second");
    EXPECT_EQ(notices[1].cycleID, "first");
    EXPECT_EQ(notices[0].fireAt, notices[1].fireAt);
    EXPECT_EQ(notices[0].personID, "cat");
    EXPECT_EQ(notices[0].text, "Person \u2014 Added by hand \u00b7 no Plimsy send yet");
    // The slots of the 6th were over by noon, so planning starts on the 7th; at 10 notices a day,
    // the sixtieth is the last slot of the 12th.
    EXPECT_EQ(notices.back().fireAt, local(2026, 3, 12, 10, 4));
    EXPECT_EQ(notices[1].personID, "ann");
}

}  // namespace reconnect_stats_test
}  // namespace plimsy
