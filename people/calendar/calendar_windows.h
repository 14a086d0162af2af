// Cuts a long date range into spans a calendar store reads in one go: four years less two
// days each.
#pragma once

#include <utility>
#include <vector>

#include "people/base/calendar.h"
#include "people/base/date.h"

namespace plimsy::CalendarWindows {

using Window = std::pair<Date, Date>;

// Contiguous spans from `from` to `to`, each four years less two days in the calendar's
// zone, the last cut at `to`. Empty when `from` is not before `to`.
std::vector<Window> windows(Date from, Date to, const Calendar& calendar);

// The spans from the start of 2018-01-01 in the calendar's zone to one day after `now`.
std::vector<Window> standard(Date now, const Calendar& calendar);

}  // namespace plimsy::CalendarWindows
