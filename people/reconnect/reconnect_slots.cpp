/*
 * Turns a cycle's release rows into dated slots and answers timing questions from them. The path
 * is the same each time: period finds the interval around a moment, slots places the rows in it
 * and shares out the count, and releasedToday and nextRelease scan the sorted result. Nothing is
 * stored between calls; what was released is worked out again from the cycle, the picks and the
 * given time. Periods and weekdays use a Monday-first calendar, which the weekday arithmetic
 * depends on.
 */
#include "people/reconnect/reconnect_slots.h"

#include <algorithm>

#include "people/reconnect/reconnect_contact.h"

namespace plimsy::ReconnectEngine {

namespace {

Calendar::Unit unitOf(ReconnectPeriod period) {
    switch (period) {
        case ReconnectPeriod::day:
            return Calendar::Unit::day;
        case ReconnectPeriod::week:
            return Calendar::Unit::week;
        case ReconnectPeriod::month:
            return Calendar::Unit::month;
    }
    return Calendar::Unit::day;
}

// Stored weekdays and month days outside any real range would overflow the day offset.
constexpr std::int64_t kFarDays = 1'000'000;

// The day within the period that a release row names, if any.
std::optional<Date> rowDay(const ReconnectWhen& row, const DateInterval& interval, const Calendar& monday) {
    Date start = interval.start;
    switch (row.kind) {
        case ReconnectWhen::Kind::time:
            return start;
        case ReconnectWhen::Kind::dayTime: {
            if (!row.weekday || *row.weekday > kFarDays || *row.weekday < -kFarDays) return std::nullopt;
            // Stored weekdays count from 1 for Sunday while the week starts on Monday: 2 gives
            // offset 0, 7 gives 5 and 1 gives 6. A negative remainder lands before the start, and
            // slots drops it.
            return monday.addingDays(start, (*row.weekday + 5) % 7);
        }
        case ReconnectWhen::Kind::dateTime:
            if (row.monthDay) {
                // Only the upper side needs a bound here. Day 31 in a 30-day month gives the first
                // of the next month, and a release at 18:00 there falls outside the interval, so
                // slots skips it.
                if (*row.monthDay > kFarDays) return std::nullopt;
                // Day 0 and any day below it are the first; clamped before the subtraction, so
                // the smallest stored value cannot overflow.
                return monday.addingDays(start, std::max<std::int64_t>(*row.monthDay, 1) - 1);
            }
            if (row.firstWeekday) {
                // Seven days from the start meet each weekday once, so this finds its first
                // occurrence in the period.
                for (std::int64_t offset = 0; offset < 7; ++offset) {
                    std::optional<Date> day = monday.addingDays(start, offset);
                    if (day && monday.weekday(*day) == *row.firstWeekday) return day;
                }
            }
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Date> releaseTime(const ReconnectWhen& row, Date day, const Calendar& monday) {
    // Division truncates and the remainder takes the dividend's sign; a stored minute outside
    // the day asks for an hour or minute the calendar refuses.
    return monday.at(day, row.minute / 60, row.minute % 60);
}

}  // namespace

DateInterval period(ReconnectPeriod period, Date containing, const Calendar& calendar) {
    Calendar monday = calendar.mondayFirst();
    if (auto interval = monday.interval(unitOf(period), containing)) return *interval;
    Date start = monday.startOfDay(containing);
    return {start, start.adding(86400.0)};
}

std::vector<Slot> slots(const ReconnectCycle& cycle, const DateInterval& interval,
                        const std::set<std::int64_t>& quietWeekdays, const Calendar& calendar) {
    Calendar monday = calendar.mondayFirst();
    std::vector<Date> times;
    for (const ReconnectWhen& row : cycle.onRows()) {
        std::optional<Date> day = rowDay(row, interval, monday);
        if (!day) continue;
        std::optional<Date> at = releaseTime(row, *day, monday);
        // A row that yields no time or one outside the period is left out before the count is
        // shared, so the remaining slots take its cards.
        if (!at || !interval.contains(*at)) continue;
        times.push_back(*at);
    }
    // Rows may be stored in any order, but the remainder below goes to the earliest times and the
    // callers stop at the first match. Rows with equal times stay separate slots.
    std::sort(times.begin(), times.end());
    std::vector<Slot> out;
    // Also keeps the division below from having a zero divisor.
    if (times.empty()) return out;
    auto n = static_cast<std::int64_t>(times.size());
    for (std::int64_t i = 0; i < n; ++i) {
        // A count of 5 over three slots gives 2, 2, 1; a count of 2 gives 1, 1, 0, and the slot
        // with no cards stays in the list.
        std::int64_t quota = cycle.count / n + (i < cycle.count % n ? 1 : 0);
        Date at = times[static_cast<std::size_t>(i)];
        out.push_back({at, quota, quietWeekdays.contains(monday.weekday(at))});
    }
    return out;
}

Released releasedToday(const ReconnectCycle& cycle, const std::vector<ReconnectPick>& picks,
                       const std::set<std::int64_t>& quietWeekdays, Date now, const Calendar& calendar) {
    DateInterval interval = period(cycle.period, now, calendar);
    std::vector<Slot> periodSlots = slots(cycle, interval, quietWeekdays, calendar);
    Date startOfToday = calendar.startOfDay(now);
    std::optional<Date> first;
    for (const Slot& slot : periodSlots) {
        if (!slot.quiet && slot.fireAt >= startOfToday && slot.fireAt <= now) {
            first = slot.fireAt;
            break;
        }
    }
    if (!first) return {};
    // Sums from the start of the period and includes quiet slots, so cards held back on a quiet
    // day come out at the next slot that is not quiet. With quotas 2, 2, 1 on Monday, Wednesday
    // and Friday and a quiet Monday, Wednesday releases 4 if none were taken.
    std::int64_t total = 0;
    for (const Slot& slot : periodSlots)
        if (slot.fireAt <= now) total += slot.quota;
    std::string startKey = dayKey(interval.start, calendar);
    std::string todayKey = dayKey(now, calendar);
    // Cards picked today are not subtracted: the result is the whole day's allowance, not what is
    // left of it. Day keys are compared as text, so their text order must be date order.
    std::int64_t taken = 0;
    for (const ReconnectPick& pick : picks)
        if (pick.cycleID == cycle.id && pick.origin == ReconnectPick::Origin::daily && pick.day >= startKey &&
            pick.day < todayKey)
            ++taken;
    return {std::max<std::int64_t>(total - taken, 0), first};
}

std::optional<Date> nextRelease(const ReconnectCycle& cycle, const std::set<std::int64_t>& quietWeekdays,
                                Date now, const Calendar& calendar) {
    Date cursor = now;
    // The current period may have only past, quiet or empty slots left, so later ones are tried;
    // the bound ends the search for a cycle that never qualifies.
    for (int look = 0; look < 3; ++look) {
        DateInterval interval = period(cycle.period, cursor, calendar);
        for (const Slot& slot : slots(cycle, interval, quietWeekdays, calendar))
            if (slot.fireAt > now && !slot.quiet && slot.quota > 0) return slot.fireAt;
        // One second past the end puts the cursor inside the following period.
        cursor = interval.end.adding(1);
    }
    return std::nullopt;
}

std::optional<NextRelease> nextRelease(const ReconnectSettings& settings, Date now,
                                       const Calendar& calendar) {
    if (!settings.isRunning()) return std::nullopt;
    std::optional<NextRelease> best;
    for (const ReconnectCycle& cycle : settings.activeCycles()) {
        std::optional<Date> at = nextRelease(cycle, settings.quietWeekdays, now, calendar);
        // The strict comparison lets the cycle stored first win a tie.
        if (at && (!best || *at < best->at)) best = NextRelease{cycle, *at};
    }
    return best;
}

}  // namespace plimsy::ReconnectEngine
