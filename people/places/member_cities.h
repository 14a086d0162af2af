// The lists of city names offered when the user picks a person's city: the flat list of the
// user's cities, and the short lists of other towns beside the person's area ("yours", the
// user's other cities in use, and "biggest", the largest towns elsewhere).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "people/labels/person_city.h"
#include "people/places/area_code_index.h"

namespace plimsy {

class TownSearch;

namespace MemberCities {

// `first`, the user's city, the in-use cities and `then`, cleaned, each key once.
std::vector<std::string> list(const std::vector<std::string>& first, const std::optional<std::string>& myCity,
                              const std::vector<CityCount>& inUse, const std::vector<std::string>& then);

}  // namespace MemberCities

namespace OtherTowns {

inline constexpr std::int64_t yoursLimit = 9;
inline constexpr std::int64_t biggestLimit = 9;

struct Lists {
    std::vector<CityCount> yours;
    std::vector<std::string> biggest;
    bool operator==(const Lists&) const = default;
};

// "yours": in-use cities outside the area towns and the `outside` area, most people first;
// "biggest": the directory's largest towns outside `state` and every town already listed.
Lists lists(const std::vector<CityCount>& inUse, const AreaCodeIndex::Area* outside,
            const std::vector<std::string>& areaTowns, const std::optional<std::string>& state,
            const AreaCodeIndex& index, const TownSearch& search,
            std::int64_t yoursLimit = OtherTowns::yoursLimit,
            std::int64_t biggestLimit = OtherTowns::biggestLimit);

}  // namespace OtherTowns

}  // namespace plimsy
