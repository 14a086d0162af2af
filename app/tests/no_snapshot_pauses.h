// A snapshot's waits for a busy database's writer, taken at once while this lives: the reads of
// a test that holds a source busy stay quick.
#pragma once

#include <chrono>

#include "signals/reading/read_only_database.h"

namespace plimsy::testing {

struct NoSnapshotPauses {
    NoSnapshotPauses() {
        ReadOnlyDatabase::setPauseOnEveryThread([](std::chrono::milliseconds) {});
    }
    ~NoSnapshotPauses() { ReadOnlyDatabase::setPauseOnEveryThread(nullptr); }
};

}  // namespace plimsy::testing
