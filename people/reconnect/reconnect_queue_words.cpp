/*
 * Builds the Reconnect list's texts from a group, a count or a date. The functions for dates share
 * one ladder: a moment at or before now is ready, one later today gets a clock time, and one
 * further off gets a weekday or a short date. row is the tersest form, while home wraps the
 * wording of when, and the calendar does the formatting of dates and times.
 */
#include "people/reconnect/reconnect_queue_words.h"

#include "people/base/unicode.h"

namespace plimsy::ReconnectQueueWords {

namespace {

constexpr std::string_view dot = " \u00b7 ";

std::string shortDate(Date date, const Calendar& calendar) {
    return calendar.format(date, "EEEMMMd");
}

}  // namespace

std::string group(ReconnectQueueGroup group) {
    switch (group) {
        case ReconnectQueueGroup::today:
            return "Today";
        case ReconnectQueueGroup::nextSevenDays:
            return "Next 7 days";
        case ReconnectQueueGroup::later:
            return "Later";
    }
    return "Today";
}

std::string section(ReconnectQueueGroup g, std::int64_t count) {
    return group(g) + std::string(dot) + std::to_string(count);
}

std::string pager(ReconnectQueueGroup g, std::int64_t position, std::int64_t total) {
    return group(g) + std::string(dot) + std::to_string(position) + " of " + std::to_string(total);
}

std::string deckDone(ReconnectQueueGroup g) {
    return "Nobody left in " + group(g) + ".";
}

std::string notifyAt(std::string_view time) {
    return "Notify at " + std::string(time);
}

std::string nextReminder(std::string_view time) {
    return "Next reminder: " + notifyAt(time);
}

std::string clearFilter(std::string_view text) {
    return "Clear the filter, " + std::string(text);
}

std::string reason(std::string_view reason) {
    return "\u21bb " + std::string(reason);
}

std::string more(std::int64_t count) {
    return std::to_string(count) + " more after that";
}

// The two `Of` totals are read only when `filtered` is set.
std::string counts(std::int64_t today, std::int64_t todayOf, std::int64_t next, std::int64_t nextOf,
                   bool filtered) {
    std::string t = std::to_string(today), n = std::to_string(next);
    if (filtered) {
        t += " of " + std::to_string(todayOf);
        n += " of " + std::to_string(nextOf);
    }
    return "Today " + t + std::string(dot) + "Next 7 days " + n;
}

std::string time(Date date, const Calendar& calendar) {
    return calendar.shortTime(date);
}

// The past is tested first, so an earlier time today reads as ready instead of showing a time gone
// by. The weekday follows queueGroup, so a date seven days ahead carries today's weekday name;
// today's own entries show a time or the ready text.
std::string row(Date date, Date now, const Calendar& calendar) {
    if (date <= now) return std::string(readyNow);
    if (calendar.isSameDay(date, now)) return time(date, calendar);
    if (ReconnectEngine::queueGroup(date, now, calendar) == ReconnectQueueGroup::nextSevenDays)
        return calendar.format(date, "EEE");
    return shortDate(date, calendar);
}

std::string home(Date date, Date now, const Calendar& calendar) {
    if (date <= now) return std::string(readyNow);
    if (calendar.isSameDay(date, now)) return notifyAt(time(date, calendar));
    // Left in lower case because it follows "Next: ", as in "Next: tomorrow".
    return "Next: " + when(date, now, calendar, false);
}

// Each branch relies on the earlier ones having failed, so tomorrow is named before the weekday
// test could claim it. Past a count of 6 days the date is written out, since a bare weekday name
// could then mean two different days.
std::string when(Date date, Date now, const Calendar& calendar, bool capitalized) {
    std::string out;
    if (date <= now) {
        out = "now";
    } else if (calendar.isSameDay(date, now)) {
        out = "today at " + time(date, calendar);
    } else if (auto tomorrow = calendar.addingDays(now, 1); tomorrow && calendar.isSameDay(date, *tomorrow)) {
        out = "tomorrow";
    } else if (calendar.daysBetween(now, date) <= 6) {
        out = calendar.format(date, "EEEE");
    } else {
        out = shortDate(date, calendar);
    }
    return capitalized ? unicode::capitalizedFirst(out) : out;
}

}  // namespace plimsy::ReconnectQueueWords
