#include "signals/cards/mac_people_copy.h"

#include <cmath>

#include "people/base/number_format.h"

namespace plimsy::MacPeopleCopy {

namespace mac_people_copy_detail {

constexpr const char* kDot = " \u00b7 ";

// Midnight UTC of the calendar day of `at` in the zone.
Date dayOf(Date at, const std::string& zoneId) {
    const CivilDate civil = civilInZone(at, zoneId.empty() ? currentTimeZoneId() : zoneId).date;
    return Date::since1970(static_cast<double>(daysFromCivil(civil)) * 86400.0);
}

}  // namespace mac_people_copy_detail

using mac_people_copy_detail::kDot;

const char* keyringBody(MacKeyringAnswer answer) {
    return answer == MacKeyringAnswer::notAnswering || answer == MacKeyringAnswer::refused
               ? keyringNoAnswerBody
               : keyringLockedBody;
}

std::string filterType(Layer layer) {
    return "Type \u00b7 " + std::string(plimsy::name(layer));
}
std::string filterRing(Ring ring) {
    return "Ring \u00b7 " + std::string(filterName(ring));
}
std::string pull(std::optional<Pull> value) {
    return value ? std::string(plimsy::name(*value)) : std::string(none);
}
std::string pickerPlace(std::string_view firstName) {
    return "Place " + std::string(firstName) + " \u00b7 which Type?";
}
std::string dockPick(std::int64_t count) {
    return "Place " + formatWholeNumber(count) + " \u00b7 pick a Type";
}
std::string dockHowClose(std::int64_t count) {
    return formatWholeNumber(count) + " selected \u00b7 how close?";
}
std::string dockPlace(std::int64_t count) {
    return "Place " + formatWholeNumber(count);
}

std::string placed(std::string_view name, Layer layer, Ring ring, bool firstPlace,
                   std::optional<Pull> value) {
    std::string text =
        std::string(name) + kDot + std::string(plimsy::name(layer)) + kDot + std::string(filterName(ring));
    if (firstPlace && value) text += kDot + std::string(plimsy::name(*value));
    return text;
}

std::string pulled(std::string_view name, Layer layer, Pull value) {
    return std::string(name) + kDot + std::string(plimsy::name(layer)) + kDot +
           std::string(plimsy::name(value));
}

std::string moved(std::string_view name, Layer from, Layer to, Ring ring) {
    return std::string(name) + kDot + std::string(plimsy::name(from)) + " \u2192 " +
           std::string(plimsy::name(to)) + kDot + std::string(filterName(ring));
}

std::string removed(Layer layer, std::string_view name) {
    return "Removed " + std::string(plimsy::name(layer)) + " from " + std::string(name);
}

std::string placedMany(std::int64_t count, Layer layer, Ring ring) {
    return "Placed " + formatWholeNumber(count) + kDot + std::string(plimsy::name(layer)) + kDot +
           std::string(filterName(ring));
}

std::string kindSet(std::string_view name, std::optional<BusinessKind> kind) {
    return std::string(name) + kDot + "Business" + kDot +
           std::string(kind ? plimsy::name(*kind) : kindNotSet);
}

std::string cardKindLine(std::optional<BusinessKind> kind) {
    return "Business relationship type \u00b7 " + std::string(kind ? plimsy::name(*kind) : kindNotSet);
}

std::string why(std::int64_t msgs90d) {
    return formatWholeNumber(msgs90d) + " messages / 90 days \u00b7 from your Mac";
}

std::string count(std::int64_t total, std::int64_t shown, const std::string& locale) {
    return formatWholeNumber(total, locale) + " people" + kDot + formatWholeNumber(shown, locale) + " shown";
}

std::optional<Date> parseDay(std::string_view day) {
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') return std::nullopt;
    auto number = [&day](std::size_t from, std::size_t length) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = from; i < from + length; ++i) {
            if (day[i] < '0' || day[i] > '9') return std::nullopt;
            value = value * 10 + (day[i] - '0');
        }
        return value;
    };
    const auto year = number(0, 4);
    const auto month = number(5, 2);
    const auto dayOfMonth = number(8, 2);
    if (!year || !month || !dayOfMonth || *month < 1 || *month > 12 || *dayOfMonth < 1) return std::nullopt;
    const CivilDate civil{*year, *month, *dayOfMonth};
    const std::int64_t days = daysFromCivil(civil);
    if (civilFromDays(days) != civil) return std::nullopt;  // the 31st of a shorter month
    return Date::since1970(static_cast<double>(days) * 86400.0);
}

std::optional<std::string> lastWhen(const std::optional<std::string>& day, std::optional<Date> at, Date now,
                                    const std::string& zoneId) {
    using mac_people_copy_detail::dayOf;
    std::optional<Date> contact;
    if (at)
        contact = dayOf(*at, zoneId);
    else if (day)
        contact = parseDay(*day);
    if (!contact) return std::nullopt;
    const Date today = dayOf(now, zoneId);
    const double days = std::round((today.secondsSince1970 - contact->secondsSince1970) / 86400.0);
    if (days <= 0) return "Today";
    if (days == 1) return "Yesterday";
    if (days <= 6) return formatDate(*contact, "EEE", "en_US_POSIX", "UTC");
    if (days <= 104) return std::to_string(static_cast<std::int64_t>(days) / 7) + " wk";
    const std::string year = formatDate(*contact, "yyyy", "en_US_POSIX", "UTC");
    if (year == formatDate(today, "yyyy", "en_US_POSIX", "UTC"))
        return formatDate(*contact, "MMM", "en_US_POSIX", "UTC");
    return formatDate(*contact, "MMM yyyy", "en_US_POSIX", "UTC");
}

std::string last(const std::optional<std::string>& day, std::optional<Date> at, std::int64_t msgs90d,
                 Date now, const std::string& zoneId) {
    const auto when = lastWhen(day, at, now, zoneId);
    if (!when) return none;
    return *when + kDot + formatWholeNumber(msgs90d);
}

}  // namespace plimsy::MacPeopleCopy
