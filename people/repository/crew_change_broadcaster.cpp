/*
 * Passes crew changes on to the streams their readers still hold. The map has weak pointers, so
 * the pointer returned by stream() decides how long a stream lives; entries of dropped streams are
 * cleared on the next call of any public method.
 */
#include "people/repository/crew_change_broadcaster.h"

#include <vector>

namespace plimsy {

void CrewChangeBroadcaster::dropEnded() {
    for (auto it = streams_.begin(); it != streams_.end();) {
        // erase() returns the entry after the removed one; stepping on from an erased iterator
        // would be undefined.
        it = it->second.expired() ? streams_.erase(it) : std::next(it);
    }
}

std::shared_ptr<CrewChangeStream> CrewChangeBroadcaster::stream() {
    auto stream = std::make_shared<CrewChangeStream>();
    std::lock_guard lock(mutex_);
    dropEnded();
    streams_.emplace(nextID_++, stream);
    return stream;
}

void CrewChangeBroadcaster::send(const CrewChange& change) {
    std::vector<std::shared_ptr<CrewChangeStream>> live;
    {
        std::lock_guard lock(mutex_);
        dropEnded();
        // Holding owning pointers keeps these streams alive through the delivery below, even if a
        // reader lets go meanwhile.
        for (const auto& [id, weak] : streams_)
            if (auto held = weak.lock()) live.push_back(std::move(held));
    }
    for (const auto& stream : live) stream->send(change);
}

std::size_t CrewChangeBroadcaster::streamCount() {
    std::lock_guard lock(mutex_);
    dropEnded();
    return streams_.size();
}

}  // namespace plimsy
