// The Composer and crew cases of the benchmark program: building the Composer index, and
// clustering group chats into crew suggestions.
#pragma once

#include <cstdint>
#include <filesystem>

#include "people/base/date.h"

namespace plimsy::bench {

// Reads the group chats and address-book names of the sample at `root` (untimed), makes 5,000
// people rows (their numbers drawn from the chats' members, so that the chats find them) and
// 500 crews, then times building the Composer index over `rounds` rounds (aim: under 100 ms).
int composeIndex(const std::filesystem::path& root, Date now, const std::filesystem::path& work, int rounds,
                 std::uint64_t seed);

// Builds the crew clusters of synthetic group chats (friend circles that overlap) at 1,000,
// 2,000, 5,000 and 10,000 chats, best of `rounds` each (aim: ten times the chats within twelve
// times the time).
int crewClusters(int rounds, std::uint64_t seed);

}  // namespace plimsy::bench
