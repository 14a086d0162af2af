// The calendar values a calendar source hands over: one event (or one occurrence of a
// repeating event) with its attendees, free of any platform type.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"

namespace plimsy {

struct CalendarAttendee {
    std::optional<std::string> name;   // display name as the source gives it
    std::optional<std::string> email;  // as given, not normalised
    std::optional<std::string> phone;  // as given, not normalised
    bool isCurrentUser = false;        // the member, the user of the device
    bool isPerson = true;              // false for rooms, resources and groups

    bool operator==(const CalendarAttendee&) const = default;
};

struct CalendarEventRecord {
    std::string identifier;
    Date start;  // of the event, or of this occurrence of it
    bool isAllDay = false;
    bool isRecurring = false;
    std::vector<CalendarAttendee> attendees;  // in the source's order; may be empty
    bool organizerIsCurrentUser = false;

    // The member organised the event or is among its attendees. Only the isCurrentUser
    // flags count, never an address that happens to be the member's.
    bool memberIsOn() const;

    bool operator==(const CalendarEventRecord&) const = default;
};

}  // namespace plimsy

template <>
struct std::hash<plimsy::CalendarAttendee> {
    std::size_t operator()(const plimsy::CalendarAttendee& value) const noexcept;
};
template <>
struct std::hash<plimsy::CalendarEventRecord> {
    std::size_t operator()(const plimsy::CalendarEventRecord& value) const noexcept;
};
