#include "signals/reading/work_folder_removal.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <system_error>
#include <thread>

namespace plimsy {

namespace fs = std::filesystem;

namespace {

// Removals not finished yet. Never destroyed, so that a removal still running while the
// process ends touches nothing that static destruction took away.
struct Pending {
    std::mutex mutex;
    std::condition_variable done;
    std::size_t count = 0;
};

Pending& pending() {
    static Pending* state = new Pending;
    return *state;
}

void removeNow(const fs::path& folder) noexcept {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace

void WorkFolderRemoval::removeLater(const fs::path& folder) noexcept {
    removeLater(folder, {});
}

void WorkFolderRemoval::removeLater(const fs::path& folder, std::function<void()> afterwards) noexcept {
    Pending& state = pending();
    auto finished = [&state, afterwards = std::move(afterwards)] {
        if (afterwards) afterwards();
        std::lock_guard guard(state.mutex);
        --state.count;
        state.done.notify_all();
    };
    {
        std::lock_guard guard(state.mutex);
        ++state.count;
    }
    try {
        std::thread([folder, finished] {
            removeNow(folder);
            finished();
        }).detach();
    } catch (...) {
        // No thread could be started: remove it here rather than leave it behind.
        removeNow(folder);
        finished();
    }
}

void WorkFolderRemoval::waitUntilIdle() {
    Pending& state = pending();
    std::unique_lock lock(state.mutex);
    state.done.wait(lock, [&] { return state.count == 0; });
}

}  // namespace plimsy
