/*
 * Turns the contacts and calendar access states into text, through one switch per enum.
 */
#include "people/contacts/source_access.h"

namespace plimsy {

std::string_view rawValue(ContactsAccess access) {
    switch (access) {
        case ContactsAccess::notDetermined:
            return "notDetermined";
        case ContactsAccess::full:
            return "full";
        case ContactsAccess::limited:
            return "limited";
        case ContactsAccess::denied:
            return "denied";
    }
    // Reached only by a number outside the enum, which reads as no access. Without a default case,
    // compilers can warn of a state left out.
    return "denied";
}

std::string_view rawValue(CalendarAccess access) {
    switch (access) {
        case CalendarAccess::notDetermined:
            return "notDetermined";
        case CalendarAccess::full:
            return "full";
        case CalendarAccess::denied:
            return "denied";
    }
    return "denied";
}

}  // namespace plimsy
