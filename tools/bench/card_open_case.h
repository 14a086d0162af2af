// The "card-open" case of the benchmark program: the People page in the application (its model
// and main window, paired with the large sample's phone side and with the large LinkedIn export
// imported), offscreen: a click on the person with the most group chats and tags, to the first
// frame that shows their card, and the longest stall of the window's thread meanwhile.
#pragma once

#include "tools/bench/paired_application.h"

namespace plimsy::bench {

// Runs in the calling process (runPairedCase makes it a child). 0 on success.
int cardOpen(const PairedWorld& world, int rounds);
// The first click on the same person on the page's first frame with its people, before the page
// has made the card ahead; in a child of its own, as the page is new.
int cardOpenBeforeAhead(const PairedWorld& world, int rounds);

}  // namespace plimsy::bench
