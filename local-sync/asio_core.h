// The Asio side of a SyncQueue. Internal to this folder: included only by its .cpp files, so
// that no public header pulls in Asio.
#pragma once

#include <asio.hpp>

#include <optional>
#include <string>

#include "local-sync/sync_queue.h"

namespace plimsy {

struct SyncQueue::Core {
    explicit Core(std::string label) : label(std::move(label)) {}

    std::string label;
    asio::io_context context{1};
};

// Keeps a queue's thread running while the holder exists.
using SyncQueueWork = asio::executor_work_guard<asio::io_context::executor_type>;

inline SyncQueueWork keepRunning(const std::shared_ptr<SyncQueue::Core>& core) {
    return asio::make_work_guard(core->context);
}

}  // namespace plimsy
