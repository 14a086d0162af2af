// How many people carry each tag: the Setup page's tag list, most carried first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "signals/cards/mac_person_row.h"

namespace plimsy {

struct MacTagCount {
    std::string tag;
    std::int64_t people = 0;
    bool operator==(const MacTagCount&) const = default;
};

namespace MacNav {

// Each row counts once per distinct non-empty tag (exact text). Larger counts first; equal
// counts in the user's locale's order, ignoring case.
std::vector<MacTagCount> tagCounts(const std::vector<MacPersonRow>& rows);

}  // namespace MacNav

}  // namespace plimsy
