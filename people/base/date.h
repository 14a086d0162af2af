// Moments in time, calendar days and time-zone conversions (ICU supplies the zones).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy {

// Seconds between 1970-01-01 and 2001-01-01, both 00:00 UTC.
inline constexpr double kReferenceDateSince1970 = 978307200.0;

// A moment, as (possibly fractional) seconds since 1970-01-01 00:00 UTC.
struct Date {
    double secondsSince1970 = 0;

    static Date now();
    static Date since1970(double seconds) { return Date{seconds}; }
    static Date sinceReferenceDate(double seconds) { return Date{seconds + kReferenceDateSince1970}; }
    double sinceReference() const { return secondsSince1970 - kReferenceDateSince1970; }
    Date adding(double seconds) const { return Date{secondsSince1970 + seconds}; }
    double millisecondsSince1970() const { return secondsSince1970 * 1000.0; }

    auto operator<=>(const Date&) const = default;
};

// A day of the proleptic Gregorian calendar.
struct CivilDate {
    std::int64_t year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    auto operator<=>(const CivilDate&) const = default;
};

struct CivilDateTime {
    CivilDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
    auto operator<=>(const CivilDateTime&) const = default;
};

// Whole days since 1970-01-01 and back.
std::int64_t daysFromCivil(CivilDate date);
CivilDate civilFromDays(std::int64_t days);
// The UTC calendar day of a moment, as days since 1970-01-01 (floor).
std::int64_t utcDayNumber(Date date);

// ISO-8601 in UTC with whole seconds: "2024-03-05T07:08:09Z" (seconds are floored).
std::string iso8601(Date date);
// Reads "YYYY-MM-DDTHH:MM:SS[.fff](Z|+hh:mm|-hh:mm)"; nothing for anything else.
std::optional<Date> parseIso8601(std::string_view text);

// Zone-aware conversions; an empty zone id means the machine's current zone.
// An unknown zone id falls back to UTC, as ICU does.
std::string currentTimeZoneId();
CivilDateTime civilInZone(Date date, const std::string& zoneId);
Date dateFromCivil(const CivilDateTime& civil, const std::string& zoneId);
// The same, with the rules of a wall clock: a time the clock skips gives the next time that
// exists, a time it repeats gives the first of the two.
Date dateFromWallClock(const CivilDateTime& civil, const std::string& zoneId);
// The locale's first day of the week (1 Sunday ... 7 Saturday).
int localeFirstWeekday(const std::string& locale);
// The week-numbering year and week of the year of a moment, for weeks that start on
// `firstWeekday` and the locale's minimum days in the first week.
void weekOfYearInZone(Date date, const std::string& zoneId, const std::string& locale, int firstWeekday,
                      std::int64_t& year, int& week);
// Formats with an ICU/Unicode date pattern ("yyyy-MM-dd", "EEEE") in a locale and zone.
std::string formatDate(Date date, const std::string& pattern, const std::string& locale,
                       const std::string& zoneId);
// The same with the locale's best pattern for a skeleton ("EEE", "MMMM"); empty when ICU has
// none. The pattern is worked out once per skeleton, locale, zone and thread.
std::string formatDateSkeleton(Date date, const std::string& skeleton, const std::string& locale,
                               const std::string& zoneId);
// The locale's short time style ("6:00\u202fPM" in en_US, "18:00" in de_DE).
std::string formatShortTime(Date date, const std::string& locale, const std::string& zoneId);
// The locale's weekday names, Sunday first.
std::vector<std::string> weekdayNames(const std::string& locale, bool abbreviated);
// The locale's best pattern for a skeleton ("MMMd" gives "MMM d" in en_US).
std::string bestDatePattern(const std::string& skeleton, const std::string& locale);

}  // namespace plimsy
