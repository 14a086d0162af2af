// The "area" case of the benchmark program: the shipped area tables on the large sample's
// numbers (loads, number text to area, city names to area, two-letter town searches).
#pragma once

#include <cstdint>

namespace plimsy::bench {

// Times the first loads of the tables, then over `rounds` rounds: every number of the large
// sample's people as written on their cards to its area, every town name of the area-code towns
// to its area, and two-letter searches of the town directory. Prints the figures against their
// aims; 0 when every aim is met.
int areaTables(int rounds, std::uint64_t seed);

}  // namespace plimsy::bench
