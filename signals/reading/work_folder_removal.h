// Removing a work folder after a read. The folder holds copies of whole databases, and deleting
// a copy of a large Messages database takes a noticeable part of a second, which an answer to the
// phone should not wait for. Each folder is removed on a thread of its own; one still being
// removed when the process ends is caught by the start-up sweep.
#pragma once

#include <filesystem>
#include <functional>

namespace plimsy::WorkFolderRemoval {

// Queues the folder for removal; never throws, a failed removal is ignored. A link is removed as
// a link, never followed.
void removeLater(const std::filesystem::path& folder) noexcept;
// The same, then calls `afterwards` (which must not throw) on the removing thread once the
// folder is gone or its removal failed.
void removeLater(const std::filesystem::path& folder, std::function<void()> afterwards) noexcept;

// Waits until no removal is running or queued.
void waitUntilIdle();

}  // namespace plimsy::WorkFolderRemoval
