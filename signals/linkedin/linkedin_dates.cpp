/*
 * Turns date text into instants in UTC, trying the simplest reading first. A moment is read by
 * character position and falls back to the day reading, which trims blanks, tries one fixed form
 * by hand and then goes through a list of ICU layouts in order. The start and finish of a position
 * are built from a year and a month name looked for separately, and give nothing without a year.
 * The only state kept between calls is each thread's set of layouts.
 */
#include "signals/linkedin/linkedin_dates.h"

#include <array>
#include <memory>
#include <string>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "people/base/unicode.h"

namespace plimsy::LinkedInDates {

namespace {

// Order matters, as the first layout that reads the whole text wins. The count must match the
// formats array in DayParsers.
constexpr std::array<const char*, 7> dayLayouts{"d MMM yyyy",  "dd MMM yyyy", "yyyy-MM-dd",  "MM/dd/yyyy",
                                                "MMM d, yyyy", "d MMMM yyyy", "MMMM d, yyyy"};

constexpr std::array<std::string_view, 12> monthAbbreviations{"jan", "feb", "mar", "apr", "may", "jun",
                                                              "jul", "aug", "sep", "oct", "nov", "dec"};

// The seven parsers, made once per thread (ICU formatters are not shareable across threads).
struct DayParsers {
    std::array<std::unique_ptr<icu::SimpleDateFormat>, 7> formats;

    DayParsers() {
        const icu::Locale posix("en_US_POSIX");
        for (std::size_t i = 0; i < dayLayouts.size(); ++i) {
            UErrorCode status = U_ZERO_ERROR;
            auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(dayLayouts[i]),
                                                                  posix, status);
            // A layout that ICU refuses leaves its slot null, and day passes over null slots.
            if (U_FAILURE(status)) continue;
            // Strict, so that 31 February is refused and not rolled into March.
            format->setLenient(false);
            // The formatter takes ownership of the zone. In the machine's own zone a day would not
            // have to start at 00:00 UTC.
            format->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
            formats[i] = std::move(format);
        }
    }
};

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimSpaces(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The length is checked first, so a text that ends before both digits gives nothing and is not
// read past its end.
std::optional<int> twoDigits(std::string_view text, std::size_t at) {
    if (text.size() < at + 2) return std::nullopt;
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
    return (a - '0') * 10 + (b - '0');
}

Date utcMidnight(std::int64_t year, int month, int day) {
    return Date::since1970(static_cast<double>(daysFromCivil({year, month, day})) * 86400.0);
}

// The abbreviation may stand anywhere in the lower-cased text, so "September 2019" gives 9 through
// "sep".
std::optional<int> monthOf(std::string_view text) {
    const std::string lower = unicode::lowercased(text);
    for (std::size_t i = 0; i < monthAbbreviations.size(); ++i)
        if (lower.find(monthAbbreviations[i]) != std::string::npos) return static_cast<int>(i) + 1;
    return std::nullopt;
}

// "3 Feb 2020" and "03 Feb 2020", the form LinkedIn writes, read without a parser: the
// standard abbreviation, a day that exists in that month and four digits; anything else goes
// to the layouts (which read these the same way).
std::optional<Date> plainDay(std::string_view text) {
    std::size_t at = 0;
    int dayOfMonth = 0;
    while (at < text.size() && at < 2 && text[at] >= '0' && text[at] <= '9')
        dayOfMonth = dayOfMonth * 10 + (text[at++] - '0');
    // "3 Feb 2020" has 1 + 9 characters and "03 Feb 2020" has 2 + 9. This length also keeps the
    // indexes used below inside the text.
    if (at == 0 || text.size() != at + 9 || text[at] != ' ' || text[at + 4] != ' ') return std::nullopt;
    static constexpr std::array<std::string_view, 12> names{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int month = 0;
    for (std::size_t m = 0; m < names.size(); ++m)
        if (text.substr(at + 1, 3) == names[m]) month = static_cast<int>(m) + 1;
    if (month == 0) return std::nullopt;
    int year = 0;
    for (std::size_t k = at + 5; k < at + 9; ++k) {
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
        year = year * 10 + (text[k] - '0');
    }
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year and 1900 is not, so "29 Feb 2000" passes here and "29 Feb 1900" does
    // not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = monthDays[month - 1] + (month == 2 && leap ? 1 : 0);
    if (dayOfMonth < 1 || dayOfMonth > last || year == 0) return std::nullopt;
    return utcMidnight(year, month, dayOfMonth);
}

}  // namespace

std::optional<Date> day(std::string_view text) {
    // White space is trimmed, line ends are not (they then fail every layout).
    std::string owned;
    std::string_view trimmed = trimSpaces(text);
    // Only a text that is not plain ASCII is decoded, to trim blanks other than the space and the
    // tab.
    if (!unicode::isAscii(trimmed)) {
        std::u32string scalars = unicode::toScalars(trimmed);
        const auto blank = [](char32_t c) { return unicode::isWhiteSpace(c) && !unicode::isNewline(c); };
        std::size_t first = 0, last = scalars.size();
        while (first < last && blank(scalars[first])) ++first;
        while (last > first && blank(scalars[last - 1])) --last;
        // The trimmed view points into this string from here on, which is why the string is
        // declared outside the block.
        owned = unicode::fromScalars(std::u32string_view(scalars).substr(first, last - first));
        trimmed = owned;
    }
    if (trimmed.empty()) return std::nullopt;
    if (const auto plain = plainDay(trimmed)) return plain;
    // Built when a thread first meets a text that plainDay does not take, then kept for that
    // thread.
    thread_local DayParsers parsers;
    const icu::UnicodeString input =
        icu::UnicodeString::fromUTF8(icu::StringPiece(trimmed.data(), static_cast<int32_t>(trimmed.size())));
    for (const auto& format : parsers.formats) {
        if (!format) continue;
        icu::ParsePosition position(0);
        const UDate parsed = format->parse(input, position);
        // The layout must use up the whole input: "3 Feb 2020 10:00" is left with its time unread,
        // so it is refused.
        if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) continue;
        // ICU counts milliseconds, while Date is given seconds.
        return Date::since1970(parsed / 1000.0);
    }
    return std::nullopt;
}

std::optional<Date> moment(std::string_view text) {
    const auto digit4 = [&text]() -> std::optional<int> {
        if (text.size() < 4) return std::nullopt;
        int value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto year = digit4();
    const auto month = twoDigits(text, 5);
    const auto dayOfMonth = twoDigits(text, 8);
    // The day is checked against 31 whatever the month; shorter months are dealt with below.
    if (!year || !month || !dayOfMonth || *month < 1 || *month > 12 || *dayOfMonth < 1 || *dayOfMonth > 31)
        return day(text);
    const int hour = twoDigits(text, 11).value_or(0);
    const int minute = twoDigits(text, 14).value_or(0);
    const int second = twoDigits(text, 17).value_or(0);
    // Day 1 of the month plus the days beyond it, so 30 February runs into March.
    const std::int64_t days = daysFromCivil({*year, *month, 1}) + (*dayOfMonth - 1);
    // "2020-02-30 10:15:00" is 1 February plus 29 days, so 1 March 2020, plus 36,000 and 900
    // seconds.
    return Date::since1970(static_cast<double>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second);
}

std::optional<int> year(std::string_view text) {
    int run = 0;
    int value = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            ++run;
            // Only the first four digits of a run count: "12019" is tried as 1201, which is out of
            // range, and its last digit is passed over.
            if (run <= 4) value = value * 10 + (c - '0');
            if (run == 4 && value >= 1950 && value <= 2100) return value;
        } else {
            run = 0;
            value = 0;
        }
    }
    return std::nullopt;
}

std::optional<Date> startedOn(std::string_view text) {
    const auto y = year(text);
    if (!y) return std::nullopt;
    return utcMidnight(*y, monthOf(text).value_or(1), 1);
}

std::optional<Date> finishedOn(std::string_view text) {
    const auto y = year(text);
    if (!y) return std::nullopt;
    const auto month = monthOf(text);
    // "Mar 2019" gives 1 April 2019. December has no next month in the same year, so it shares the
    // line below with texts that name no month.
    if (month && *month <= 11) return utcMidnight(*y, *month + 1, 1);
    return utcMidnight(*y + 1, 1, 1);
}

}  // namespace plimsy::LinkedInDates
