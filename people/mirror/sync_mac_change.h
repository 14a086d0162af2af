// The Mac's queued edits as the mirror keeps them until the phone answers: one placement
// change per person and Type, one label edit per person and field. Each carries its number
// from the mirror's one edit counter. They live only in the mirror's stored JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/model/placement.h"
#include "people/sync/records/sync_mac_changes.h"
#include "people/sync/records/sync_phone_records.h"

namespace plimsy {

// A waiting placement change: the placement the person is to have in `layer`, or none to
// take them out of it.
struct SyncMacChange {
    std::int64_t seq = 0;
    std::string id;                 // person key, "|", the Type's raw text
    std::vector<std::string> keys;  // ascending
    Layer layer = Layer::family;
    std::optional<SyncPlacement> placement;
    Date actedAt;

    bool operator==(const SyncMacChange&) const = default;
};

// A waiting tags, city or crews edit.
struct SyncMacEdit {
    std::int64_t seq = 0;
    SyncLabelEdit edit;

    bool operator==(const SyncMacEdit&) const = default;
};

// Keys equal the field names; "placement" is left out when absent and reads as absent when
// missing or null; every other key is required.
void to_json(nlohmann::json& json, const SyncMacChange& value);
void from_json(const nlohmann::json& json, SyncMacChange& value);
void to_json(nlohmann::json& json, const SyncMacEdit& value);
void from_json(const nlohmann::json& json, SyncMacEdit& value);

}  // namespace plimsy
