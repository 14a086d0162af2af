// The "trips-rules" case of the benchmark program: round rules and the trip book over a large
// generated book.
#pragma once

#include <cstdint>

namespace plimsy::bench {

// Generates 5,000 people with placements, towns, area codes and tags; times a tag round run with
// four rules (aim: under 5 ms), building a trip book (aim: under 10 ms) and counting a metro
// trip area (aim: under 50 µs), over `rounds` rounds; prints the times. 0 on success.
int tripsRules(int rounds, std::uint64_t seed);

}  // namespace plimsy::bench
