// A filter of people by their placements' Types, Rings and Pulls: what defines a smart crew,
// the store's default share filter and the picker's narrowing.
#pragma once

#include <set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/model/placement.h"

namespace plimsy {

struct PeopleFilter {
    std::set<Layer> layers;  // empty admits every Type
    std::set<Ring> rings;    // empty admits every Ring
    std::set<Pull> pulls;    // empty admits every Pull and no Pull

    // The filter that admits everyone.
    static const PeopleFilter all;

    bool isActive() const { return !layers.empty() || !rings.empty() || !pulls.empty(); }
    // A placement meets every set; a placement without a Pull fails a Pull filter.
    bool admits(const Placement& placement) const;
    // One placement meets every set; an empty list passes only an inactive filter.
    bool admits(const std::vector<Placement>& placements) const;

    bool operator==(const PeopleFilter&) const = default;
};

inline const PeopleFilter PeopleFilter::all{};

// {"layers", "rings", "pulls"}: arrays of raw values, always written, all required.
void to_json(nlohmann::json& json, const PeopleFilter& filter);
void from_json(const nlohmann::json& json, PeopleFilter& filter);

}  // namespace plimsy
