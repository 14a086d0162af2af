// The Mac's edits as they wait for the phone and travel in a delta (placements, removals,
// tags, city, crews, new crews, reasons, context lines), the phone's answer to them, and the
// rules both devices use to normalise and compare label values and to match placement edits.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/model/placement.h"
#include "people/model/sync_context_edit.h"
#include "people/sync/records/sync_phone_records.h"
#include "people/sync/records/sync_reason_edit.h"
#include "people/sync/sync_device.h"

namespace plimsy {

// One tags, city or crews edit of one person, with the value before and after it. Every
// value is a list: the tags, the city as zero or one text, the ids of the person's crews.
struct SyncLabelEdit {
    enum class Field { tags, city, crews };

    std::string id;  // person id, "|", the field's raw text
    std::vector<std::string> keys;
    Field field = Field::tags;
    std::vector<std::string> before;
    std::vector<std::string> after;
    Date actedAt;
    SyncDevice device = SyncDevice::mac;

    SyncLabelEdit() = default;
    // Sorts the keys (repeats kept), normalises both values for the field and builds the id
    // from the smallest key (the empty text for none).
    SyncLabelEdit(std::vector<std::string> keys, Field field, const std::vector<std::string>& before,
                  const std::vector<std::string>& after, Date actedAt, SyncDevice device);

    bool operator==(const SyncLabelEdit&) const = default;
};

inline constexpr std::array<SyncLabelEdit::Field, 3> allSyncLabelEditFields{
    SyncLabelEdit::Field::tags, SyncLabelEdit::Field::city, SyncLabelEdit::Field::crews};

std::string_view rawValue(SyncLabelEdit::Field field);
std::optional<SyncLabelEdit::Field> syncLabelEditFieldFromRaw(std::string_view raw);

// A crew made on the Mac that the phone does not know yet.
struct SyncNewCrew {
    // Every crew id made on the Mac starts with it.
    static constexpr std::string_view prefix = "mac:";

    std::string id;
    std::string name;

    static bool isNew(std::string_view crewID) { return crewID.substr(0, prefix.size()) == prefix; }

    bool operator==(const SyncNewCrew&) const = default;
};

// The phone's answer to the Mac's edits: the Mac settles every edit numbered up to `upTo`.
struct SyncMacChangesAck {
    std::int64_t upTo = 0;
    std::int64_t applied = 0;    // used by the phone
    std::int64_t phoneWon = 0;   // not used: the phone's own later change won
    std::int64_t unmatched = 0;  // named a person the phone does not have

    bool operator==(const SyncMacChangesAck&) const = default;
};

// The Mac's waiting edits carried in a delta. Absent lists are left out of the JSON and are
// never the same as present empty ones.
struct SyncMacChanges {
    std::int64_t upTo = 0;  // the highest Mac sequence number carried
    std::vector<SyncPlacement> placements;
    std::vector<SyncTombstone> removed;
    std::optional<std::vector<SyncLabelEdit>> labels;
    std::optional<std::vector<SyncNewCrew>> newCrews;
    std::optional<std::vector<SyncReasonEdit>> reasons;
    std::optional<std::vector<SyncContextEdit>> contexts;

    // Placements, removals, label, reason and context edits; new crews do not count.
    std::int64_t count() const;
    bool isEmpty() const { return count() == 0; }

    bool operator==(const SyncMacChanges&) const = default;
};

// The rules for label values. Comparisons use each value's comparison form: the normalised
// list, tags and city folded, crews as they are.
namespace SyncMacEditing {

// tags: the tag rule of SyncPersonLabels; city: the first text that cleans to something;
// crews: empty ids dropped, repeats removed, sorted in text order (never cleaned or folded).
std::vector<std::string> normalized(SyncLabelEdit::Field field, const std::vector<std::string>& values);
bool same(SyncLabelEdit::Field field, const std::vector<std::string>& a, const std::vector<std::string>& b);
// The phone's value is no longer the one the edit started from.
bool phoneChanged(SyncLabelEdit::Field field, const std::vector<std::string>& before,
                  const std::vector<std::string>& current);
// The phone still holds the value the edit started from.
bool macEditApplies(const SyncLabelEdit& edit, const std::vector<std::string>& current);
// The normalised texts of `after` whose comparison form `before` lacks, in normalised order.
std::vector<std::string> added(SyncLabelEdit::Field field, const std::vector<std::string>& before,
                               const std::vector<std::string>& after);
// The normalised texts of `before` that `after` lacks.
std::vector<std::string> removed(SyncLabelEdit::Field field, const std::vector<std::string>& before,
                                 const std::vector<std::string>& after);

}  // namespace SyncMacEditing

// A placement id cut into its person key and Type.
struct SyncPlacementID {
    std::string key;
    Layer layer = Layer::family;
    bool operator==(const SyncPlacementID&) const = default;
};

// The rules for placement edits over record-digest maps ("p:" + placement id to digest).
namespace SyncMacPlacing {

// The person's entries ("p:" + personID + "|" ...) are the same in both maps.
bool macChangeApplies(const std::string& personID, const std::map<std::string, std::string>& current,
                      const std::map<std::string, std::string>& acked);
bool phoneChanged(const std::string& personID, const std::map<std::string, std::string>& current,
                  const std::map<std::string, std::string>& acked);
// Cut at the last "|"; nothing without a bar, with an empty key or with no Type after it.
std::optional<SyncPlacementID> split(std::string_view placementID);

}  // namespace SyncMacPlacing

void to_json(nlohmann::json& json, SyncLabelEdit::Field field);
void from_json(const nlohmann::json& json, SyncLabelEdit::Field& field);
// All seven keys are written and required; decoding recomputes and normalises nothing.
void to_json(nlohmann::json& json, const SyncLabelEdit& value);
void from_json(const nlohmann::json& json, SyncLabelEdit& value);
void to_json(nlohmann::json& json, const SyncNewCrew& value);
void from_json(const nlohmann::json& json, SyncNewCrew& value);
void to_json(nlohmann::json& json, const SyncMacChangesAck& value);
void from_json(const nlohmann::json& json, SyncMacChangesAck& value);
void to_json(nlohmann::json& json, const SyncMacChanges& value);
void from_json(const nlohmann::json& json, SyncMacChanges& value);

}  // namespace plimsy
