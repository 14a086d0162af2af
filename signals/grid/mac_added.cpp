/*
 * Turns a period of 7, 30 or 90 days into a cut-off instant, tests optional dates against it, and
 * words the choice, the count and the table cell. Counting rows uses the same test as a single
 * date, so both agree on the edge. The caller passes now in throughout, so one value can serve a
 * whole pass and no clock is read here.
 */
#include "signals/grid/mac_added.h"

#include <algorithm>

#include "people/base/number_format.h"
#include "signals/cards/mac_person_row.h"

namespace plimsy {

namespace MacAddedWithinRules {

std::optional<MacAddedWithin> fromRaw(std::int64_t days) {
    for (MacAddedWithin period : allCases) {
        if (rawValue(period) == days) return period;
    }
    return std::nullopt;
}

Date cutoff(MacAddedWithin period, Date now) {
    // For week this is 7 * 86400 = 604800 seconds before now.
    return now.adding(-static_cast<double>(rawValue(period)) * 86400.0);
}

bool contains(MacAddedWithin period, const std::optional<Date>& date, Date now) {
    // An absent date fails before it is dereferenced. There is no upper bound, so a date later
    // than now passes.
    return date && *date >= cutoff(period, now);
}

}  // namespace MacAddedWithinRules

namespace MacAdded {

std::optional<Date> earliest(const std::vector<std::optional<Date>>& dates) {
    std::optional<Date> first;
    for (const auto& date : dates) {
        if (date && (!first || *date < *first)) first = date;
    }
    return first;
}

std::int64_t count(const std::vector<MacPersonRow>& rows, MacAddedWithin within, Date now) {
    return std::ranges::count_if(rows, [&](const MacPersonRow& row) {
        return MacAddedWithinRules::contains(within, row.addedAt, now);
    });
}

}  // namespace MacAdded

namespace MacAddedCopy {

std::string choice(MacAddedWithin period) {
    return "Last " + std::to_string(MacAddedWithinRules::rawValue(period)) + " days";
}

std::string pillWord(MacAddedWithin period) {
    return "last " + std::to_string(MacAddedWithinRules::rawValue(period)) + " days";
}

std::string peopleCount(std::int64_t total, std::int64_t added, MacAddedWithin period,
                        const std::string& locale) {
    return formatWholeNumber(total, locale) + " in your phone \u00b7 " + formatWholeNumber(added, locale) +
           " added in the last " + std::to_string(MacAddedWithinRules::rawValue(period)) + " days";
}

std::string cell(const std::optional<Date>& date, Date now, const std::string& zoneId) {
    if (!date) return "\u2014";
    // Both years are read in zoneId, since one instant can fall in different years in two zones.
    bool sameYear = civilInZone(*date, zoneId).date.year == civilInZone(now, zoneId).date.year;
    return formatDate(*date, sameYear ? "MMM d" : "MMM d, yyyy", "en_US_POSIX", zoneId);
}

}  // namespace MacAddedCopy

}  // namespace plimsy
