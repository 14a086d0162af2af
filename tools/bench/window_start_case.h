// The "window-start" case of the benchmark program: from launch to the first drawn frame of the
// main window (offscreen) on a sample, then the resident memory of the idle window after the
// first read.
#pragma once

#include <filesystem>

namespace plimsy::bench {

// Runs in a child process of its own, so that its time and memory are its own. 0 on success.
int windowStart(const std::filesystem::path& sample, int rounds);

}  // namespace plimsy::bench
