// Words a person's contact signals as the short lines shown under the person on the
// placing-queue card ("12 messages, last on 2024-03-05", "2 calls", "last in touch 10 days
// ago"), and gives the day texts other wording reuses. Days are UTC days; counts, weekday
// and month names follow the current locale (ICU's default locale), whatever zone or
// locale the calendar argument names. No clock is read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "people/base/calendar.h"
#include "people/model/signal_totals.h"

namespace plimsy {

namespace Evidence {

// The two heaviest of messages, calls, calendar events, group chats and plans, then "last in
// touch ..." unless the message line already tells that day. At most three lines.
std::vector<std::string> lines(const SignalTotals& signals, DayNumber asOf, const Calendar& calendar);
// ", last on 2024-03-05"
std::string lastOn(DayNumber day);
// "2024-03-05", the day in UTC.
std::string isoDay(DayNumber day);
// "today", "yesterday", a short weekday, "12 days ago", "in March", "in 2022".
std::string relativeDay(DayNumber day, DayNumber asOf, const Calendar& calendar);
// "3 texts, last on ..." -> "3 messages, last on ..."; every other line unchanged.
std::string messageWords(std::string_view line);

}  // namespace Evidence

}  // namespace plimsy
