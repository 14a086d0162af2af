// A filter of people by their placements' Types, Rings and Pulls.
#pragma once

#include <set>

#include "people/model/placement.h"

namespace plimsy {

struct PeopleFilter {
    std::set<Layer> layers;
    std::set<Ring> rings;
    std::set<Pull> pulls;

    bool operator==(const PeopleFilter&) const = default;
};

}  // namespace plimsy
