// One change of one person's reconnect reason as it travels between phone and Mac, and the
// Mac's queued form of it. Wire keys are short: "i", "k", "b", "a", "at", "d".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/sync/sync_device.h"

namespace plimsy {

struct SyncReasonEdit {
    static constexpr std::string_view idSuffix = "reason";

    std::string id;                     // person id, "|", "reason"
    std::vector<std::string> keys;      // the person's keys, ascending
    std::optional<std::string> before;  // the reason the edit was made over, cleaned
    std::optional<std::string> after;   // the new reason, cleaned; absent clears it
    Date actedAt;
    SyncDevice device = SyncDevice::phone;

    SyncReasonEdit() = default;
    // Sorts the keys, cleans both reasons with the label rule and builds the id from the
    // smallest key (the empty text for none).
    SyncReasonEdit(std::vector<std::string> keys, const std::optional<std::string>& before,
                   const std::optional<std::string>& after, Date actedAt, SyncDevice device);

    // The person's reason is still, by its label key, the one the edit was made over.
    bool applies(const std::optional<std::string>& current) const;

    bool operator==(const SyncReasonEdit&) const = default;
};

// A reason edit made on the Mac, with its number in the Mac's edit sequence.
struct SyncMacReasonEdit {
    std::int64_t seq = 0;
    SyncReasonEdit edit;
    bool operator==(const SyncMacReasonEdit&) const = default;
};

// Decoding takes the values as they stand; "b" and "a" missing or null read as absent.
void to_json(nlohmann::json& json, const SyncReasonEdit& value);
void from_json(const nlohmann::json& json, SyncReasonEdit& value);
void to_json(nlohmann::json& json, const SyncMacReasonEdit& value);
void from_json(const nlohmann::json& json, SyncMacReasonEdit& value);

}  // namespace plimsy
