// The desktop's own calendars (Evolution Data Server) as a CalendarSource.
//
// Every occurrence of a repeating event in the range is one record. Only events with
// attendees become records. The member is whoever answers at one of the desktop's own
// addresses: its mail identities and each calendar's own address.
#pragma once

#include <memory>
#include <string>

#include "people/calendar/calendar_source.h"

namespace plimsy {

class EvolutionCalendarSource : public CalendarSource {
public:
    // All-day and floating times are read in this zone (empty: the machine's zone).
    // Connects on first use, not here; safe to make without a running service.
    explicit EvolutionCalendarSource(std::string zoneId = {});
    ~EvolutionCalendarSource() override;

    // Full when the desktop's source registry answers, denied when no service runs.
    CalendarAccess access() override;
    CalendarAccess requestAccess() override;
    // The occurrences overlapping the range in every enabled calendar. Throws EvolutionError
    // when the service does not answer.
    std::vector<CalendarEventRecord> events(Date from, Date to) override;

private:
    struct Rep;
    std::unique_ptr<Rep> rep_;
};

// Internal, shown for tests: an attendee from a participant's address ("mailto:", "tel:",
// any case) and its CUTYPE; rooms, resources and groups are not persons.
CalendarAttendee calendarAttendee(const std::optional<std::string>& name, const std::string& address,
                                  const std::string& userType, bool isCurrentUser);

}  // namespace plimsy
