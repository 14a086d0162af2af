/*
 * Checks how the engine turns a cycle's rows into moments and card counts, on New York dates in
 * 2026 that include both clock changes. slotsAround finds the period holding a moment and asks for
 * its slots; later tests hand similar cycles to releasedToday and nextRelease. Weekdays run from 1
 * for Sunday to 7 for Saturday although weeks begin on Monday, and a row's time is a minute of the
 * day, so 480 is 08:00.
 */
#include "people/reconnect/reconnect_slots.h"

#include <gtest/gtest.h>

#include <limits>

#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace reconnect_slots_test {

using namespace reconnecttest;

// The moment serves just to find the period, so the slots returned can lie before it as well as
// after it.
std::vector<ReconnectEngine::Slot> slotsAround(const ReconnectCycle& c, Date moment,
                                               std::set<std::int64_t> quiet = {}) {
    return ReconnectEngine::slots(c, ReconnectEngine::period(c.period, moment, kNewYork), quiet, kNewYork);
}

TEST(ReconnectSlotsTest, PeriodsAreMondayFirstAndFollowTheClock) {
    using ReconnectEngine::period;
    // Sunday 8 March 2026 is the 23-hour day of the spring change. It closes the week begun on
    // Monday 2 March, and an interval ends at the next period's local midnight, not a fixed number
    // of hours on.
    Date sunday = local(2026, 3, 8, 12);
    EXPECT_EQ(period(ReconnectPeriod::week, sunday, kNewYork),
              (DateInterval{local(2026, 3, 2), local(2026, 3, 9)}));
    EXPECT_EQ(period(ReconnectPeriod::day, sunday, kNewYork),
              (DateInterval{local(2026, 3, 8), local(2026, 3, 9)}));
    EXPECT_EQ(period(ReconnectPeriod::month, local(2026, 11, 15), kNewYork),
              (DateInterval{local(2026, 11, 1), local(2026, 12, 1)}));
}

TEST(ReconnectSlotsTest, QuotasSpreadTheCountInTimeOrder) {
    Date monday = local(2026, 3, 9, 12);
    // The rows are given Thursday first, yet the slots come back in time order. Three cards over
    // two slots give 1 each, and the one left over goes to the earlier slot, hence 2 and 1.
    ReconnectCycle weekly = cycle("w", ReconnectPeriod::week, 3,
                                  {ReconnectWhen::day(5, 480, "thu"), ReconnectWhen::day(2, 480, "mon")});
    auto weeklySlots = slotsAround(weekly, monday);
    ASSERT_EQ(weeklySlots.size(), 2u);
    EXPECT_EQ(weeklySlots[0], (ReconnectEngine::Slot{local(2026, 3, 9, 8), 2, false}));
    EXPECT_EQ(weeklySlots[1], (ReconnectEngine::Slot{local(2026, 3, 12, 8), 1, false}));

    ReconnectCycle daily =
        cycle("d", ReconnectPeriod::day, 2,
              {ReconnectWhen::time(600, "a"), ReconnectWhen::time(700, "b"), ReconnectWhen::time(600, "c")});
    auto dailySlots = slotsAround(daily, monday);
    ASSERT_EQ(dailySlots.size(), 3u);
    // Two cards over three slots leave the last with 0, but it is still returned. Two rows share
    // 10:00, so the checks don't depend on which of them comes first.
    EXPECT_EQ(dailySlots[0].quota + dailySlots[1].quota + dailySlots[2].quota, 2);
    EXPECT_EQ(dailySlots[2].quota, 0);
    EXPECT_EQ(dailySlots[0].fireAt, dailySlots[1].fireAt);
}

TEST(ReconnectSlotsTest, RowsNameTheirDayInThePeriod) {
    // The moment picks the period, and fires is the one slot expected in it, or nothing when the
    // row names no day there. For example, day(1, 150) is Sunday at 02:30; on 8 March the clock
    // jumps from 02:00 to 03:00, so the slot falls at 03:00. Month days below 1 are taken as 1,
    // while days past the month's end give no slot.
    struct Case {
        const char* name;
        ReconnectPeriod period;
        ReconnectWhen row;
        Date moment;
        std::optional<Date> fires;
    } cases[] = {
        {"sunday ends the week", ReconnectPeriod::week, ReconnectWhen::day(1, 600, "r"), local(2026, 3, 9),
         local(2026, 3, 15, 10)},
        {"monday starts it", ReconnectPeriod::week, ReconnectWhen::day(2, 600, "r"), local(2026, 3, 15),
         local(2026, 3, 9, 10)},
        {"a skipped time fires when the clock resumes", ReconnectPeriod::week,
         ReconnectWhen::day(1, 150, "r"), local(2026, 3, 4), local(2026, 3, 8, 3, 0)},
        {"a repeated time fires the first time", ReconnectPeriod::day, ReconnectWhen::time(90, "r"),
         local(2026, 11, 1, 12), local(2026, 11, 1, 1, 30)},
        {"the 31st of a 30-day month", ReconnectPeriod::month, ReconnectWhen::date(31, 480, "r"),
         local(2026, 4, 10), std::nullopt},
        {"day 0 is the first", ReconnectPeriod::month, ReconnectWhen::date(0, 480, "r"), local(2026, 4, 10),
         local(2026, 4, 1, 8)},
        {"a negative day is the first", ReconnectPeriod::month, ReconnectWhen::date(-4, 480, "r"),
         local(2026, 4, 10), local(2026, 4, 1, 8)},
        {"the smallest stored day is the first", ReconnectPeriod::month,
         ReconnectWhen::date(std::numeric_limits<std::int64_t>::min(), 480, "r"), local(2026, 4, 10),
         local(2026, 4, 1, 8)},
        {"the largest stored day names none", ReconnectPeriod::month,
         ReconnectWhen::date(std::numeric_limits<std::int64_t>::max(), 480, "r"), local(2026, 4, 10),
         std::nullopt},
        {"the smallest stored weekday names none", ReconnectPeriod::week,
         ReconnectWhen::day(std::numeric_limits<std::int64_t>::min(), 600, "r"), local(2026, 3, 9),
         std::nullopt},
        {"first Friday", ReconnectPeriod::month, ReconnectWhen::firstWeekdayOfMonth(6, 480, "r"),
         local(2026, 3, 20), local(2026, 3, 6, 8)},
        {"midnight at the period's start", ReconnectPeriod::day, ReconnectWhen::time(0, "r"),
         local(2026, 3, 20, 9), local(2026, 3, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto found = slotsAround(cycle("c", c.period, 1, {c.row}), c.moment);
        if (!c.fires) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].fireAt, *c.fires);
    }
    ReconnectWhen past = ReconnectWhen::time(0, "r");
    // 1440 is one past the last minute of a day, 1439. Such a row gives no slot and does not roll
    // over to the next midnight.
    past.minute = 1440;
    EXPECT_TRUE(slotsAround(cycle("c", ReconnectPeriod::day, 1, {past}), local(2026, 3, 20)).empty());
    ReconnectWhen noWeekday = ReconnectWhen::day(2, 600, "r");
    // A weekly row without a weekday is left out of the slots, not placed on a default day.
    noWeekday.weekday = std::nullopt;
    EXPECT_TRUE(slotsAround(cycle("c", ReconnectPeriod::week, 1, {noWeekday}), local(2026, 3, 20)).empty());
}

TEST(ReconnectSlotsTest, SlotsPerPeriodAcrossBothClockChanges) {
    // A daily cycle at 18:00 gives one slot a day, also on the two Sundays the clock changes.
    ReconnectCycle daily = cycle("d", ReconnectPeriod::day, 2, {ReconnectWhen::time(1080, "t")});
    // Adding 1080 minutes to midnight would give 19:00 on 8 March, a 23-hour day, and 17:00 on 1
    // November, a 25-hour one. Reading the hour back through the calendar shows that the slot
    // follows the wall clock.
    for (Date day : {local(2026, 3, 8, 1), local(2026, 11, 1, 1), local(2026, 3, 7, 23)}) {
        auto found = slotsAround(daily, day);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(kNewYork.civil(found[0].fireAt).hour, 18);
        EXPECT_EQ(found[0].quota, 2);
    }
    // A weekly cycle on every weekday gives seven slots in the weeks holding either change.
    std::vector<ReconnectWhen> everyDay;
    for (int weekday = 1; weekday <= 7; ++weekday) everyDay.push_back(ReconnectWhen::day(weekday, 1080, "w"));
    ReconnectCycle weekly = cycle("w", ReconnectPeriod::week, 10, everyDay);
    for (Date week : {local(2026, 3, 5), local(2026, 10, 29)}) {
        auto found = slotsAround(weekly, week);
        ASSERT_EQ(found.size(), 7u);
        for (const auto& slot : found) EXPECT_EQ(kNewYork.civil(slot.fireAt).hour, 18);
        // 10 cards over 7 slots give 1 each with 3 left over, so the first three slots hold 2 and
        // the fourth drops back to 1.
        EXPECT_EQ(found[2].quota, 2);
        EXPECT_EQ(found[3].quota, 1);
    }
}

TEST(ReconnectSlotsTest, ReleasedTodayCarriesQuietSlotsForward) {
    // Monday, Wednesday and Friday at 09:00; Wednesday (4) is quiet.
    ReconnectCycle weekly = cycle("w", ReconnectPeriod::week, 3,
                                  {ReconnectWhen::day(2, 540, "mon"), ReconnectWhen::day(4, 540, "wed"),
                                   ReconnectWhen::day(6, 540, "fri")});
    std::set<std::int64_t> quiet{4};
    // The first two picks use up quota of the weekly cycle. The third has origin another and the
    // fourth belongs to a different cycle; counting either would bring Friday's release below from
    // 1 to 0.
    std::vector<ReconnectPick> picks{
        pick("2026-03-09", 0, "a", "w", local(2026, 3, 9, 9)),
        pick("2026-03-12", 0, "b", "w", local(2026, 3, 12, 9)),
        pick("2026-03-10", 0, "x", "w", local(2026, 3, 10, 9), std::nullopt, ReconnectPick::Origin::another),
        pick("2026-03-10", 1, "y", "other", local(2026, 3, 10, 9))};
    using ReconnectEngine::releasedToday;
    // Wednesday noon is past that day's 09:00 slot, but the weekday is quiet, so nothing is
    // released.
    EXPECT_EQ(releasedToday(weekly, picks, quiet, local(2026, 3, 11, 12), kNewYork),
              (ReconnectEngine::Released{}));
    EXPECT_EQ(releasedToday(weekly, picks, quiet, local(2026, 3, 13, 8), kNewYork),
              (ReconnectEngine::Released{}));
    // Friday after 09:00: all three quotas less Monday's and Thursday's regular cards.
    EXPECT_EQ(releasedToday(weekly, picks, quiet, local(2026, 3, 13, 9), kNewYork),
              (ReconnectEngine::Released{1, local(2026, 3, 13, 9)}));
    // Never negative, however many cards were taken.
    for (int i = 0; i < 5; ++i) picks.push_back(pick("2026-03-10", 10 + i, "z", "w", local(2026, 3, 10, 9)));
    // The added picks make seven against three quotas; a plain subtraction would give 3 - 7 = -4.
    EXPECT_EQ(releasedToday(weekly, picks, quiet, local(2026, 3, 13, 10), kNewYork).count, 0);
    // A slot with quota 0 still counts as today's first release.
    ReconnectCycle daily =
        cycle("d", ReconnectPeriod::day, 1, {ReconnectWhen::time(480, "a"), ReconnectWhen::time(600, "b")});
    EXPECT_EQ(releasedToday(daily, {}, {}, local(2026, 3, 13, 10), kNewYork).first, local(2026, 3, 13, 8));
}

TEST(ReconnectSlotsTest, NextRelease) {
    using ReconnectEngine::nextRelease;
    ReconnectCycle daily = cycle("d", ReconnectPeriod::day, 1, {ReconnectWhen::time(1080, "a")});
    // The search is strictly after now: at 18:00 sharp, that day's slot is no longer the next one.
    EXPECT_EQ(nextRelease(daily, {}, local(2026, 3, 13, 18), kNewYork), local(2026, 3, 14, 18));
    EXPECT_EQ(nextRelease(daily, {}, local(2026, 3, 7, 19), kNewYork), local(2026, 3, 8, 18));
    EXPECT_EQ(nextRelease(daily, {1, 2, 3, 4, 5, 6, 7}, local(2026, 3, 13, 12), kNewYork), std::nullopt);
    ReconnectCycle twoRows =
        cycle("d", ReconnectPeriod::day, 1, {ReconnectWhen::time(480, "a"), ReconnectWhen::time(600, "b")});
    // The day's one card goes to the 08:00 slot and leaves the 10:00 slot with quota 0, so at
    // 09:00 the search passes over it and answers with tomorrow.
    EXPECT_EQ(nextRelease(twoRows, {}, local(2026, 3, 13, 9), kNewYork), local(2026, 3, 14, 8));
    // Three periods at most: this one and the two after it.
    ReconnectCycle monthly = cycle("m", ReconnectPeriod::month, 1, {ReconnectWhen::date(31, 480, "a")});
    EXPECT_EQ(nextRelease(monthly, {}, local(2026, 4, 2), kNewYork), local(2026, 5, 31, 8));
    // By 09:00 May's slot is gone and June has 30 days; July is the third and last period looked
    // at.
    EXPECT_EQ(nextRelease(monthly, {}, local(2026, 5, 31, 9), kNewYork), local(2026, 7, 31, 8));
    std::set<std::int64_t> allButSaturday{1, 2, 3, 4, 5, 6};
    // From Wednesday the 11th the three days are the 11th, 12th and 13th, quiet ones, and Saturday
    // the 14th stays out of reach. Started a day later, the search finds it as its third day.
    EXPECT_EQ(nextRelease(daily, allButSaturday, local(2026, 3, 11, 12), kNewYork), std::nullopt);
    EXPECT_EQ(nextRelease(daily, allButSaturday, local(2026, 3, 12, 12), kNewYork), local(2026, 3, 14, 18));

    ReconnectCycle other = daily;
    other.id = "e";
    ReconnectSettings settings = running({daily, other});
    // Both cycles would next fire at 18:00; the tie goes to the one listed first in the settings.
    EXPECT_EQ(nextRelease(settings, local(2026, 3, 13, 12), kNewYork)->cycle.id, "d");
    settings.on = false;
    EXPECT_EQ(nextRelease(settings, local(2026, 3, 13, 12), kNewYork), std::nullopt);
}

}  // namespace reconnect_slots_test
}  // namespace plimsy
