// The "page-switch" case of the benchmark program: for every page of the main window (offscreen,
// on a sample), the time from a new selection to the first frame drawn after it, on the first
// visit and on a later one.
#pragma once

#include <filesystem>
#include <optional>

#include "people/sync/sync_secrets.h"

namespace plimsy::bench {

// A paired computer: the state folder holding the phone side's mirror and the sync secrets it is
// sealed under (kept in memory in place of the keyring), and the LinkedIn export imported before
// measuring, as a paired user has (none: no import).
struct PageSwitchPhone {
    std::filesystem::path stateDir;
    SyncSecrets secrets;
    std::filesystem::path linkedInExport;
};

// Runs in a child process of its own. 0 on success. With `phone` the window runs paired and
// waits for the Reconnect page model's page first, so Home's Reconnect card lists today's
// people; with PLIMSY_SHOTS_DIR set, Home is also written there at text sizes 1 and 1.5.
int pageSwitch(const std::filesystem::path& sample, int rounds,
               const std::optional<PageSwitchPhone>& phone = std::nullopt);

}  // namespace plimsy::bench
