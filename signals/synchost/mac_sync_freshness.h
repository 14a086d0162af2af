// Whether a refreshed sync status means the phone's data or the editing availability moved,
// so that the people shown on this computer should load again.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

// The four values of a status that a reload follows.
struct MacSyncFreshness {
    bool paired = false;
    std::int64_t revision = 0;
    MacPlacingAvailability placing = MacPlacingAvailability::notPaired;
    MacPlacingAvailability editing = MacPlacingAvailability::notPaired;

    static MacSyncFreshness of(const MacSyncStatus& status) {
        return {status.paired, status.syncRevision, status.macPlacing, status.macEditing};
    }

    bool operator==(const MacSyncFreshness&) const = default;
};

// Remembers the last status's values; used on the window's thread.
struct MacSyncFreshnessWatch {
    std::optional<MacSyncFreshness> last;

    // True when a status was seen before and this one differs in one of the four values.
    bool landed(const MacSyncStatus& status) {
        const MacSyncFreshness now = MacSyncFreshness::of(status);
        const bool changed = last && !(*last == now);
        last = now;
        return changed;
    }
};

namespace MacFreshSync {
// The pause before the people load again after a sync landed; a later landing within it
// replaces the scheduled reload.
inline constexpr std::chrono::milliseconds reloadDelay{300};
inline constexpr const char* backToMe = "Back to Me";
}  // namespace MacFreshSync

}  // namespace plimsy
