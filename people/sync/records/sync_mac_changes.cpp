#include "people/sync/records/sync_mac_changes.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "people/sync/records/sync_text.h"
#include "people/sync/sync_coding.h"

namespace plimsy {

using namespace synccoding;

// MARK: Label edit

std::string_view rawValue(SyncLabelEdit::Field field) {
    switch (field) {
        case SyncLabelEdit::Field::tags:
            return "tags";
        case SyncLabelEdit::Field::city:
            return "city";
        case SyncLabelEdit::Field::crews:
            return "crews";
    }
    return "tags";
}

std::optional<SyncLabelEdit::Field> syncLabelEditFieldFromRaw(std::string_view raw) {
    for (SyncLabelEdit::Field field : allSyncLabelEditFields)
        if (rawValue(field) == raw) return field;
    return std::nullopt;
}

SyncLabelEdit::SyncLabelEdit(std::vector<std::string> keys, Field field,
                             const std::vector<std::string>& before, const std::vector<std::string>& after,
                             Date actedAt, SyncDevice device)
    : keys(std::move(keys)),
      field(field),
      before(SyncMacEditing::normalized(field, before)),
      after(SyncMacEditing::normalized(field, after)),
      actedAt(actedAt),
      device(device) {
    SyncText::sort(this->keys);
    id = syncPersonIDOrEmpty(this->keys) + "|" + std::string(rawValue(field));
}

// MARK: Changes

std::int64_t SyncMacChanges::count() const {
    auto sizeOf = [](const auto& list) { return list ? static_cast<std::int64_t>(list->size()) : 0; };
    return static_cast<std::int64_t>(placements.size() + removed.size()) + sizeOf(labels) + sizeOf(reasons) +
           sizeOf(contexts);
}

// MARK: Editing rules

namespace SyncMacEditing {

namespace {

std::vector<std::string> comparisonForm(SyncLabelEdit::Field field, const std::vector<std::string>& values) {
    std::vector<std::string> form = normalized(field, values);
    if (field != SyncLabelEdit::Field::crews)
        for (std::string& text : form) text = SyncPersonLabels::foldKey(text);
    return form;
}

}  // namespace

std::vector<std::string> normalized(SyncLabelEdit::Field field, const std::vector<std::string>& values) {
    switch (field) {
        case SyncLabelEdit::Field::tags:
            return SyncPersonLabels::normalizedTags(values);
        case SyncLabelEdit::Field::city:
            for (const std::string& value : values)
                if (std::optional<std::string> city = SyncPersonLabels::cleanText(value)) return {*city};
            return {};
        case SyncLabelEdit::Field::crews: {
            std::vector<std::string> out;
            std::unordered_set<std::string> seen;
            for (const std::string& value : values)
                if (!value.empty() && seen.insert(value).second) out.push_back(value);
            SyncText::sort(out);
            return out;
        }
    }
    return {};
}

bool same(SyncLabelEdit::Field field, const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return comparisonForm(field, a) == comparisonForm(field, b);
}

bool phoneChanged(SyncLabelEdit::Field field, const std::vector<std::string>& before,
                  const std::vector<std::string>& current) {
    return !same(field, before, current);
}

bool macEditApplies(const SyncLabelEdit& edit, const std::vector<std::string>& current) {
    return same(edit.field, edit.before, current);
}

std::vector<std::string> added(SyncLabelEdit::Field field, const std::vector<std::string>& before,
                               const std::vector<std::string>& after) {
    std::vector<std::string> had = comparisonForm(field, before);
    std::set<std::string> known(had.begin(), had.end());
    std::vector<std::string> out;
    for (const std::string& text : normalized(field, after)) {
        std::string form = field == SyncLabelEdit::Field::crews ? text : SyncPersonLabels::foldKey(text);
        if (!known.contains(form)) out.push_back(text);
    }
    return out;
}

std::vector<std::string> removed(SyncLabelEdit::Field field, const std::vector<std::string>& before,
                                 const std::vector<std::string>& after) {
    return added(field, after, before);
}

}  // namespace SyncMacEditing

// MARK: Placing rules

namespace SyncMacPlacing {

namespace {

std::map<std::string, std::string> ofPerson(const std::string& prefix,
                                            const std::map<std::string, std::string>& map) {
    std::map<std::string, std::string> out;
    for (const auto& [key, digest] : map)
        if (key.starts_with(prefix)) out.emplace(key, digest);
    return out;
}

}  // namespace

bool macChangeApplies(const std::string& personID, const std::map<std::string, std::string>& current,
                      const std::map<std::string, std::string>& acked) {
    std::string prefix = std::string(SyncRecordKey::placement) + personID + "|";
    return ofPerson(prefix, current) == ofPerson(prefix, acked);
}

bool phoneChanged(const std::string& personID, const std::map<std::string, std::string>& current,
                  const std::map<std::string, std::string>& acked) {
    return !macChangeApplies(personID, current, acked);
}

std::optional<SyncPlacementID> split(std::string_view placementID) {
    std::size_t bar = placementID.rfind('|');
    if (bar == std::string_view::npos || bar == 0) return std::nullopt;
    std::optional<Layer> layer = layerFromRaw(placementID.substr(bar + 1));
    if (!layer) return std::nullopt;
    return SyncPlacementID{std::string(placementID.substr(0, bar)), *layer};
}

}  // namespace SyncMacPlacing

// MARK: JSON

void to_json(Json& json, SyncLabelEdit::Field field) {
    json = std::string(rawValue(field));
}

void from_json(const Json& json, SyncLabelEdit::Field& field) {
    const std::string& text = asString(json);
    std::optional<SyncLabelEdit::Field> found = syncLabelEditFieldFromRaw(text);
    if (!found) throw JsonError("json: unknown label field " + text);
    field = *found;
}

void to_json(Json& json, const SyncLabelEdit& value) {
    json = Json::object();
    json["id"] = value.id;
    json["keys"] = value.keys;
    json["field"] = value.field;
    json["before"] = value.before;
    json["after"] = value.after;
    json["actedAt"] = json::wireDate(value.actedAt);
    json["device"] = value.device;
}

void from_json(const Json& json, SyncLabelEdit& value) {
    value.id = requiredField(json, "id", asText);
    value.keys = requiredField(json, "keys", asTexts);
    value.field = requiredField(json, "field", as<SyncLabelEdit::Field>);
    value.before = requiredField(json, "before", asTexts);
    value.after = requiredField(json, "after", asTexts);
    value.actedAt = requiredField(json, "actedAt", asWireDate);
    value.device = requiredField(json, "device", as<SyncDevice>);
}

void to_json(Json& json, const SyncNewCrew& value) {
    json = Json::object();
    json["id"] = value.id;
    json["name"] = value.name;
}

void from_json(const Json& json, SyncNewCrew& value) {
    value.id = requiredField(json, "id", asText);
    value.name = requiredField(json, "name", asText);
}

void to_json(Json& json, const SyncMacChangesAck& value) {
    json = Json::object();
    json["upTo"] = value.upTo;
    json["applied"] = value.applied;
    json["phoneWon"] = value.phoneWon;
    json["unmatched"] = value.unmatched;
}

void from_json(const Json& json, SyncMacChangesAck& value) {
    value.upTo = requiredField(json, "upTo", asInt64);
    value.applied = requiredField(json, "applied", asInt64);
    value.phoneWon = requiredField(json, "phoneWon", asInt64);
    value.unmatched = requiredField(json, "unmatched", asInt64);
}

void to_json(Json& json, const SyncMacChanges& value) {
    json = Json::object();
    json["upTo"] = value.upTo;
    json["placements"] = array(value.placements);
    json["removed"] = array(value.removed);
    if (value.labels) json["labels"] = array(*value.labels);
    if (value.newCrews) json["newCrews"] = array(*value.newCrews);
    if (value.reasons) json["reasons"] = array(*value.reasons);
    if (value.contexts) json["contexts"] = array(*value.contexts);
}

void from_json(const Json& json, SyncMacChanges& value) {
    value.upTo = requiredField(json, "upTo", asInt64);
    value.placements = requiredField(json, "placements", asList<SyncPlacement>);
    value.removed = requiredField(json, "removed", asList<SyncTombstone>);
    value.labels = optionalField(json, "labels", asList<SyncLabelEdit>);
    value.newCrews = optionalField(json, "newCrews", asList<SyncNewCrew>);
    value.reasons = optionalField(json, "reasons", asList<SyncReasonEdit>);
    value.contexts = optionalField(json, "contexts", asList<SyncContextEdit>);
}

}  // namespace plimsy
