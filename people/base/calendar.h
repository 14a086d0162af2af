// A Gregorian calendar in one time zone, with the locale its words are given in: what the
// "calendar" arguments of day and month rules stand for. Zones come from ICU (see date.h).
#pragma once

#include <string>

#include "people/base/date.h"

namespace plimsy {

struct Calendar {
    std::string zoneId;  // empty: the machine's current zone
    std::string locale;  // empty: the user's current locale

    // The user's calendar: the current zone and locale, looked up when used.
    static Calendar current() { return {}; }
    static Calendar inZone(std::string zoneId, std::string locale = {}) {
        return {std::move(zoneId), std::move(locale)};
    }

    // The wall-clock date and time of a moment in this calendar's zone.
    CivilDateTime civil(Date date) const;
    CivilDate day(Date date) const { return civil(date).date; }
    // The first moment of a day, and of the day or month that holds a moment.
    Date startOfDay(CivilDate day) const;
    Date startOfDay(Date date) const { return startOfDay(day(date)); }
    Date startOfMonth(Date date) const;
    bool isSameDay(Date a, Date b) const { return day(a) == day(b); }

    bool operator==(const Calendar&) const = default;
};

}  // namespace plimsy
