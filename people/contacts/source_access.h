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
inline constexpr std::array<CalendarAccess, 3> allCalendarAccess{
    CalendarAccess::notDetermined, CalendarAccess::full, CalendarAccess::denied};

// The raw values are the case names.
std::string_view rawValue(ContactsAccess access);
std::string_view rawValue(CalendarAccess access);

}  // namespace plimsy
