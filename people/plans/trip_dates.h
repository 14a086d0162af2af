// The date ranges offered for a trip: this weekend and next week, and the length of a range.
// Weekdays are the calendar's (1 Sunday ... 7 Saturday) and days are counted in its zone.
#pragma once

#include <cstdint>

#include "people/base/calendar.h"
#include "people/base/date.h"

namespace plimsy::TripDates {

// Both ends at the start of a day; `end` is the range's last day.
struct Range {
    Date start;
    Date end;
    bool operator==(const Range&) const = default;
};

// Friday to Sunday: the weekend in progress on a Saturday or Sunday, from today on a Friday, the
// coming one from Monday to Thursday.
Range thisWeekend(Date now, const Calendar& calendar);
// The Monday after today to the Sunday after it.
Range nextWeek(Date now, const Calendar& calendar);
// Calendar days from the day of start to the day of end, plus 1 (an end before the start gives 0
// or less).
std::int64_t days(Date start, Date end, const Calendar& calendar);

}  // namespace plimsy::TripDates
