// The words around labels: the grid's optional columns and columns menu, the company, city,
// tag and quiet-since filters and their options, label cells and editors, and the crews list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "signals/grid/mac_grid_columns.h"
#include "signals/grid/mac_grid_filter.h"

namespace plimsy::MacTagsCopy {

inline constexpr std::string_view colTags = "Tags";
inline constexpr std::string_view colCrews = "Crews";
inline constexpr std::string_view colCity = "City";
inline constexpr std::string_view colLast = "Last";
inline constexpr std::string_view columns = "Columns \u25be";
inline constexpr std::string_view showAllColumns = "Show all columns";
inline constexpr std::string_view companyAny = "Company \u00b7 any";
inline constexpr std::string_view cityAny = "City \u00b7 any";
inline constexpr std::string_view tagAny = "Tag \u00b7 any";
inline constexpr std::string_view quietAny = "Quiet since \u00b7 any";
inline constexpr std::string_view moreInSearch = "More: type in the search";
inline constexpr std::string_view noneYet = "None from your iPhone yet";
inline constexpr std::string_view plimsyCrews = "Plimsy crews";
inline constexpr std::string_view whoIsIn = "Who's in it";
inline constexpr std::string_view crewsEmpty =
    "No crews from your iPhone yet. Make one on your iPhone; it shows here after the next sync.";
inline constexpr std::string_view crewsReadOnly =
    "Crews come from your iPhone. Put someone in or take them out from their card in Orbit.";
inline constexpr std::string_view crewsNeedUpdate =
    "Update Plimsy on your iPhone to see your crews and tags here.";

std::string_view column(MacGridColumn column);
// "2 weeks", "1 month", "3 months", "6 months", "1 year".
std::string_view quiet(MacQuietSince span);
std::string filterQuiet(MacQuietSince span);
std::string filterCompany(std::string_view company);
std::string filterTag(std::string_view tag);
// "Austin · 1,204".
std::string option(std::string_view name, std::int64_t people, const std::string& locale = {});
// The names joined with " · "; "—" for none.
std::string list(const std::vector<std::string>& names);
std::string cardCity(std::string_view city);
// "+3 not named on this Mac"; no singular.
std::string notOnThisMac(std::int64_t count, const std::string& locale = {});

}  // namespace plimsy::MacTagsCopy
