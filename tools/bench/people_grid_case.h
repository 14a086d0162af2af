// The "people-grid" case of the benchmark program: the People page's grid in the application
// (its model and main window, paired with the large sample's phone side and with the large
// LinkedIn export imported), offscreen: a full scroll, the delegates made, the heap after a second
// scroll, a search keystroke, a ring click, a tick, a filter change and a sort change to the next
// frame, the longest stall of the window's thread in each, and the idle resident memory.
#pragma once

#include "tools/bench/paired_application.h"

namespace plimsy::bench {

// Runs in the calling process (runPairedCase makes it a child). 0 on success.
int peopleGrid(const PairedWorld& world, int rounds);

}  // namespace plimsy::bench
