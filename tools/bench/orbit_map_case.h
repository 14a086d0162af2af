// The "orbit-map" case of the benchmark program: the orbit map's layout and hit tests over the
// large sample's joined rows with its phone side.
#pragma once

#include <filesystem>

#include "people/base/date.h"

namespace plimsy::bench {

// Prints the layout of every row in a 1,200 × 800 area (aim under 16 ms), one hit test, cell
// and drop at points spread over the map (aim under 0.1 ms each), the layout cache's hit, and
// the layout per person from 1,000 to 10,000 people (aim within 1.5 times). 0 on success.
int orbitMap(const std::filesystem::path& sample, Date now, const std::filesystem::path& data, int rounds,
             unsigned long long seed);

}  // namespace plimsy::bench
