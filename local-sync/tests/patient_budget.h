// The sync client's time limits for a test whose session must finish on a busy machine: the
// connection, each frame and the whole call get the shared wait deadline; discovery keeps the
// budget's own time, since a browse runs until it ends.
#pragma once

#include "local-sync/sync_client.h"
#include "tools/testsupport/test_wait.h"

namespace plimsy::testing {

inline SyncClient::Budget patientBudget(const SyncClient::Budget& base = SyncClient::Budget::app) {
    const SyncDuration deadline = std::chrono::duration_cast<SyncDuration>(waitDeadline());
    return SyncClient::Budget{base.find, deadline, deadline, deadline};
}

}  // namespace plimsy::testing
