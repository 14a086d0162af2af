// The words of the people grid and its toolbar: sort names and the sort button, header
// arrows, filter pills and sheets, tick boxes, the dock's label buttons and the result lines
// of bulk tag and city edits. Counts in sentences use the locale's grouping (an empty locale:
// the user's); counts inside compact labels are plain digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "signals/grid/mac_grid_filter.h"
#include "signals/grid/mac_grid_sort.h"

namespace plimsy::MacGridCopy {

inline constexpr std::string_view ringsHeader = "Rings";
inline constexpr std::string_view selectAll = "Select all shown";
inline constexpr std::string_view checked = "checked";
inline constexpr std::string_view unchecked = "unchecked";
inline constexpr std::string_view dockTag = "Tag \u25be";
inline constexpr std::string_view dockCity = "City \u25be";
inline constexpr std::string_view nonePlaced = "None of the checked people are placed yet. Place them first.";
inline constexpr std::string_view noneOnIPhone =
    "None of the checked people are in your iPhone's contacts, so Plimsy can't keep tags for them.";
inline constexpr std::string_view clear = "Clear";
inline constexpr std::string_view all = "All";
inline constexpr std::string_view apply = "Apply";
inline constexpr std::string_view sheetSearch = "Search";
inline constexpr std::string_view quietOne = "One choice: each takes in the longer ones";

// The tick box's symbol: "checkmark.square.fill" or "square".
std::string_view checkSymbol(bool on);
std::string_view sortName(MacGridSort::Key key);
// "Sort · Last messaged · reversed ▾".
std::string sortButton(const MacGridSort& sort);
// The title, then " ▴" (true) or " ▾" (false) when a direction is given.
std::string header(std::string_view title, std::optional<bool> direction);
// The same header as a screen reader says it: "Rings, sorted", "Rings, sorted, reversed", or the
// title alone when it is not the sorted column.
std::string spokenHeader(std::string_view title, std::optional<bool> reversed);

// "1 person", else the count in the locale's format and " people".
std::string people(std::int64_t count, const std::string& locale = {});
std::string bulkTagTitle(std::int64_t count, const std::string& locale = {});
std::string bulkCityTitle(std::int64_t count, const std::string& locale = {});
std::string taggedMany(std::int64_t count, std::string_view tag, const std::string& locale = {});
std::string untaggedMany(std::int64_t count, std::string_view tag, const std::string& locale = {});
// The people, " · city → " and the city's first non-empty piece before a comma, as written.
std::string cityMany(std::int64_t count, std::string_view city, const std::string& locale = {});
std::string cityClearedMany(std::int64_t count, const std::string& locale = {});
std::string skippedNotOnIPhone(std::int64_t count, const std::string& locale = {});
std::string skipped(std::int64_t count, const std::string& locale = {});
// The first non-empty piece of the city between commas, untrimmed; the whole city without one.
std::string shortCity(std::string_view city);

std::string_view sheetTitle(MacFilterField field);
// The words of the field's condition in the filter: Types in the grid's order, Rings innermost
// first, names as a file browser orders them, one word for a period or a presence.
std::vector<std::string> pillWords(MacFilterField field, const MacGridFilter& filter,
                                   const std::string& locale = {});
// "Type · any", "City · Austin", "Type · Family +2".
std::string pill(MacFilterField field, const std::vector<std::string>& words);
std::string pill(MacFilterField field, const MacGridFilter& filter, const std::string& locale = {});

}  // namespace plimsy::MacGridCopy
