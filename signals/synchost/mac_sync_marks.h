// The delivery marks the Mac issues with its deltas: each names the read position a delta was
// built up to, so the phone's next hello can ask for what came after it. Kept per pairing in
// "sync-marks.json" of the state folder.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "signals/reading/high_water.h"

namespace plimsy {

struct MacSyncMarks {
    // Marks beyond this many are dropped, oldest first, unless the oldest is acknowledged.
    static constexpr std::size_t kept = 6;

    std::string fingerprint;
    std::optional<std::string> acked;
    std::map<std::string, HighWater> marks;
    std::vector<std::string> order;  // oldest first

    MacSyncMarks() = default;
    explicit MacSyncMarks(std::string fingerprint) : fingerprint(std::move(fingerprint)) {}

    // Records the position under a fresh random id and returns the id.
    std::string issue(const HighWater& position);
    // The phone has this mark: it becomes `acked` and every older mark goes. An unknown id
    // changes nothing.
    void acknowledge(const std::string& id);

    bool operator==(const MacSyncMarks&) const = default;

    // JSON with sorted keys and ISO-8601 dates; "acked" left out when absent.
    std::string encode() const;
    // Nothing when the text does not decode ("fingerprint", "marks" and "order" required).
    static std::optional<MacSyncMarks> decode(const std::string& text);
};

}  // namespace plimsy
