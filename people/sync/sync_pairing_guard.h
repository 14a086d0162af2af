// Counts the wrong codes tried against the Mac's current pairing code; after the fifth the
// code is locked and the Mac stops pairing with it.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace plimsy {

struct SyncPairingGuard {
    static constexpr std::int64_t maxWrong = 5;

    // Wrong codes since the guard was last reset (a reset is a new guard).
    std::int64_t wrong = 0;

    bool isLocked() const { return wrong >= maxWrong; }
    std::int64_t triesLeft() const { return wrong >= maxWrong ? 0 : maxWrong - wrong; }
    // Counts one wrong code and returns the tries left (0 once locked).
    std::int64_t recordWrong() {
        if (wrong < INT64_MAX) ++wrong;  // a count read from a file may sit at the top already
        return triesLeft();
    }

    bool operator==(const SyncPairingGuard&) const = default;
};

// {"wrong": n}; the key is required.
void to_json(nlohmann::json& json, const SyncPairingGuard& guard);
void from_json(const nlohmann::json& json, SyncPairingGuard& guard);

}  // namespace plimsy
