// How far the user lets the application into their contacts and calendars.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "people/orbit/calendar_aggregate.h"

namespace plimsy {

enum class ContactsAccess { notDetermined, full, limited, denied };

inline constexpr std::array<ContactsAccess, 4> allContactsAccess{
    ContactsAccess::notDetermined, ContactsAccess::full, ContactsAccess::limited, ContactsAccess::denied};
inline constexpr std::array<CalendarAccess, 3> allCalendarAccess{CalendarAccess::notDetermined,
                                                                  CalendarAccess::full, CalendarAccess::denied};

// The raw values are the case names; reading any other text gives nothing.
std::string_view rawValue(ContactsAccess access);
std::optional<ContactsAccess> contactsAccessFromRaw(std::string_view raw);
std::string_view rawValue(CalendarAccess access);
std::optional<CalendarAccess> calendarAccessFromRaw(std::string_view raw);

}  // namespace plimsy
