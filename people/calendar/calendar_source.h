// The one road by which the people model reads the user's calendar. Implementations: the
// desktop's own calendars (people/evolution) and an in-memory twin (synthetic_calendar_source.h).
#pragma once

#include <vector>

#include "people/base/date.h"
#include "people/calendar/calendar_event_record.h"
#include "people/contacts/source_access.h"

namespace plimsy {

class CalendarSource {
public:
    virtual ~CalendarSource() = default;

    // The current authorisation for calendar events; never prompts, never fails.
    virtual CalendarAccess access() = 0;
    // Asks for full access to events, then answers the authorisation after the request.
    // Blocks until answered; never fails.
    virtual CalendarAccess requestAccess() = 0;
    // The events (occurrences) of the range, as the source cuts it. Throws the platform's error.
    virtual std::vector<CalendarEventRecord> events(Date from, Date to) = 0;
};

}  // namespace plimsy
