// The "page-switch" case of the benchmark program: for every page of the main window (offscreen,
// on a sample), the time from a new selection to the first frame drawn after it, on the first
// visit and on a later one.
#pragma once

#include <filesystem>

namespace plimsy::bench {

// Runs in a child process of its own. 0 on success.
int pageSwitch(const std::filesystem::path& sample, int rounds);

}  // namespace plimsy::bench
