/*
 * Counts calendar days from the date to now in the zone; a negative count, for a later date, falls
 * through to older.
 */
#include "signals/shell/recent_day.h"

#include "people/base/calendar.h"

namespace plimsy {

RecentDay recentDay(Date date, Date now, const std::string& timeZone) {
    const std::int64_t days = Calendar::inZone(timeZone).daysBetween(date, now);
    if (days == 0) return RecentDay::today;
    if (days >= 1 && days <= 6) return RecentDay::withinSixDays;
    return RecentDay::older;
}

}  // namespace plimsy
