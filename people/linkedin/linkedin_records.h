// The LinkedIn connection as the Mac's book counts read it: the stored record with the keys of
// the phone contacts it is matched to, and the connection counts of the LinkedIn page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "people/linkedin/linkedin_row.h"

namespace plimsy {

// A connection as the LinkedIn database keeps it.
struct LinkedInRecord {
    LinkedInRow row;
    std::vector<std::string> matchKeys;  // salted handle keys of the matched phone contacts

    bool operator==(const LinkedInRecord&) const = default;
};

// The connection counts of the LinkedIn page.
struct LinkedInCounts {
    std::int64_t connections = 0;
    std::int64_t inPhone = 0;
    std::int64_t withHistory = 0;

    bool operator==(const LinkedInCounts&) const = default;
};

}  // namespace plimsy
