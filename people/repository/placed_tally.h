// How many people are placed: in all, and since a given time.
#pragma once

#include <cstdint>

namespace plimsy {

struct PlacedTally {
    std::int64_t total = 0;
    std::int64_t since = 0;

    bool operator==(const PlacedTally&) const = default;
};

}  // namespace plimsy
