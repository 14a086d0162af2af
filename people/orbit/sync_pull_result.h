// What the phone side learns from one pull: the summary of the applied delta and the
// counts around it.
#pragma once

#include <cstdint>
#include <optional>

#include "people/base/date.h"
#include "people/sync/records/sync_delta_result.h"

namespace plimsy {

// The record the phone-side session returns after one pull (the session's PullResult).
// The mirror counts, the Mac's changes and the book counts belong to the session's own
// records and are added there.
struct SyncPullResult {
    SyncDeltaResult delta;
    std::optional<std::int64_t> pushed;
    std::int64_t removed = 0;
    std::optional<std::int64_t> restored;
    std::optional<Date> macDataAt;
    std::int64_t bytesIn = 0;
    std::optional<std::int64_t> macBuild;
    std::optional<std::int64_t> linkedInRows;
    bool linkedInSwitchChanged = false;
    std::optional<std::int64_t> reconnectActs;

    bool operator==(const SyncPullResult&) const = default;
};

}  // namespace plimsy
