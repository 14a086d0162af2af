#include "people/orbit/evidence.h"

#include <unicode/locid.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "people/base/date.h"
#include "people/base/number_format.h"
#include "people/base/unicode.h"

namespace plimsy {

namespace {

// The current locale, with the Gregorian calendar whatever the locale would pick.
icu::Locale gregorianLocale() {
    icu::Locale locale = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    locale.setKeywordValue("calendar", "gregorian", status);
    return locale;
}

// The day's instant (its midnight UTC) in the localized pattern of a template ("EEE", "MMMM"),
// in UTC, in the Gregorian calendar and the current locale; empty when ICU has no pattern.
std::string formatDay(DayNumber day, const char* skeleton) {
    return formatDateSkeleton(Date::since1970(static_cast<double>(day.value) * 86400.0), skeleton,
                              gregorianLocale().getName(), "UTC");
}

std::string counted(std::int64_t n, std::string_view one, std::string_view many) {
    return formatWholeNumber(n) + " " + std::string(n == 1 ? one : many);
}

struct Candidate {
    double weight;
    std::string text;
    bool isMessages;
};

bool isSeparator(std::string_view character) {
    return character == "," || character == "." || character == "\u00A0" || character == "\u202F" ||
           character == "'";
}

bool isAsciiDigit(std::string_view character) {
    return character.size() == 1 && character[0] >= '0' && character[0] <= '9';
}

}  // namespace

namespace Evidence {

std::string isoDay(DayNumber day) {
    CivilDate civil = civilFromDays(day.value);
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(civil.year), civil.month,
                  civil.day);
    return text;
}

std::string lastOn(DayNumber day) {
    return ", last on " + isoDay(day);
}

// The names come from the Gregorian calendar in UTC and the current locale; the given
// calendar is Gregorian too, and its zone and locale do not enter day wording.
std::string relativeDay(DayNumber day, DayNumber asOf, const Calendar& /*calendar*/) {
    const std::int64_t d = asOf.value - day.value;
    if (d <= 0) return "today";
    if (d == 1) return "yesterday";
    if (d <= 6) return formatDay(day, "EEE");
    if (d <= 30) return std::to_string(d) + " days ago";
    if (d <= 364) return "in " + formatDay(day, "MMMM");
    return "in " + std::to_string(civilFromDays(day.value).year);
}

std::vector<std::string> lines(const SignalTotals& s, DayNumber asOf, const Calendar& calendar) {
    std::vector<Candidate> candidates;
    auto add = [&](double weight, std::string text, bool isMessages) {
        if (weight > 0) candidates.push_back(Candidate{weight, std::move(text), isMessages});
    };
    {
        std::string messages = counted(s.msgs, "message", "messages");
        if (s.lastMessageAt) messages += lastOn(*s.lastMessageAt);
        add(static_cast<double>(s.msgs), std::move(messages), true);
    }
    add(static_cast<double>(s.calls) * 3.0, counted(s.calls, "call", "calls"), false);
    add(static_cast<double>(s.calendarEvents) * 2.0,
        counted(s.calendarEvents, "calendar event", "calendar events"), false);
    add(static_cast<double>(s.groupChats) * 0.3, "in " + counted(s.groupChats, "group chat", "group chats"),
        false);
    add(static_cast<double>(s.plimsySignals) * 0.5, counted(s.plimsySignals, "Plimsy plan", "Plimsy plans"),
        false);

    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.weight > b.weight; });
    if (candidates.size() > 2) candidates.resize(2);

    std::vector<std::string> out;
    bool tookMessages = false;
    for (auto& candidate : candidates) {
        tookMessages = tookMessages || candidate.isMessages;
        out.push_back(std::move(candidate.text));
    }
    const bool covered = s.lastMessageAt && s.lastAt && *s.lastMessageAt == *s.lastAt && tookMessages;
    const bool anyContact = s.calls != 0 || s.msgs != 0 || s.calendarEvents != 0 || s.groupChats != 0 ||
                            s.screenshotHits != 0 || s.plimsySignals != 0;
    if (s.lastAt && anyContact && !covered)
        out.push_back("last in touch " + relativeDay(*s.lastAt, asOf, calendar));
    return out;
}

std::string messageWords(std::string_view line) {
    const std::string original(line);
    // Whole characters, as byte ranges of the line.
    const auto bounds = unicode::graphemeBoundaries(line);
    const std::size_t count = bounds.size() - 1;
    auto character = [&](std::size_t k) { return line.substr(bounds[k], bounds[k + 1] - bounds[k]); };

    std::size_t i = 0;
    while (i < count && (isAsciiDigit(character(i)) || isSeparator(character(i)))) ++i;
    if (i == 0 || !isAsciiDigit(character(0))) return original;
    const std::size_t prefixBytes = bounds[i];

    // The index of the first character after the word, when the rest begins with it as
    // whole characters (" text" followed by a combining mark is not " text").
    auto wordEnd = [&](std::string_view word) -> std::optional<std::size_t> {
        std::size_t k = i;
        while (k < count && bounds[k] - prefixBytes < word.size()) ++k;
        if (bounds[k] - prefixBytes != word.size() || line.substr(prefixBytes, word.size()) != word)
            return std::nullopt;
        return k;
    };
    std::string_view from = " texts", to = " messages";
    auto end = wordEnd(from);
    if (!end) {
        from = " text";
        to = " message";
        end = wordEnd(from);
    }
    if (!end) return original;
    if (*end < count && character(*end) != ",") return original;
    return std::string(line.substr(0, prefixBytes)) + std::string(to) +
           std::string(line.substr(prefixBytes + from.size()));
}

}  // namespace Evidence

}  // namespace plimsy
