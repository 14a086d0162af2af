/*
 * A queue under a mutex: changes join at the back and leave at the front, and next() returns
 * nothing on an empty queue instead of waiting for a change.
 */
#include "people/repository/crew_change_stream.h"

namespace plimsy {

void CrewChangeStream::send(const CrewChange& change) {
    std::lock_guard lock(mutex_);
    pending_.push_back(change);
}

std::optional<CrewChange> CrewChangeStream::next() {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return std::nullopt;
    auto change = pending_.front();
    pending_.pop_front();
    return change;
}

}  // namespace plimsy
