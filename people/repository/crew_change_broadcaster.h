// Tells every listener when a crew is saved, updated or deleted: each listener holds its own
// stream, and the store sends each change to all streams still held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "people/repository/crew.h"
#include "people/repository/crew_change_stream.h"

namespace plimsy {

// Safe to use from any thread. The broadcaster keeps streams weakly: a listener ends its
// stream by dropping it, and later changes no longer reach it. A change sent while no stream
// is held is lost; a stream opened after a change does not get it.
class CrewChangeBroadcaster {
public:
    // A new stream that gets every change sent from now on, in order, without limit.
    std::shared_ptr<CrewChangeStream> stream();
    // Adds the change to every stream still held; the lock is not held while adding.
    void send(const CrewChange& change);
    // How many streams are still held.
    std::size_t streamCount();

private:
    std::mutex mutex_;
    std::uint64_t nextID_ = 0;                                          // guarded by mutex_
    std::map<std::uint64_t, std::weak_ptr<CrewChangeStream>> streams_;  // guarded by mutex_

    void dropEnded();  // mutex_ held
};

}  // namespace plimsy
