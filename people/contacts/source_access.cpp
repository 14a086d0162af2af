#include "people/contacts/source_access.h"

namespace plimsy {

std::string_view rawValue(ContactsAccess access) {
    switch (access) {
        case ContactsAccess::notDetermined: return "notDetermined";
        case ContactsAccess::full: return "full";
        case ContactsAccess::limited: return "limited";
        case ContactsAccess::denied: return "denied";
    }
    return "denied";
}

std::optional<ContactsAccess> contactsAccessFromRaw(std::string_view raw) {
    for (auto access : allContactsAccess) {
        if (rawValue(access) == raw) return access;
    }
    return std::nullopt;
}

std::string_view rawValue(CalendarAccess access) {
    switch (access) {
        case CalendarAccess::notDetermined: return "notDetermined";
        case CalendarAccess::full: return "full";
        case CalendarAccess::denied: return "denied";
    }
    return "denied";
}

std::optional<CalendarAccess> calendarAccessFromRaw(std::string_view raw) {
    for (auto access : allCalendarAccess) {
        if (rawValue(access) == raw) return access;
    }
    return std::nullopt;
}

}  // namespace plimsy
