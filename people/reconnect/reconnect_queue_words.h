// The texts of the Reconnect list: fixed texts, group names, and the words for a queued
// person's time, the home screen's next release, pagers, counters and reason chips.
// Times are worded in the calendar's locale and zone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/reconnect/reconnect_queue.h"

namespace plimsy::ReconnectQueueWords {

inline constexpr std::string_view title = "Reconnect list";
inline constexpr std::string_view empty =
    "Nobody is queued. Reconnect's cycles pick from the people you place.";
inline constexpr std::string_view emptyFiltered = "Nobody here with this filter.";
inline constexpr std::string_view readyNow = "Ready now";
inline constexpr std::string_view calledNoAnswer = "Called \u00b7 no answer";
inline constexpr std::string_view all = "All";
inline constexpr std::string_view openHint = "Opens your Reconnect list";

// "Today", "Next 7 days", "Later".
std::string group(ReconnectQueueGroup group);
// "Today · 3".
std::string section(ReconnectQueueGroup group, std::int64_t count);
// "Next 7 days · 2 of 5".
std::string pager(ReconnectQueueGroup group, std::int64_t position, std::int64_t total);
// "Nobody left in Today."
std::string deckDone(ReconnectQueueGroup group);
std::string notifyAt(std::string_view time);
std::string nextReminder(std::string_view time);
std::string clearFilter(std::string_view text);
// "↻ new job".
std::string reason(std::string_view reason);
// "1 more after that", "3 more after that".
std::string more(std::int64_t count);
// "Today 3 · Next 7 days 12"; when filtered "Today 1 of 3 · Next 7 days 4 of 12".
std::string counts(std::int64_t today, std::int64_t todayOf, std::int64_t next, std::int64_t nextOf,
                   bool filtered);

// The locale's short time ("6:00 PM").
std::string time(Date date, const Calendar& calendar);
// "Ready now", a time today, a weekday in the next seven days, else "Thu, Mar 15".
std::string row(Date date, Date now, const Calendar& calendar);
// "Ready now", "Notify at 6:00 PM", "Next: tomorrow".
std::string home(Date date, Date now, const Calendar& calendar);
// "now", "today at 6:00 PM", "tomorrow", "Thursday", "Thu, Mar 15"; the first letter upper
// case when `capitalized`.
std::string when(Date date, Date now, const Calendar& calendar, bool capitalized);

}  // namespace plimsy::ReconnectQueueWords
