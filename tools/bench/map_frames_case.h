// The "map-frames" case of the benchmark program: the Orbit page's map in the application (its
// model and main window, paired with the phone side of the large sample in which every card
// person has a photo, and with the large LinkedIn export imported), offscreen: the page's first
// frame, the canvas's frame at the whole map and at 2.5 times, a 200-step drag, the face
// decoding's stalls of the window's thread, the longest stall in each; then the resident memory
// of the application binary itself, idle on the Orbit page of the same world.
#pragma once

#include "tools/bench/paired_application.h"

namespace plimsy {
struct SampleSourceOptions;
}

namespace plimsy::bench {

// The sample's options for the case: every card person with a photo.
void everyCardWithPhoto(SampleSourceOptions& options);

// Runs in the calling process (runPairedCase makes it a child). 0 on success.
int mapFrames(const PairedWorld& world, int rounds);

}  // namespace plimsy::bench
