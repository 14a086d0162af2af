// The "grid" case of the benchmark program: the people grid's filter, sort and option lists
// over the large sample's joined rows with its phone side.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "people/base/date.h"
#include "signals/cards/mac_person_row.h"

namespace plimsy::bench {

// The joined rows of the sample's cards and signals with the sample's phone side (seeded), as
// the people load makes them.
std::vector<MacPersonRow> joinedSampleRows(const std::filesystem::path& sample, Date now,
                                           const std::filesystem::path& data, unsigned long long seed);
// The first `count` rows, then copies under new ids and keys until there are `count`.
std::vector<MacPersonRow> rowsOf(const std::vector<MacPersonRow>& rows, std::size_t count);

// Prints one filter-and-sort pass per sort key, with and without a search plus a tag and a
// city filter, the option lists, and the pass per row from 1,000 to 10,000 rows. 0 on success.
int grid(const std::filesystem::path& sample, Date now, const std::filesystem::path& data, int rounds,
         unsigned long long seed);

}  // namespace plimsy::bench
