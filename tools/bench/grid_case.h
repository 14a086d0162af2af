// The "grid" case of the benchmark program: the people grid's filter, sort and option lists
// over the large sample's joined rows with its phone side.
#pragma once

#include <filesystem>

#include "people/base/date.h"

namespace plimsy::bench {

// Prints one filter-and-sort pass per sort key, with and without a search plus a tag and a
// city filter, the option lists, and the pass per row from 1,000 to 10,000 rows. 0 on success.
int grid(const std::filesystem::path& sample, Date now, const std::filesystem::path& data, int rounds,
         unsigned long long seed);

}  // namespace plimsy::bench
