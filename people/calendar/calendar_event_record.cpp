/*
 * Tells whether the member is on an event, and hashes attendees and events over the fields their
 * equality compares, the event's hash folding in those of its attendees.
 */
#include "people/calendar/calendar_event_record.h"

#include <algorithm>
#include <string_view>

namespace plimsy {

namespace {

// The result depends on the order of calls, so the same values in swapped fields usually hash
// differently.
void mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

std::size_t hashText(const std::optional<std::string>& text) {
    // An absent text has nothing to hash and takes a fixed number; a chance collision is harmless,
    // since equality still decides.
    return text ? std::hash<std::string_view>{}(*text) : 0x51ed270b;
}

}  // namespace

bool CalendarEventRecord::memberIsOn() const {
    return organizerIsCurrentUser ||
           std::any_of(attendees.begin(), attendees.end(), [](const auto& a) { return a.isCurrentUser; });
}

}  // namespace plimsy

std::size_t std::hash<plimsy::CalendarAttendee>::operator()(
    const plimsy::CalendarAttendee& value) const noexcept {
    std::size_t seed = plimsy::hashText(value.name);
    plimsy::mix(seed, plimsy::hashText(value.email));
    plimsy::mix(seed, plimsy::hashText(value.phone));
    // Packs both flags into 0 to 3: the current user who is a person gives 3.
    plimsy::mix(seed, static_cast<std::size_t>(value.isCurrentUser) * 2 + value.isPerson);
    return seed;
}

std::size_t std::hash<plimsy::CalendarEventRecord>::operator()(
    const plimsy::CalendarEventRecord& value) const noexcept {
    std::size_t seed = std::hash<std::string>{}(value.identifier);
    plimsy::mix(seed, std::hash<double>{}(value.start.secondsSince1970));
    // Three flags fill 0 to 7 without overlap: all-day and recurring gives 4 + 2 = 6.
    plimsy::mix(seed, static_cast<std::size_t>(value.isAllDay) * 4 + value.isRecurring * 2 +
                          value.organizerIsCurrentUser);
    // Attendee order affects the hash, just as it affects the vector's equality.
    for (const auto& attendee : value.attendees)
        plimsy::mix(seed, std::hash<plimsy::CalendarAttendee>{}(attendee));
    return seed;
}
