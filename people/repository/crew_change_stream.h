// One reader's stream of crew changes: the store adds every change to each open stream, and the
// reader takes them in the order they came. Safe to use from any thread.
#pragma once

#include <deque>
#include <mutex>
#include <optional>

#include "people/repository/crew.h"

namespace plimsy {

class CrewChangeStream {
public:
    // Adds a change after those not yet taken; nothing is dropped.
    void send(const CrewChange& change);
    // The oldest change not yet taken, or nothing when the reader has taken them all.
    std::optional<CrewChange> next();

private:
    std::mutex mutex_;
    std::deque<CrewChange> pending_;  // guarded by mutex_
};

}  // namespace plimsy
