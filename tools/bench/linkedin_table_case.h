// The "linkedin-table" case of the benchmark program: the LinkedIn table page in the application
// (its model and main window, paired with the large sample's phone side and with the large
// LinkedIn export of 30,000 connections imported), offscreen with the software renderer: the
// page's first visit, how long a search keystroke takes until the new rows are drawn, how long
// each frame of a scroll down the table takes, and the longest stall of the window's thread in
// each.
#pragma once

#include "tools/bench/paired_application.h"

namespace plimsy::bench {

// Runs in the calling process (runPairedCase makes it a child). 0 on success.
int linkedInTable(const PairedWorld& world, int rounds);

}  // namespace plimsy::bench
