/*
 * Answers day, week and month questions by turning a moment into a civil date in the calendar's
 * zone, doing the arithmetic on day numbers, and turning the outcome back into a moment. Going
 * through civil dates keeps days of 23 or 25 hours right, which adding fixed seconds would not.
 * Nothing is cached, so an empty zone or locale is passed on to the date functions at each call.
 */
#include "people/base/calendar.h"

namespace plimsy {

namespace {

CivilDate addDays(CivilDate day, std::int64_t days) {
    return civilFromDays(daysFromCivil(day) + days);
}

// Years beyond these are outside what the zone rules and the calendar can name.
bool nameable(CivilDate day) {
    return day.year > -100000 && day.year < 100000;
}

}  // namespace

Calendar Calendar::mondayFirst() const {
    Calendar copy = *this;
    copy.firstWeekday = 2;
    return copy;
}

CivilDateTime Calendar::civil(Date date) const {
    return civilInZone(date, zoneId);
}

int Calendar::weekday(Date date) const {
    // 1970-01-01 was a Thursday (5).
    std::int64_t days = daysFromCivil(day(date));
    // The second remainder keeps days before 1970 in range: day -5 gives -1, then 6, so 7, a
    // Saturday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7) + 1;
}

int Calendar::effectiveFirstWeekday() const {
    // A number outside 1 to 7, not just 0, falls back to the locale's.
    return firstWeekday >= 1 && firstWeekday <= 7 ? firstWeekday : localeFirstWeekday(locale);
}

Date Calendar::startOfDay(CivilDate day) const {
    return dateFromCivil(CivilDateTime{day, 0, 0, 0}, zoneId);
}

Date Calendar::startOfMonth(Date date) const {
    CivilDate first = day(date);
    first.day = 1;
    return startOfDay(first);
}

std::optional<Date> Calendar::addingDays(Date date, std::int64_t days) const {
    // A coarse bound, roughly 109,500 years, that keeps the day sum small; the landing year is
    // still checked afterwards.
    if (days > 40'000'000 || days < -40'000'000) return std::nullopt;
    CivilDateTime wall = civil(date);
    wall.date = addDays(wall.date, days);
    if (!nameable(wall.date)) return std::nullopt;
    return dateFromWallClock(wall, zoneId);
}

std::optional<Date> Calendar::at(Date date, std::int64_t hour, std::int64_t minute) const {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    CivilDateTime wall{day(date), static_cast<int>(hour), static_cast<int>(minute), 0};
    return dateFromWallClock(wall, zoneId);
}

std::optional<DateInterval> Calendar::interval(Unit unit, Date date) const {
    CivilDate first = day(date);
    CivilDate next;
    switch (unit) {
        case Unit::day:
            next = addDays(first, 1);
            break;
        case Unit::week: {
            // Days since the week began: with Monday (2) first, a Wednesday (4) goes back 2 and a
            // Sunday (1) goes back 6.
            int back = ((weekday(date) - effectiveFirstWeekday()) % 7 + 7) % 7;
            first = addDays(first, -back);
            next = addDays(first, 7);
            break;
        }
        case Unit::month:
            first.day = 1;
            next = first.month == 12 ? CivilDate{first.year + 1, 1, 1}
                                     : CivilDate{first.year, first.month + 1, 1};
            break;
    }
    // Both ends must be nameable, so December 99999 gives nothing, since its end falls in year
    // 100000.
    if (!nameable(first) || !nameable(next)) return std::nullopt;
    return DateInterval{startOfDay(first), startOfDay(next)};
}

std::int64_t Calendar::daysBetween(Date from, Date to) const {
    // Counts changes of date, not elapsed time: 23:59 to 00:01 the next day is 1.
    return daysFromCivil(day(to)) - daysFromCivil(day(from));
}

WeekOfYear Calendar::weekOfYear(Date date) const {
    WeekOfYear out;
    // Uses the same first weekday as the week interval, so both agree on where weeks begin.
    weekOfYearInZone(date, zoneId, locale, effectiveFirstWeekday(), out.year, out.week);
    return out;
}

std::string Calendar::format(Date date, const std::string& skeleton) const {
    return formatDate(date, bestDatePattern(skeleton, locale), locale, zoneId);
}

std::string Calendar::shortTime(Date date) const {
    return formatShortTime(date, locale, zoneId);
}

std::vector<std::string> Calendar::weekdaySymbols(bool abbreviated) const {
    return weekdayNames(locale, abbreviated);
}

}  // namespace plimsy
