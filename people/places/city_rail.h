// The town rail: the value behind a chooser of towns from which the user gives people a city.
// Candidate towns in a fixed order with the number of people behind each, either split into
// the area's towns and towns elsewhere or kept in one group; filtered by typed text, cut to the
// room available, with picks and unpicks, and offers from the US town directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/labels/person_city.h"
#include "people/places/area_code_index.h"

namespace plimsy {

class TownSearch;

class CityRail {
public:
    enum class Group { area, elsewhere, all };

    struct Town {
        std::string name;        // cleaned
        std::int64_t count = 0;  // the people the rail ranks by
        std::int64_t total = 0;  // the number shown
        bool typed = false;      // came only from typed names or an unknown pick
        Group group = Group::all;
        bool searched = false;  // came from the town directory

        std::string id() const;     // the city key of the name
        std::string label() const;  // "Name (total)", or the name alone for a searched town
        bool dashed() const { return typed && total < 2; }
        bool operator==(const Town&) const = default;
    };

    // The towns to offer and those left out.
    struct Offer {
        std::vector<Town> towns;
        std::vector<Town> more;
        bool operator==(const Offer&) const = default;
    };
    struct Shown {
        std::vector<Town> towns;
        std::int64_t more = 0;
        bool operator==(const Shown&) const = default;
    };

    std::vector<Town> towns;
    std::optional<std::string> state;  // the state directory lookups prefer
    bool grouped = false;

    CityRail() = default;
    // One group (all): area towns, in-use cities and typed names, most people first.
    CityRail(const std::vector<std::string>& areaTowns, const std::vector<CityCount>& inUse,
             const std::vector<std::string>& typed, std::optional<std::string> state);
    // Area towns, then elsewhere; each by total, then count (the area's people), then walk order.
    CityRail(const std::vector<std::string>& areaTowns, const std::vector<CityCount>& areaCounts,
             const std::vector<CityCount>& inUse, const std::vector<std::string>& others,
             const std::vector<std::string>& typed, std::optional<std::string> state);

    // [area, elsewhere] for a grouped rail, [all] otherwise.
    std::vector<Group> groups() const;
    // Every town for text that cleans to nothing; else the towns whose key, or a word of it,
    // starts with the text's key; rail order.
    std::vector<Town> matches(std::string_view text) const;
    // One group's matches; without text cut to `capacity` towns, one place kept for the count
    // of the rest (all when capacity is 0 or less, or expanded).
    Shown shown(Group group, std::string_view text, std::int64_t capacity, bool expanded) const;
    // The first match's name, else the cleaned text; nothing for a blank text.
    std::optional<std::string> top(std::string_view text) const;
    // Counts one more person for the town the text names (appending it when new); its name.
    std::optional<std::string> pick(std::string_view text, bool known);
    // Counts one person less for the named town, never below 0.
    void unpick(std::string_view name);

    // The rail's matches, then directory towns it does not hold (or holds in another state
    // than its own); the first `limit` (none below 0) and the rest.
    Offer typed(std::string_view text, const TownSearch& search, std::int64_t limit) const;
    // The town the typed text stands for: a rail match, else the directory's best, else the
    // text as a typed town; nothing for a blank text.
    std::optional<Town> top(std::string_view text, const TownSearch& search) const;

    // Per city key, how many candidates placed in `area` already have that city; most first,
    // then by name, each under the first cleaned name met.
    static std::vector<CityCount> areaCounts(const std::vector<CityCandidate>& candidates,
                                             const AreaCodeIndex::Area& area, const AreaCodeIndex& index);

    bool operator==(const CityRail&) const = default;

private:
    Group looseGroup() const { return grouped ? Group::elsewhere : Group::all; }
};

// "area", "elsewhere", "all".
std::string_view rawValue(CityRail::Group group);
std::optional<CityRail::Group> cityRailGroupFromRaw(std::string_view raw);

}  // namespace plimsy
