/*
 * Reads a build's facts out of a typed dictionary and turns them into two short display lines.
 * current() packs the build's own values into such a dictionary and passes it to the public
 * constructor, so both routes obey the same rules. The constructor replaces a text member only
 * when its entry is usable, which leaves the default standing otherwise. The build time goes
 * through a strict fixed-position parser, and the two line functions only format what is stored.
 */
#include "people/model/build_stamp.h"
#include "people/model/dot_separator.h"

#include <cctype>

#include "people/base/unicode.h"
#include "people/build_stamp_values.h"
#include "people/model/program_built_at.h"

namespace plimsy {

namespace {

// Gives a pointer into the dictionary, or null when the key is missing or holds another type. The
// pointer is good only while the dictionary lives.
const std::string* textValue(const BuildStamp::InfoDictionary& dictionary, std::string_view key) {
    auto found = dictionary.find(key);
    if (found == dictionary.end()) return nullptr;
    return std::get_if<std::string>(&found->second);
}

// White space at both ends, line breaks excepted.
std::string trimSpaces(std::string_view text) {
    auto scalars = unicode::toScalars(text);
    auto isSpace = [](char32_t c) { return unicode::isWhiteSpace(c) && !unicode::isNewline(c); };
    std::size_t start = 0, end = scalars.size();
    while (start < end && isSpace(scalars[start])) ++start;
    while (end > start && isSpace(scalars[end - 1])) --end;
    return unicode::fromScalars(std::u32string_view(scalars).substr(start, end - start));
}

// Each character must be a digit, so a sign or space inside a field gives nothing instead of a
// partial number.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "yyyy-MM-dd'T'HH:mm:ss" and a zone offset: "-0600", "-06:00" or "Z" (the build writes UTC).
std::optional<Date> parseBuiltAt(std::string_view text) {
    // Nineteen characters of date and time plus at least one of zone. The length is tested first
    // because the fixed indexes after it rely on it.
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    auto hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    CivilDate civil{*year, *month, *day};
    std::int64_t days = daysFromCivil(civil);
    // The day has no upper bound above; this round trip supplies it. A day the month lacks, such
    // as 2023-02-30, comes back as a different date and is refused.
    if (civilFromDays(days) != civil) return std::nullopt;

    std::string_view zone = text.substr(19);
    int offsetSeconds = 0;
    if (zone != "Z") {
        if (zone.size() != 5 && zone.size() != 6) return std::nullopt;
        if (zone[0] != '+' && zone[0] != '-') return std::nullopt;
        auto zoneHours = digits(zone, 1, 2);
        // The minutes start at 3 in "-0600" and at 4 in "-06:00", past the colon.
        std::size_t minutesAt = zone.size() == 6 ? 4 : 3;
        if (zone.size() == 6 && zone[3] != ':') return std::nullopt;
        auto zoneMinutes = digits(zone, minutesAt, 2);
        if (!zoneHours || !zoneMinutes || *zoneHours > 23 || *zoneMinutes > 59) return std::nullopt;
        offsetSeconds = (*zoneHours * 3600 + *zoneMinutes * 60) * (zone[0] == '-' ? -1 : 1);
    }
    double seconds = static_cast<double>(days) * 86400.0 + *hour * 3600.0 + *minute * 60.0 + *second;
    // The offset is local time minus UTC, so it is subtracted: 08:00 at "-0600" has an offset of
    // -21600 seconds and becomes 14:00 UTC.
    return Date::since1970(seconds - offsetSeconds);
}

}  // namespace

BuildStamp::BuildStamp(const std::optional<InfoDictionary>& infoDictionary) {
    if (!infoDictionary) return;
    const auto& info = *infoDictionary;
    if (const auto* value = textValue(info, shaKey)) {
        auto trimmed = trimSpaces(*value);
        // A SHA of nothing but spaces keeps "unknown".
        if (!trimmed.empty()) sha = trimmed;
    }
    if (const auto* value = textValue(info, builtAtKey)) builtAt = parseBuiltAt(*value);
    if (const auto* value = textValue(info, versionKey); value && !value->empty()) version = *value;
    if (const auto* value = textValue(info, buildNumberKey); value && !value->empty()) buildNumber = *value;
}

BuildStamp BuildStamp::current() {
    InfoDictionary info;
    info.emplace(std::string(shaKey), std::string(PLIMSY_GIT_SHA));
    info.emplace(std::string(builtAtKey), programBuiltAt());
    // Empty outside a git checkout: the stamp then keeps "?".
    info.emplace(std::string(versionKey), std::string(PLIMSY_VERSION));
    info.emplace(std::string(buildNumberKey), std::string(PLIMSY_BUILD_NUMBER));
    return BuildStamp(info);
}

std::string BuildStamp::footLine() const {
    return "Plimsy " + version + " (" + buildNumber + ")" + std::string(kDot) + sha;
}

std::string BuildStamp::line() const {
    std::string out = "Build " + sha;
    if (builtAt)
        out += std::string(kDot) + formatDate(*builtAt, "MMM d HH:mm", "en_US_POSIX", kDisplayTimeZone);
    return out;
}

}  // namespace plimsy
