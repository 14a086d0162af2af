// How many people are placed: in all, and since a given time.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace plimsy {

struct PlacedTally {
    std::int64_t total = 0;
    std::int64_t since = 0;

    bool operator==(const PlacedTally&) const = default;
};

// Keys "total" and "since", both required integers.
void to_json(nlohmann::json& json, const PlacedTally& tally);
void from_json(const nlohmann::json& json, PlacedTally& tally);

}  // namespace plimsy
