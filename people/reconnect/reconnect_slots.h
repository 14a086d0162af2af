// Release slots and timing: the period that holds a moment, a cycle's release slots in a
// period, the cards a cycle has released today and when cycles next release. Weeks run
// Monday to Sunday whatever the calendar's locale.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/reconnect/reconnect_records.h"
#include "people/reconnect/reconnect_settings.h"

namespace plimsy::ReconnectEngine {

// One release of a cycle within a period.
struct Slot {
    Date fireAt;
    std::int64_t quota = 0;  // the period's cards this slot releases
    bool quiet = false;      // falls on a quiet weekday; keeps its quota

    bool operator==(const Slot&) const = default;
};

struct Released {
    std::int64_t count = 0;
    std::optional<Date> first;  // the first release of today

    bool operator==(const Released&) const = default;
};

struct NextRelease {
    ReconnectCycle cycle;
    Date at;

    bool operator==(const NextRelease&) const = default;
};

// The day, Monday-first week or month that holds the moment; the moment's day as 86,400
// seconds when the calendar gives no interval.
DateInterval period(ReconnectPeriod period, Date containing, const Calendar& calendar);
// The cycle's releases within the interval, in time order, with the count spread over them
// (the earlier slots take the remainder).
std::vector<Slot> slots(const ReconnectCycle& cycle, const DateInterval& interval,
                        const std::set<std::int64_t>& quietWeekdays, const Calendar& calendar);
// The cards the cycle has released for today by now (none before today's first slot that is
// not quiet has fired), less the regular cards taken on earlier days of the period.
Released releasedToday(const ReconnectCycle& cycle, const std::vector<ReconnectPick>& picks,
                       const std::set<std::int64_t>& quietWeekdays, Date now, const Calendar& calendar);
// The first slot after now that is not quiet and releases a card, within three periods.
std::optional<Date> nextRelease(const ReconnectCycle& cycle, const std::set<std::int64_t>& quietWeekdays,
                                Date now, const Calendar& calendar);
// The earliest next release over the active cycles; nothing unless Reconnect is running.
std::optional<NextRelease> nextRelease(const ReconnectSettings& settings, Date now, const Calendar& calendar);

}  // namespace plimsy::ReconnectEngine
