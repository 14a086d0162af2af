// A calendar in memory: the events handed over at construction, never a prompt, never a
// failure, never a change.
#pragma once

#include <vector>

#include "people/calendar/calendar_source.h"

namespace plimsy {

class SyntheticCalendarSource : public CalendarSource {
public:
    SyntheticCalendarSource(std::vector<CalendarEventRecord> events, CalendarAccess access)
        : all_(std::move(events)), access_(access) {}

    const std::vector<CalendarEventRecord>& all() const { return all_; }

    CalendarAccess access() override { return access_; }
    CalendarAccess requestAccess() override { return access_; }
    // The events starting at or after `from` and before `to`, in the order given.
    std::vector<CalendarEventRecord> events(Date from, Date to) override;

private:
    const std::vector<CalendarEventRecord> all_;
    const CalendarAccess access_;
};

}  // namespace plimsy
