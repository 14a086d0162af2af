// The "people-load" case of the benchmark program: the people join, the people load and the
// list before pairing over the large sample with its phone side.
#pragma once

#include <filesystem>

#include "people/base/date.h"

namespace plimsy::bench {

// Prints the join's time over all cards and per card from 1,000 to 10,000 cards (the large
// sample's cards, then copies of them under new handles), the load with signals and a
// progress callback against the full read plus the card read of the same round, and the list
// before pairing. 0 on success.
int peopleLoad(const std::filesystem::path& sample, Date now, const std::filesystem::path& data, int rounds,
               unsigned long long seed);

}  // namespace plimsy::bench
