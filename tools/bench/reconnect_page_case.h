// The "reconnect-page" case of the benchmark program: the Reconnect page in the application (its
// model and main window, paired with the large sample's phone side and with the large LinkedIn
// export imported), offscreen: the page's first visit to its frame, a switch of its side (to
// Personal and back) and a change of the people shown (a ring set on the orbit model, as People
// or the phone sets one) to the next frame, the rebuild of the page with the new directory that
// change brings, and the longest stall of the window's thread in each.
#pragma once

#include "tools/bench/paired_application.h"

namespace plimsy::bench {

// Runs in the calling process (runPairedCase makes it a child). 0 on success, 1 when it fails
// or when the rebuild's median misses its aim (50 ms).
int reconnectPage(const PairedWorld& world, int rounds);

}  // namespace plimsy::bench
