// Read-only summaries of the reconnect cards: the user's record, one cycle's count in its
// current week or month, and the notices that announce the coming releases.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/reconnect/reconnect_due.h"
#include "people/reconnect/reconnect_notice.h"
#include "people/reconnect/reconnect_records.h"
#include "people/reconnect/reconnect_settings.h"

namespace plimsy::ReconnectEngine {

struct CycleCount {
    ReconnectPeriod period = ReconnectPeriod::week;  // month for a monthly cycle, else week
    std::int64_t count = 0;                          // completed cards in the current week or month
    std::int64_t weeksWithOne = 0;

    bool operator==(const CycleCount&) const = default;
};

// Completed cards this (Monday-first) week, weeks with one, days shown and days completed,
// over exactly the picks given.
ReconnectStats stats(const std::vector<ReconnectPick>& picks, Date now, const Calendar& calendar);
CycleCount cycleCount(const ReconnectCycle& cycle, const std::vector<ReconnectPick>& picks, Date now,
                      const Calendar& calendar);
// At most one notice per future release slot within the next `days` days that releases a
// card not yet accounted for, naming the first due person not picked that day; the 60
// earliest, by time and then by cycle order. A negative `days` plans nothing.
std::vector<ReconnectNotice> notices(const std::vector<ReconnectPerson>& people, const States& states,
                                     const ReconnectSettings& settings,
                                     const std::vector<ReconnectPick>& picks, bool hasMac, Date now,
                                     const Calendar& calendar, std::int64_t days,
                                     const std::vector<std::string>& byHand);

}  // namespace plimsy::ReconnectEngine
