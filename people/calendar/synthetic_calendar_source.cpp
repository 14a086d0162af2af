/*
 * Answers a range query by filtering the events held in memory.
 */
#include "people/calendar/synthetic_calendar_source.h"

namespace plimsy {

std::vector<CalendarEventRecord> SyntheticCalendarSource::events(Date from, Date to) {
    std::vector<CalendarEventRecord> found;
    for (const auto& event : all_) {
        // The range is half-open, so adjoining ranges return an event on their border once.
        if (event.start >= from && event.start < to) found.push_back(event);
    }
    return found;
}

}  // namespace plimsy
