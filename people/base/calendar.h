// A Gregorian calendar in one time zone, with the locale its words are given in and the
// weekday its weeks start on: what the "calendar" arguments of day, week and month rules
// stand for. Zones come from ICU (see date.h). Weekdays are numbered 1 Sunday ... 7 Saturday.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"

namespace plimsy {

// A span of time, start included and end not.
struct DateInterval {
    Date start;
    Date end;

    bool contains(Date date) const { return start <= date && date < end; }
    bool operator==(const DateInterval&) const = default;
};

// A week named by its week-numbering year and its number within that year.
struct WeekOfYear {
    std::int64_t year = 0;
    int week = 0;
    auto operator<=>(const WeekOfYear&) const = default;
};

struct Calendar {
    std::string zoneId;    // empty: the machine's current zone
    std::string locale;    // empty: the user's current locale
    int firstWeekday = 0;  // 1 Sunday ... 7 Saturday; 0: the locale's

    enum class Unit { day, week, month };

    // The user's calendar: the current zone and locale, looked up when used.
    static Calendar current() { return {}; }
    static Calendar inZone(std::string zoneId, std::string locale = {}) {
        return {std::move(zoneId), std::move(locale)};
    }
    // The same calendar with weeks that start on Monday.
    Calendar mondayFirst() const;

    // The wall-clock date and time of a moment in this calendar's zone.
    CivilDateTime civil(Date date) const;
    CivilDate day(Date date) const { return civil(date).date; }
    // 1 Sunday ... 7 Saturday.
    int weekday(Date date) const;
    // The first weekday in use: the set one, else the locale's.
    int effectiveFirstWeekday() const;
    // The first moment of a day, and of the day or month that holds a moment.
    Date startOfDay(CivilDate day) const;
    Date startOfDay(Date date) const { return startOfDay(day(date)); }
    Date startOfMonth(Date date) const;
    bool isSameDay(Date a, Date b) const { return day(a) == day(b); }

    // The same wall-clock time `days` calendar days later (earlier when negative); in a
    // daylight-saving gap the next time that exists. Nothing when the day leaves the range
    // the calendar can name.
    std::optional<Date> addingDays(Date date, std::int64_t days) const;
    // hour:minute:00 on the day that holds `day`: the next existing time when the clock skips
    // it, the first of the two when the clock repeats it. Nothing for an hour outside 0...23
    // or a minute outside 0...59.
    std::optional<Date> at(Date day, std::int64_t hour, std::int64_t minute) const;
    // The day, week (from the first weekday) or month that holds a moment.
    std::optional<DateInterval> interval(Unit unit, Date date) const;
    // Calendar days from the day of `from` to the day of `to` (negative when `to` is earlier).
    std::int64_t daysBetween(Date from, Date to) const;
    // The week-numbering year and week of a moment, with this calendar's first weekday and
    // the locale's minimum days in the first week.
    WeekOfYear weekOfYear(Date date) const;

    // Words in this calendar's locale and zone: a date pattern built from a skeleton
    // ("jmm", "EEEE", "MMMd"), the locale's short time style, and the weekday symbols
    // (index 0 Sunday).
    std::string format(Date date, const std::string& skeleton) const;
    std::string shortTime(Date date) const;
    std::vector<std::string> weekdaySymbols(bool abbreviated) const;

    bool operator==(const Calendar&) const = default;
};

}  // namespace plimsy
