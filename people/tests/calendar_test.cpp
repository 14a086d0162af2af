#include "people/base/calendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "people/tests/reconnect_test_support.h"

namespace plimsy {
namespace calendar_test {

using reconnecttest::kHour;
using reconnecttest::kNewYork;
using reconnecttest::local;

// 2026 in New York: clocks jump from 02:00 to 03:00 on Sunday 8 March and fall back from
// 02:00 to 01:00 on Sunday 1 November.
TEST(CalendarTest, WallClockTimesAcrossDaylightSaving) {
    Date march8 = local(2026, 3, 8);
    // A time the clock skips gives the next time that exists.
    EXPECT_EQ(kNewYork.at(march8, 2, 30), local(2026, 3, 8, 3, 0));
    EXPECT_EQ(kNewYork.at(march8, 3, 0)->secondsSince1970 - march8.secondsSince1970, 2 * kHour);
    // A repeated time gives the first of the two (still on daylight time, UTC-4).
    Date first = *kNewYork.at(local(2026, 11, 1), 1, 30);
    EXPECT_EQ(kNewYork.civil(first).hour, 1);
    EXPECT_EQ(kNewYork.civil(first.adding(kHour)).hour, 1);
    EXPECT_EQ(first.secondsSince1970 - local(2026, 11, 1).secondsSince1970, 1.5 * kHour);
    // Hours and minutes outside the day are refused.
    EXPECT_EQ(kNewYork.at(march8, 24, 0), std::nullopt);
    EXPECT_EQ(kNewYork.at(march8, 10, -1), std::nullopt);
}

TEST(CalendarTest, AddingDaysKeepsTheWallClock) {
    // Across the spring change a calendar day is 23 hours, across the autumn one 25.
    EXPECT_EQ(kNewYork.addingDays(local(2026, 3, 7, 18), 1), local(2026, 3, 8, 18));
    EXPECT_EQ(
        kNewYork.addingDays(local(2026, 3, 8), 1)->secondsSince1970 - local(2026, 3, 8).secondsSince1970,
        23 * kHour);
    EXPECT_EQ(
        kNewYork.addingDays(local(2026, 11, 1), 1)->secondsSince1970 - local(2026, 11, 1).secondsSince1970,
        25 * kHour);
    EXPECT_EQ(kNewYork.addingDays(local(2026, 10, 31, 0), 2), local(2026, 11, 2, 0));
    EXPECT_EQ(kNewYork.addingDays(local(2026, 3, 1), -1), local(2026, 2, 28));
    EXPECT_EQ(kNewYork.daysBetween(local(2026, 3, 7, 23), local(2026, 3, 9, 0, 30)), 2);
    EXPECT_EQ(kNewYork.addingDays(local(2026, 3, 1), 1'000'000'000), std::nullopt);
}

TEST(CalendarTest, WeekdaysWeeksAndMonths) {
    EXPECT_EQ(kNewYork.weekday(local(2026, 3, 8, 12)), 1);  // Sunday
    EXPECT_EQ(kNewYork.weekday(local(2026, 3, 9, 0)), 2);   // Monday
    EXPECT_EQ(kNewYork.effectiveFirstWeekday(), 1);
    Calendar monday = kNewYork.mondayFirst();
    // The Monday-first week of Sunday 8 March runs from Monday 2 March to Monday 9 March.
    auto week = monday.interval(Calendar::Unit::week, local(2026, 3, 8, 12));
    ASSERT_TRUE(week);
    EXPECT_EQ(week->start, local(2026, 3, 2));
    EXPECT_EQ(week->end, local(2026, 3, 9));
    EXPECT_EQ(week->end.secondsSince1970 - week->start.secondsSince1970, 7 * 24 * kHour - kHour);
    // The Sunday-first week of the same moment starts that Sunday.
    EXPECT_EQ(kNewYork.interval(Calendar::Unit::week, local(2026, 3, 8, 12))->start, local(2026, 3, 8));
    auto month = monday.interval(Calendar::Unit::month, local(2026, 2, 14));
    EXPECT_EQ(month->start, local(2026, 2, 1));
    EXPECT_EQ(month->end, local(2026, 3, 1));
    EXPECT_EQ(monday.interval(Calendar::Unit::month, local(2026, 12, 31, 23))->end, local(2027, 1, 1));
    // Sunday 23:00 and the next Monday 09:00 lie in two Monday-first weeks, in one Sunday-first week.
    EXPECT_NE(monday.weekOfYear(local(2026, 3, 8, 23)), monday.weekOfYear(local(2026, 3, 9, 9)));
    EXPECT_EQ(kNewYork.weekOfYear(local(2026, 3, 8, 23)), kNewYork.weekOfYear(local(2026, 3, 9, 9)));
    EXPECT_EQ(monday.weekOfYear(local(2026, 3, 7, 10)), monday.weekOfYear(local(2026, 3, 8, 10)));
}

TEST(CalendarTest, WordsInTheCalendarsLocaleAndZone) {
    Date evening = local(2026, 3, 12, 18);
    EXPECT_EQ(kNewYork.format(evening, "EEEE"), "Thursday");
    EXPECT_EQ(kNewYork.format(evening, "MMMd"), "Mar 12");
    EXPECT_EQ(Calendar::inZone("America/New_York", "de_DE").format(evening, "jmm"), "18:00");
    EXPECT_EQ(Calendar::inZone("Europe/Berlin", "de_DE").shortTime(evening), "23:00");
    EXPECT_EQ(kNewYork.weekdaySymbols(true).front(), "Sun");
    EXPECT_EQ(kNewYork.weekdaySymbols(false).size(), 7u);
}

// A calendar with no locale of its own speaks the user's, as the environment names it: month
// and weekday names, not the root locale's "M05" codes.
TEST(CalendarTest, NoLocaleMeansTheUsersFromTheEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* monthDay;
        const char* sunday;
        int firstWeekday;
    };
    const Case cases[] = {
        {"", "en_US.UTF-8", "May 2", "Sunday", 1},
        {"de_DE.UTF-8", "en_US.UTF-8", "2. Mai", "Sonntag", 2},
    };
    // The variables as they were, put back after the cases.
    std::vector<std::pair<const char*, std::optional<std::string>>> kept;
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        kept.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    unsetenv("LC_TIME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monthDay);
        setenv("LC_ALL", c.lcAll, 1);
        setenv("LANG", c.lang, 1);
        const Calendar user = Calendar::inZone("America/New_York");
        EXPECT_EQ(user.format(local(2026, 5, 2, 12), "MMMd"), c.monthDay);
        EXPECT_EQ(user.weekdaySymbols(false).front(), c.sunday);
        EXPECT_EQ(user.effectiveFirstWeekday(), c.firstWeekday);
    }
    for (const auto& [name, value] : kept) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
}

}  // namespace calendar_test
}  // namespace plimsy
