#include "people/calendar/calendar_windows.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace plimsy::CalendarWindows {

namespace {

bool isLeapYear(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Four years later, then two days back, on the wall clock of the calendar's zone; a 29
// February lands on the 28th of a common year first, as calendar arithmetic does. Nothing
// when the moment is beyond what a calendar holds.
std::optional<Date> fourYearsLessTwoDays(Date start, const Calendar& calendar) {
    if (!std::isfinite(start.secondsSince1970) || std::abs(start.secondsSince1970) > 1e14)
        return std::nullopt;
    double whole = std::floor(start.secondsSince1970);
    CivilDateTime civil = calendar.civil(Date{whole});
    civil.date.year += 4;
    if (civil.date.month == 2 && civil.date.day == 29 && !isLeapYear(civil.date.year)) civil.date.day = 28;
    civil.date = civilFromDays(daysFromCivil(civil.date) - 2);
    Date end = dateFromCivil(civil, calendar.zoneId);
    return end.adding(start.secondsSince1970 - whole);
}

}  // namespace

std::vector<Window> windows(Date from, Date to, const Calendar& calendar) {
    std::vector<Window> spans;
    Date cursor = from;
    while (cursor < to) {
        Date end = std::min(to, fourYearsLessTwoDays(cursor, calendar).value_or(to));
        if (!(cursor < end)) end = to;  // a step that cannot move would never end
        spans.emplace_back(cursor, end);
        cursor = end;
    }
    return spans;
}

std::vector<Window> standard(Date now, const Calendar& calendar) {
    Date start = dateFromCivil(CivilDateTime{CivilDate{2018, 1, 1}, 0, 0, 0}, calendar.zoneId);
    return windows(start, now.adding(86400), calendar);
}

}  // namespace plimsy::CalendarWindows
