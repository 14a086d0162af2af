#include "people/plans/trip_dates.h"

#include <optional>

namespace plimsy::TripDates {

namespace tripdates_detail {

// From the start of today, `toStart` days to the range's first day and `length` more to its last;
// today alone when the calendar cannot add the days. Each end is the start of its own day: adding
// days keeps the clock time, and a day whose clock skipped midnight starts later than the others.
Range rangeFrom(Date now, const Calendar& calendar, std::int64_t toStart, std::int64_t length) {
    Date today = calendar.startOfDay(now);
    std::optional<Date> start = calendar.addingDays(today, toStart);
    std::optional<Date> end = start ? calendar.addingDays(*start, length) : std::nullopt;
    if (!start || !end) return {today, today};
    return {calendar.startOfDay(*start), calendar.startOfDay(*end)};
}

}  // namespace tripdates_detail

Range thisWeekend(Date now, const Calendar& calendar) {
    int weekday = calendar.weekday(calendar.startOfDay(now));
    std::int64_t toFriday = weekday == 1 ? -2 : (weekday == 7 ? -1 : 6 - weekday);
    return tripdates_detail::rangeFrom(now, calendar, toFriday, 2);
}

Range nextWeek(Date now, const Calendar& calendar) {
    int weekday = calendar.weekday(calendar.startOfDay(now));
    std::int64_t toMonday = weekday == 1 ? 1 : 9 - weekday;
    return tripdates_detail::rangeFrom(now, calendar, toMonday, 6);
}

std::int64_t days(Date start, Date end, const Calendar& calendar) {
    return calendar.daysBetween(start, end) + 1;
}

}  // namespace plimsy::TripDates
