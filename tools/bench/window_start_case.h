// The "window-start" case of the benchmark program: from launch to the first drawn frame of the
// main window (offscreen) on a sample, then the resident memory of the idle window after the
// first read; and the same beside a busy program on every core.
#pragma once

#include <filesystem>

namespace plimsy::bench {

// Runs in a child process of its own, so that its time and memory are its own. 0 on success.
int windowStart(const std::filesystem::path& sample, int rounds);

// The same launches while a busy loop runs in a process of its own on each core this program may
// run on (as a build or a video call would), so that the first read's time says how it fares
// against the user's other programs, not only against its own window.
int windowStartBesideBusyLoops(const std::filesystem::path& sample, int rounds);

}  // namespace plimsy::bench
