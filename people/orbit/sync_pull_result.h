// What the phone side learns from one pull: the summary of the applied delta and the
// counts around it.
#pragma once

#include <cstdint>
#include <optional>

#include "people/base/date.h"

namespace plimsy {

// The summary of one applied delta. A fresh one has no rows, no thread count (absent, not
// 0) and asks for no full read.
struct SyncDeltaResult {
    std::int64_t rows = 0;
    std::optional<std::int64_t> threads;
    std::int64_t peopleWithNewEvidence = 0;
    std::int64_t starsFromMac = 0;
    bool needsFullRead = false;

    bool operator==(const SyncDeltaResult&) const = default;
};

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
