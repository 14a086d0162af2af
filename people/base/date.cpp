/*
 * Converts between instants, held as seconds since 1970, and calendar fields, and turns instants
 * into text. UTC work is plain integer arithmetic: daysFromCivil and civilFromDays undo each
 * other, and the ISO 8601 functions build on them. Named zones and locales go through ICU, with
 * calendars borrowed from withCalendarIn and formatters from keptFormat. Both caches are per
 * thread, so they need no lock, but a cached calendar still holds its last use, so the time or the
 * fields are set anew before anything is read. An empty zone id means the machine's own zone.
 */
#include "people/base/date.h"

#include "people/base/user_locale.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace plimsy {

namespace {

// The caller owns the zone in both cases. ICU answers an unknown id with a zone that behaves as
// GMT, not with null, so a misspelt id shows up as UTC times.
std::unique_ptr<icu::TimeZone> zoneFor(const std::string& zoneId) {
    if (zoneId.empty()) return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
    return std::unique_ptr<icu::TimeZone>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)));
}

std::unique_ptr<icu::GregorianCalendar> calendarIn(const std::string& zoneId) {
    UErrorCode status = U_ZERO_ERROR;
    // The calendar adopts the zone, hence the release: keeping ownership here as well would free
    // it twice.
    auto calendar = std::make_unique<icu::GregorianCalendar>(zoneFor(zoneId).release(), status);
    // Proleptic Gregorian throughout, as the date arithmetic elsewhere assumes.
    calendar->setGregorianChange(-8.64e15, status);
    return calendar;
}

// Conversions in a named zone reuse one calendar per zone and thread, since making a zone costs
// far more than a conversion. The machine's own zone (an empty id) can change, so it is looked
// up each time.
template <class Use>
auto withCalendarIn(const std::string& zoneId, Use use) {
    if (zoneId.empty()) {
        auto calendar = calendarIn(zoneId);
        return use(*calendar);
    }
    // Entries stay for the life of the thread, one per distinct id. A calendar keeps the options
    // and fields its last user set, so each callback must set those it depends on and must not
    // keep the reference.
    thread_local std::map<std::string, std::unique_ptr<icu::GregorianCalendar>> calendars;
    std::unique_ptr<icu::GregorianCalendar>& calendar = calendars[zoneId];
    if (!calendar) calendar = calendarIn(zoneId);
    return use(*calendar);
}

// Accepts exactly count ASCII digits, with no sign or space. After a failure value may hold a
// partial number, so it counts only when the result is true.
bool digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

Date Date::now() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return Date{std::chrono::duration<double>(since).count()};
}

// Years are counted from March, which puts the leap day at the end of the year. 1970-01-01 becomes
// year 1969, era 4, year of era 369 and day of year 306, so 4 * 146097 + 135080 - 719468 = 0.
std::int64_t daysFromCivil(CivilDate date) {
    // Howard Hinnant's days_from_civil.
    std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // gives era -1 and year of era 399, not era 0 and -1.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t m = date.month;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 0 for
    // March, 31 for April, 61 for May.
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and 719468 the days from 0000-03-01 to
    // 1970-01-01.
    return era * 146097 + doe - 719468;
}

// Undoes daysFromCivil step by step, for days before 1970 as well.
CivilDate civilFromDays(std::int64_t days) {
    days += 719468;
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    std::int64_t doe = days - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of an era, 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999 and gives year 399. Undivided by these corrections it would
    // give 400, one past the era.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t y = yoe + era * 400;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Months 0 to 9 are March to December. 10 and 11 are January and February, which belong to the
    // next civil year, hence the 1 added below.
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return CivilDate{y + (m <= 2 ? 1 : 0), m, d};
}

// Floor, not truncation: one second before 1970 is day -1, not day 0.
std::int64_t utcDayNumber(Date date) {
    return static_cast<std::int64_t>(std::floor(date.secondsSince1970 / 86400.0));
}

std::string iso8601(Date date) {
    // Fractions are dropped downward, so -0.5 prints as the second before 1970.
    auto seconds = static_cast<std::int64_t>(std::floor(date.secondsSince1970));
    // Rounds down for negative values so that rest stays within 0 to 86399: -1 gives day -1 and
    // rest 86399, printed as 1969-12-31T23:59:59Z.
    std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    std::int64_t rest = seconds - days * 86400;
    CivilDate civil = civilFromDays(days);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02lld:%02lld:%02lldZ",
                  static_cast<long long>(civil.year), civil.month, civil.day,
                  static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                  static_cast<long long>(rest % 60));
    return text;
}

// Reads a full date and time with an optional fraction. A text without Z or an offset is refused,
// not read as local time.
std::optional<Date> parseIso8601(std::string_view text) {
    int year, month, day, hour, minute, second;
    // The conditions run left to right: the size test has to stand before text[4] and the later
    // separators are read.
    if (!digits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !digits(text, 5, 2, month) ||
        text[7] != '-' || !digits(text, 8, 2, day) || text[10] != 'T' || !digits(text, 11, 2, hour) ||
        text[13] != ':' || !digits(text, 14, 2, minute) || text[16] != ':' || !digits(text, 17, 2, second))
        return std::nullopt;
    // Second 60 is let through for leap seconds. The sum below carries it over, so 23:59:60 is
    // midnight of the next day.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    std::size_t at = 19;
    double fraction = 0;
    // Each digit counts a tenth of the one before, so ".25" adds 2 * 0.1 + 5 * 0.01. A point with
    // no digit after it is refused.
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1;
        ++at;
        std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            fraction += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        if (at == start) return std::nullopt;
    }
    int offsetSeconds = 0;
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int sign = text[at] == '-' ? -1 : 1;
        int oh, om;
        if (!digits(text, at + 1, 2, oh)) return std::nullopt;
        std::size_t next = at + 3;
        // The colon is optional: +05:30 and +0530 both give 19800 seconds.
        if (next < text.size() && text[next] == ':') ++next;
        if (!digits(text, next, 2, om)) return std::nullopt;
        // The sign covers hours and minutes together, so -03:30 is -12600. The offset is
        // subtracted later: 12:00+02:00 is 10:00 UTC.
        offsetSeconds = sign * (oh * 3600 + om * 60);
        at = next + 2;
    } else {
        return std::nullopt;
    }
    // Anything left after the zone makes the whole text invalid.
    if (at != text.size()) return std::nullopt;
    std::int64_t days = daysFromCivil(CivilDate{year, month, day});
    double seconds = static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds);
    return Date{seconds + fraction};
}

std::string currentTimeZoneId() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    zone->getID(id);
    std::string out;
    id.toUTF8String(out);
    return out;
}

CivilDateTime civilInZone(Date date, const std::string& zoneId) {
    return withCalendarIn(zoneId, [date](icu::GregorianCalendar& calendar) {
        UErrorCode status = U_ZERO_ERROR;
        // Floored to whole seconds before ICU sees it, so half a second before midnight still
        // belongs to the old day.
        calendar.setTime(std::floor(date.secondsSince1970) * 1000.0, status);
        CivilDateTime out;
        int era = calendar.get(UCAL_ERA, status);
        int year = calendar.get(UCAL_YEAR, status);
        // ICU has no year 0 and counts BC years upward: 1 BC becomes 0 and 2 BC becomes -1, the
        // numbering daysFromCivil uses.
        out.date.year = era == icu::GregorianCalendar::BC ? 1 - year : year;
        out.date.month = calendar.get(UCAL_MONTH, status) + 1;
        out.date.day = calendar.get(UCAL_DATE, status);
        out.hour = calendar.get(UCAL_HOUR_OF_DAY, status);
        out.minute = calendar.get(UCAL_MINUTE, status);
        out.second = calendar.get(UCAL_SECOND, status);
        return out;
    });
}

namespace {

// The zone and the handling of skipped and repeated times come from the calendar passed in. ICU
// calendars are lenient by default, so fields out of range roll over: 31 April reads as 1 May.
Date dateFromFields(icu::Calendar& calendar, const CivilDateTime& civil) {
    UErrorCode status = U_ZERO_ERROR;
    // Drops what the last conversion left in the shared calendar. Without it, old milliseconds or
    // a BC era would leak into this result.
    calendar.clear();
    // Reverses the year mapping of civilInZone: year 0 is set as 1 BC. For positive years the
    // cleared era already means AD.
    if (civil.date.year <= 0) {
        calendar.set(UCAL_ERA, icu::GregorianCalendar::BC);
        calendar.set(UCAL_YEAR, static_cast<int32_t>(1 - civil.date.year));
    } else {
        calendar.set(UCAL_YEAR, static_cast<int32_t>(civil.date.year));
    }
    calendar.set(UCAL_MONTH, civil.date.month - 1);
    calendar.set(UCAL_DATE, civil.date.day);
    calendar.set(UCAL_HOUR_OF_DAY, civil.hour);
    calendar.set(UCAL_MINUTE, civil.minute);
    calendar.set(UCAL_SECOND, civil.second);
    UDate millis = calendar.getTime(status);
    return Date{millis / 1000.0};
}

}  // namespace

// Where clocks jump from 02:00 to 03:00, a wall time of 02:30 gives the instant of 03:00. Where an
// hour repeats, the first pass is taken.
Date dateFromWallClock(const CivilDateTime& civil, const std::string& zoneId) {
    return withCalendarIn(zoneId, [&civil](icu::GregorianCalendar& calendar) {
        // Both options stay on the cached calendar, which dateFromCivil shares, so both functions
        // set the pair on every call.
        calendar.setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
        calendar.setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
        return dateFromFields(calendar, civil);
    });
}

// Days are numbered ICU's way, 1 for Sunday to 7 for Saturday. Sunday is also the answer when the
// calendar cannot be made.
int localeFirstWeekday(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(icu::Locale(localeOrUsers(locale).c_str()), status);
    if (U_FAILURE(status)) return 1;
    return static_cast<int>(calendar.getFirstDayOfWeek(status));
}

// Builds a calendar of its own, since the cached ones know only a zone and week rules depend on
// the locale too.
void weekOfYearInZone(Date date, const std::string& zoneId, const std::string& locale, int firstWeekday,
                      std::int64_t& year, int& week) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(zoneFor(zoneId).release(), icu::Locale(localeOrUsers(locale).c_str()),
                                    status);
    calendar.setGregorianChange(-8.64e15, status);
    // A value outside 1 to 7 keeps the locale's first weekday. How many days the first week needs
    // stays the locale's rule either way.
    if (firstWeekday >= 1 && firstWeekday <= 7)
        calendar.setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(firstWeekday));
    calendar.setTime(std::floor(date.secondsSince1970) * 1000.0, status);
    // The year the week belongs to can differ from the calendar year: under ISO rules 1 January
    // 2021 lies in week 53 of 2020.
    year = calendar.get(UCAL_YEAR_WOY, status);
    week = calendar.get(UCAL_WEEK_OF_YEAR, status);
    // One status runs through all the calls, so an early failure is still seen here. Year 0 with
    // week 0 marks it, as no real week is numbered 0.
    if (U_FAILURE(status)) year = 0, week = 0;
}

Date dateFromCivil(const CivilDateTime& civil, const std::string& zoneId) {
    return withCalendarIn(zoneId, [&civil](icu::GregorianCalendar& calendar) {
        // ICU's own rules: both a skipped and a repeated time read with the later offset.
        calendar.setSkippedWallTimeOption(UCAL_WALLTIME_LAST);
        // A repeated time takes its second pass, so the result is later than the one
        // dateFromWallClock gives for the same fields.
        calendar.setRepeatedWallTimeOption(UCAL_WALLTIME_LAST);
        return dateFromFields(calendar, civil);
    });
}

namespace {

// A skeleton only names the fields wanted, such as "yMMMd". The generator picks their order and
// punctuation for the locale.
std::optional<std::string> bestPatternIn(const std::string& skeleton, const std::string& localeName) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icu::Locale(localeName.c_str()), status));
    if (U_FAILURE(status)) return std::nullopt;
    icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString::fromUTF8(skeleton), status);
    if (U_FAILURE(status)) return std::nullopt;
    std::string out;
    pattern.toUTF8String(out);
    return out;
}

// Making a formatter reads the locale's data (and a skeleton's pattern the locale's pattern
// generator), which costs far more than formatting: one formatter per pattern or skeleton,
// locale and zone is kept per thread (a few dozen at most), with a calendar of its own to
// format through (ICU's format of a bare time copies the formatter's calendar and its zone
// each time). The machine's own zone can change, so that formatter takes a fresh calendar
// each time. Nothing when ICU cannot make one.
struct KeptFormat {
    std::unique_ptr<icu::SimpleDateFormat> format;
    // formatWith sets the time on this calendar. It is null until keptFormat fills it in, and a
    // null one is reported as no formatter.
    std::unique_ptr<icu::Calendar> calendar;
};

// The pointer leads into this thread's map, and a later call may clear that map, so it must be
// used before the next call. Failures are not cached and are tried again.
KeptFormat* keptFormat(const std::string& patternOrSkeleton, bool isSkeleton, const std::string& locale,
                       const std::string& zoneId) {
    thread_local std::map<std::string, KeptFormat> formats;
    const std::string localeName = localeOrUsers(locale);
    // The leading letter keeps a skeleton apart from a pattern with the same text. The null
    // separators keep "ab" with "c" apart from "a" with "bc".
    std::string key(1, isSkeleton ? 's' : 'p');
    key.append(patternOrSkeleton).append(1, '\0').append(localeName).append(1, '\0').append(zoneId);
    auto found = formats.find(key);
    if (found == formats.end()) {
        const auto pattern = isSkeleton ? bestPatternIn(patternOrSkeleton, localeName) : patternOrSkeleton;
        if (!pattern) return nullptr;
        UErrorCode status = U_ZERO_ERROR;
        auto made = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(*pattern),
                                                            icu::Locale(localeName.c_str()), status);
        if (U_FAILURE(status)) return nullptr;
        made->adoptCalendar(calendarIn(zoneId).release());
        // The whole cache is emptied at 64 entries, before the insertion, so the new formatter
        // survives.
        if (formats.size() >= 64) formats.clear();
        found = formats.emplace(std::move(key), KeptFormat{std::move(made), nullptr}).first;
        found->second.calendar.reset(found->second.format->getCalendar()->clone());
    } else if (zoneId.empty()) {
        found->second.calendar = calendarIn(zoneId);
    }
    return found->second.calendar ? &found->second : nullptr;
}

std::string formatWith(KeptFormat* kept, Date date) {
    if (!kept) return {};
    UErrorCode status = U_ZERO_ERROR;
    // Milliseconds are kept, so a pattern with fractional seconds can show them.
    kept->calendar->setTime(date.secondsSince1970 * 1000.0, status);
    if (U_FAILURE(status)) return {};
    icu::UnicodeString text;
    icu::FieldPosition position;
    // Formats in the zone of the calendar passed, not the formatter's own, so a change of the
    // machine's zone takes effect without a new formatter.
    kept->format->format(*kept->calendar, text, position);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::string formatDate(Date date, const std::string& pattern, const std::string& locale,
                       const std::string& zoneId) {
    return formatWith(keptFormat(pattern, false, locale, zoneId), date);
}

std::string formatDateSkeleton(Date date, const std::string& skeleton, const std::string& locale,
                               const std::string& zoneId) {
    return formatWith(keptFormat(skeleton, true, locale, zoneId), date);
}

// The locale decides between 12 and 24 hours. The formatter is made anew on each call and adopts a
// calendar in the requested zone.
std::string formatShortTime(Date date, const std::string& locale, const std::string& zoneId) {
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createTimeInstance(
        icu::DateFormat::kShort, icu::Locale(localeOrUsers(locale).c_str())));
    if (!format) return {};
    format->adoptCalendar(calendarIn(zoneId).release());
    icu::UnicodeString text;
    format->format(date.secondsSince1970 * 1000.0, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The list starts with Sunday whatever the locale's first weekday is, so callers rotate it
// themselves. It is empty when the locale's symbols cannot be loaded.
std::vector<std::string> weekdayNames(const std::string& locale, bool abbreviated) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(icu::Locale(localeOrUsers(locale).c_str()), status);
    std::vector<std::string> out;
    if (U_FAILURE(status)) return out;
    int32_t count = 0;
    const icu::UnicodeString* names =
        symbols.getWeekdays(count, icu::DateFormatSymbols::FORMAT,
                            abbreviated ? icu::DateFormatSymbols::ABBREVIATED : icu::DateFormatSymbols::WIDE);
    // ICU puts an empty entry before Sunday.
    for (int32_t i = 1; i < count; ++i) {
        std::string name;
        names[i].toUTF8String(name);
        out.push_back(std::move(name));
    }
    return out;
}

// Falls back to the skeleton itself, whose letters are also valid pattern letters, where
// keptFormat gives up instead.
std::string bestDatePattern(const std::string& skeleton, const std::string& locale) {
    return bestPatternIn(skeleton, localeOrUsers(locale)).value_or(skeleton);
}

}  // namespace plimsy
