// What the phone's store reports after applying a delta. Never coded; it does not travel.
#pragma once

#include <cstdint>
#include <optional>

namespace plimsy {

struct SyncDeltaResult {
    std::int64_t rows = 0;
    std::optional<std::int64_t> threads;  // absent when the store reports none
    std::int64_t peopleWithNewEvidence = 0;
    std::int64_t starsFromMac = 0;
    // The store needs the whole state next time; the pull then leaves the Mac mark out of its
    // final ack.
    bool needsFullRead = false;

    bool operator==(const SyncDeltaResult&) const = default;
};

}  // namespace plimsy
