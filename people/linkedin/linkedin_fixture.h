// Invented LinkedIn rows for development: the same count and time always give the same rows,
// cycling through the states a real list shows.
#pragma once

#include <cstdint>
#include <vector>

#include "people/base/date.h"
#include "people/linkedin/linkedin_row.h"

namespace plimsy::LinkedInFixture {

// `count` rows (zero or more), row i at position i.
std::vector<LinkedInRow> rows(std::int64_t count, Date now);

}  // namespace plimsy::LinkedInFixture
