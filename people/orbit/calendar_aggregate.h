// The per-person facts a calendar import builds, and the counts of that import.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "people/model/signal_totals.h"
#include "people/orbit/member_facts.h"

namespace plimsy {

struct Calendar;
class CalendarJoin;
struct CalendarEventRecord;

enum class CalendarAccess { notDetermined, full, denied };

// The counts of one calendar import. A fresh summary reports full access and nothing found.
struct CalendarImportSummary {
    CalendarAccess access = CalendarAccess::full;
    std::int64_t events = 0;
    std::int64_t distinctAttendees = 0;
    std::int64_t matchedByEmail = 0;
    std::int64_t matchedByPhone = 0;
    std::int64_t matchedByFullName = 0;
    std::int64_t ambiguousSkipped = 0;
    std::int64_t singleTokenSkipped = 0;
    std::int64_t unmatched = 0;
    double milliseconds = 0.0;
    std::int64_t eventsWithoutMember = 0;

    bool operator==(const CalendarImportSummary&) const = default;
};

struct CalendarAggregate {
    std::map<std::string, SignalTotals> perPerson;  // person id to signals
    std::map<std::string, DayNumber> firstSeen;     // person id to first shared event
    CalendarImportSummary summary;
    MemberFacts member;

    // Who the member is, from the attendee entries flagged as the member: their valid
    // addresses, the non-consumer domains of those, and the most frequent surname and
    // "first last" name (ties: the smallest text).
    static MemberFacts memberFacts(const std::vector<CalendarEventRecord>& events);

    // Counts the events the member is on per matched person and in the summary. Repeated
    // occurrences (same identifier, same start second) count once; weekday and hour come from
    // the calendar's zone, the day is the UTC day. Leaves summary.milliseconds at 0 and
    // member empty: both are the caller's.
    static CalendarAggregate build(const std::vector<CalendarEventRecord>& events, const CalendarJoin& join,
                                   const Calendar& calendar);

    bool operator==(const CalendarAggregate&) const = default;
};

}  // namespace plimsy
