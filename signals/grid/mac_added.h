// When people's cards were added to Contacts: the added-within period of the grid's filter,
// counting the rows added within it, and the words of the "Added" column, filter and count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"

namespace plimsy {

struct MacPersonRow;

// The added-within period; its raw value is its length in days.
enum class MacAddedWithin { week = 7, month = 30, quarter = 90 };

namespace MacAddedWithinRules {
inline constexpr MacAddedWithin allCases[] = {MacAddedWithin::week, MacAddedWithin::month,
                                              MacAddedWithin::quarter};
// Exactly 7, 30 or 90.
std::optional<MacAddedWithin> fromRaw(std::int64_t days);
inline int rawValue(MacAddedWithin period) {
    return static_cast<int>(period);
}
// Now less the period's fixed length (days of 86,400 s, whatever the zone).
Date cutoff(MacAddedWithin period, Date now);
// A present date at or after the cut-off.
bool contains(MacAddedWithin period, const std::optional<Date>& date, Date now);
}  // namespace MacAddedWithinRules

namespace MacAdded {
// The earliest present date; the first of equal ones.
std::optional<Date> earliest(const std::vector<std::optional<Date>>& dates);
// Rows whose addedAt lies within the period.
std::int64_t count(const std::vector<MacPersonRow>& rows, MacAddedWithin within, Date now);
}  // namespace MacAdded

namespace MacAddedCopy {
inline constexpr const char* column = "Added";
inline constexpr const char* sortName = "Added, newest";
inline constexpr const char* anyTime = "Any time";
inline constexpr const char* footnote = "The date the card was added to Contacts.";
// "Last 30 days".
std::string choice(MacAddedWithin period);
// "last 30 days".
std::string pillWord(MacAddedWithin period);
// "1,234 in your phone · 5 added in the last 30 days".
std::string peopleCount(std::int64_t total, std::int64_t added, MacAddedWithin period,
                        const std::string& locale = {});
// "—" without a date; "Mar 4" in the year of now, else "Mar 4, 2023", in the zone given.
std::string cell(const std::optional<Date>& date, Date now, const std::string& zoneId);
}  // namespace MacAddedCopy

}  // namespace plimsy
