// How far back a moment lies by the calendar, for the lines that say when something happened:
// on today's date, on one of the six dates before it, or further (a date after today's, which
// a clock set back can give, counts as further).
#pragma once

#include <string>

#include "people/base/date.h"

namespace plimsy {

enum class RecentDay { today, withinSixDays, older };

// By calendar dates in the zone (empty: the machine's).
RecentDay recentDay(Date date, Date now, const std::string& timeZone);

}  // namespace plimsy
