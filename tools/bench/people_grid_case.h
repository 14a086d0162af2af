// The "people-grid" case of the benchmark program: the People page's grid in the application
// (its model and main window, paired with the large sample's phone side and with the large
// LinkedIn export imported), offscreen: a full scroll, the delegates made, the heap after a second
// scroll, a search keystroke, a ring click, a tick, a filter change and a sort change to the next
// frame, the longest stall of the window's thread in each, and the idle resident memory.
#pragma once

#include <filesystem>

#include "people/sync/sync_secrets.h"

namespace plimsy::bench {

struct PeopleGridWorld {
    std::filesystem::path source;          // the large sample source
    std::filesystem::path stateDir;        // paired with its phone side (writeSamplePairedState)
    SyncSecrets secrets;                   // that pairing's secrets
    std::filesystem::path linkedInExport;  // the large LinkedIn export, imported before measuring
};

// Runs in a child process of its own. 0 on success.
int peopleGrid(const PeopleGridWorld& world, int rounds);

}  // namespace plimsy::bench
