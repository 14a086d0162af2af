// The "people-grid" case of the benchmark program: the People page's grid over the large
// sample's joined rows with its phone side, offscreen: a full scroll, the delegates made, the
// heap after a second scroll, a search keystroke and a ring click to the next frame, and the
// idle window's resident memory.
#pragma once

#include <filesystem>

#include "people/base/date.h"

namespace plimsy::bench {

// Runs in a child process of its own. 0 on success.
int peopleGrid(const std::filesystem::path& sample, Date now, const std::filesystem::path& data, int rounds,
               unsigned long long seed);

}  // namespace plimsy::bench
