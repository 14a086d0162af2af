// Town areas: a typed town parsed into name and state, a metro's heading as an area, and the
// grouping of the user's towns into their own area, the rest of the home state, metro areas
// and everything else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/labels/person_city.h"
#include "people/places/area_code_index.h"

namespace plimsy {

struct AreaCodeTowns;
class TownSearch;

namespace TownAreas {

// Metro groups need at least this many of the user's towns; the first groups shown open.
inline constexpr std::size_t minMetroTowns = 2;
inline constexpr std::size_t openGroups = 2;

struct ParsedTown {
    std::string name;  // empty when the text holds no usable town
    std::optional<std::string> state{};
    bool operator==(const ParsedTown&) const = default;
};

struct Town {
    std::string name;              // with ", " and the state where the name is in several states
    std::vector<std::string> ids;  // the city texts merged here, most people first
    std::int64_t people = 0;
    std::optional<std::string> state{};
    const std::string& id() const { return ids.front(); }
    bool operator==(const Town&) const = default;
};

struct Group {
    enum class Kind { own, restOfState, metro, elsewhere };
    std::string id;  // "own", "state", "metro:" + a metro id, or "elsewhere"
    std::string name;
    Kind kind = Kind::elsewhere;
    std::vector<Town> towns;
    std::int64_t people() const;
    bool operator==(const Group&) const = default;
};

std::string_view rawValue(Group::Kind kind);

// "Springfield, IL" and "Springfield IL" give (Springfield, IL); the state word must be two
// upper-case characters that USStates knows. Never fails.
ParsedTown parse(std::string_view text);
// The metro's name when it already says "area" (any case), else the name and " area".
std::string areaName(const AreaCodeIndex::Metro& metro);

// The user's towns with their head counts, grouped in display order; groups without towns
// are left out. Never fails.
std::vector<Group> groups(const std::vector<CityCount>& towns, const std::optional<std::string>& myCity,
                          const AreaCodeIndex& index, const AreaCodeTowns& codeTowns,
                          const TownSearch& search);

}  // namespace TownAreas

}  // namespace plimsy
