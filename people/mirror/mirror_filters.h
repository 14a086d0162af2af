// The filters with which the mirror prunes its maps, and the orders in which it lists its
// records. Every filter leaves its input alone and returns the kept entries unchanged, keys
// included; whether an empty result is stored empty or absent is the caller's choice.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "people/mirror/sync_mac_change.h"
#include "people/model/sync_context_edit.h"
#include "people/sync/records/sync_phone_records.h"
#include "people/sync/records/sync_reason_edit.h"
#include "people/sync/records/sync_text.h"

namespace plimsy::SyncMirrorRules {

// The person keys a record names.
inline const std::vector<std::string>& personKeys(const SyncMacEdit& record) {
    return record.edit.keys;
}
inline const std::vector<std::string>& personKeys(const SyncPersonLabels& record) {
    return record.keys;
}

// The id by which the phone's records are listed (a star by its thread).
inline const std::string& recordID(const SyncPlacement& record) {
    return record.id;
}
inline const std::string& recordID(const SyncStar& record) {
    return record.thread;
}
inline const std::string& recordID(const SyncFlag& record) {
    return record.id;
}
inline const std::string& recordID(const SyncName& record) {
    return record.id;
}
inline const std::string& recordID(const SyncCrew& record) {
    return record.id;
}
inline const std::string& recordID(const SyncPersonLabels& record) {
    return record.id;
}

// The queued Mac edits the phone has not answered: those numbered above `upTo`. An edit
// numbered exactly `upTo` is answered. For SyncMacChange, SyncMacEdit, SyncMacReasonEdit and
// SyncMacContextEdit.
template <class Record>
std::map<std::string, Record> unanswered(const std::map<std::string, Record>& queue, std::int64_t upTo) {
    std::map<std::string, Record> out;
    for (const auto& [key, record] : queue)
        if (upTo < record.seq) out.emplace(key, record);
    return out;
}

// One key set per placement: that placement's keys.
inline std::vector<std::set<std::string>> placedKeySets(
    const std::map<std::string, SyncPlacement>& placements) {
    std::vector<std::set<std::string>> out;
    out.reserve(placements.size());
    for (const auto& [id, placement] : placements)
        out.emplace_back(placement.keys.begin(), placement.keys.end());
    return out;
}

// The entries one of whose keys lies in one of the placed people's key sets; an entry without
// keys, and every entry when nobody is placed, is dropped. For SyncMacEdit and
// SyncPersonLabels.
template <class Record>
std::map<std::string, Record> touchingPlaced(const std::map<std::string, Record>& map,
                                             const std::vector<std::set<std::string>>& placedKeys) {
    // A key lies in one of the sets exactly when it lies in their union, which is looked up
    // once per key instead of once per placed person.
    std::set<std::string> anyPlaced;
    for (const auto& person : placedKeys) anyPlaced.insert(person.begin(), person.end());
    std::map<std::string, Record> out;
    for (const auto& [mapKey, record] : map) {
        const std::vector<std::string>& keys = personKeys(record);
        bool placed = std::any_of(keys.begin(), keys.end(),
                                  [&anyPlaced](const std::string& key) { return anyPlaced.contains(key); });
        if (placed) out.emplace(mapKey, record);
    }
    return out;
}

// The entries whose map key is in the set.
template <class Value>
std::map<std::string, Value> keyed(const std::map<std::string, Value>& map,
                                   const std::set<std::string>& names) {
    std::map<std::string, Value> out;
    for (const auto& [key, value] : map)
        if (names.contains(key)) out.emplace(key, value);
    return out;
}

// Queued Mac edits listed by `seq` ascending.
template <class Record>
std::vector<Record> bySeq(const std::map<std::string, Record>& queue) {
    std::vector<Record> out;
    out.reserve(queue.size());
    for (const auto& [key, record] : queue) out.push_back(record);
    std::stable_sort(out.begin(), out.end(), [](const Record& a, const Record& b) { return a.seq < b.seq; });
    return out;
}

// The phone's records listed by id ascending in text order.
template <class Record>
std::vector<Record> byID(const std::map<std::string, Record>& records) {
    std::vector<Record> out;
    out.reserve(records.size());
    for (const auto& [key, record] : records) out.push_back(record);
    std::stable_sort(out.begin(), out.end(), [](const Record& a, const Record& b) {
        return SyncText::less(recordID(a), recordID(b));
    });
    return out;
}

}  // namespace plimsy::SyncMirrorRules
