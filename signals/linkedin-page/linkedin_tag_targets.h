// Who a tag from the selection bar reaches: the phone people who take it, the rows kept on the
// LinkedIn side that take it on their LinkedIn record, and how many rows are skipped, by reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plimsy {

struct LinkedInTagTargets {
    std::vector<std::string> people;  // phone people's ids
    std::int64_t linkedInOnly = 0;
    std::int64_t notConfirmed = 0;
    std::int64_t notPlaced = 0;
    std::int64_t notOnIPhone = 0;
    std::vector<std::string> linkedIn;  // profile addresses tagged in the LinkedIn database

    std::int64_t tagged() const { return static_cast<std::int64_t>(people.size() + linkedIn.size()); }
    std::int64_t skipped() const { return linkedInOnly + notConfirmed + notPlaced + notOnIPhone; }

    bool operator==(const LinkedInTagTargets&) const = default;
};

}  // namespace plimsy
