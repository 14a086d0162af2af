// Steps every reader of the read cache shares: the counted snapshot, the normaliser's rule
// and the raising of numbers and times. Only the cache's own files include this.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "signals/cache/mac_read_cache.h"
#include "signals/reading/read_only_database.h"

namespace plimsy::read_cache {

// Copies the database into the folder under its own name with the metadata policy. A copy
// that succeeds counts once in `snapshots` and adds the sizes of the source and its "-wal" and
// "-shm" files to `bytesSnapshotted`; a failed copy counts nothing and throws as it failed.
ReadOnlyDatabase snapshot(MacReadCache::Stats& stats, const std::filesystem::path& database,
                          const std::filesystem::path& into);

// An absent or empty result means the value is skipped.
inline std::optional<std::string> normalized(const HandleNormalizeFunction& normalize, std::string_view raw) {
    std::optional<std::string> handle = normalize(raw);
    if (handle && handle->empty()) return std::nullopt;
    return handle;
}

inline void raise(std::optional<AppleTime>& slot, AppleTime time) {
    if (!slot || *slot < time) slot = time;
}

inline void raise(std::int64_t& slot, std::int64_t value) {
    slot = std::max(slot, value);
}

}  // namespace plimsy::read_cache
