// The per-person facts a calendar import builds, and the counts of that import.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "people/model/signal_totals.h"
#include "people/orbit/member_facts.h"

namespace plimsy {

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

    bool operator==(const CalendarAggregate&) const = default;
};

}  // namespace plimsy
