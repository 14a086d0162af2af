// The "linkedin-table" case of the benchmark program: the LinkedIn table page in the application
// (its model and main window, paired with the large sample's phone side and with the large
// LinkedIn export of 30,000 connections imported), offscreen with the software renderer: the
// page's first visit, made at the visit (as the import ends, before the window makes the page
// ahead) and in a window of its own once made ahead, how long a search keystroke takes until the new rows are
// drawn, how long each frame of a scroll down the table takes, and the longest stall of the window's thread
// in each.
#pragma once

#include "tools/bench/paired_application.h"

namespace plimsy::bench {

// Each runs in the calling process (runPairedCases makes each a child). 0 on success.
// The first visit as the import ends, the page not yet made ahead.
int linkedInTableBeforeAhead(const PairedWorld& world, int rounds);
// The first visit to the page made ahead, then the keystrokes and the scrolls.
int linkedInTable(const PairedWorld& world, int rounds);

}  // namespace plimsy::bench
