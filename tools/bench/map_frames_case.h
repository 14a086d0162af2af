// The "map-frames" case of the benchmark program: the Orbit page's map offscreen over a large
// sample in which nearly every card has a photo: the canvas's frame at the whole map and at
// 2.5 times, a 200-step drag, the face decoding's stalls of the window's thread, and the idle
// window's resident memory.
#pragma once

#include <filesystem>

namespace plimsy::bench {

// Generates the sample into `data` once. 0 on success.
int mapFrames(const std::filesystem::path& data, unsigned long long seed, int rounds);

}  // namespace plimsy::bench
