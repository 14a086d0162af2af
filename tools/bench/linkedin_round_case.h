// The "linkedin-round" case of the benchmark program: the LinkedIn page in the application (its
// model and main window, paired with the large sample's phone side and with the large LinkedIn
// export imported), with 2,000 cards waiting in the match-and-update round: how long a key answer
// takes until the round shows the next card, the longest single step the window's thread takes
// meanwhile, and the longest stall of the window's thread in opening the round and in answering.
#pragma once

#include "tools/bench/paired_application.h"

namespace plimsy::bench {

// Runs in the calling process (runPairedCase makes it a child). 0 on success.
int linkedInRound(const PairedWorld& world, int rounds);

}  // namespace plimsy::bench
