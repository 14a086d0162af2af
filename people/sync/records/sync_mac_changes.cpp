/*
 * Holds the rules for label edits, the test of whether a person's placements have moved, and the
 * JSON forms that carry these changes. An edit's constructor brings its before and after texts
 * into normal form, and macEditApplies later compares the before texts with the current ones.
 * Label comparisons go through comparisonForm, which builds on normalized, so stored and compared
 * texts follow the same cleaning. Placements are compared by their digests instead, one person at
 * a time.
 */
#include "people/sync/records/sync_mac_changes.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "people/sync/record_form.h"
#include "people/sync/records/sync_text.h"

namespace plimsy {

using recordform::Json;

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

// Matches the raw text exactly, and can return a case only if allSyncLabelEditFields lists it.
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
    // The parameter of the same name has been moved from, hence this->keys. Sorting comes before
    // the id is built, so the same keys in another order give the same id.
    SyncText::sort(this->keys);
    id = syncPersonIDOrEmpty(this->keys) + "|" + std::string(rawValue(field));
}

// MARK: Changes

std::int64_t SyncMacChanges::count() const {
    // An absent list counts as zero. New crews are not part of the total.
    auto sizeOf = [](const auto& list) { return list ? static_cast<std::int64_t>(list->size()) : 0; };
    return static_cast<std::int64_t>(placements.size() + removed.size()) + sizeOf(labels) + sizeOf(reasons) +
           sizeOf(contexts);
}

// MARK: Editing rules

namespace SyncMacEditing {

namespace {

// Tags and cities are compared by fold key, so texts that differ only in what folding removes
// count as equal; crew entries are compared exactly.
std::vector<std::string> comparisonForm(SyncLabelEdit::Field field, const std::vector<std::string>& values) {
    std::vector<std::string> form = normalized(field, values);
    if (field != SyncLabelEdit::Field::crews)
        for (std::string& text : form) text = SyncPersonLabels::foldKey(text);
    return form;
}

}  // namespace

// Gives the form in which edits store their values. A city comes down to at most one text, the
// first that cleanText accepts. Crews lose empty entries and repeats and are then sorted: "b", "",
// "a", "b" becomes "a", "b".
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

// The edit applies only while the current values still equal those it started from; a change to
// them since then makes this false.
bool macEditApplies(const SyncLabelEdit& edit, const std::vector<std::string>& current) {
    return same(edit.field, edit.before, current);
}

// Folded texts serve only for the lookup; what is returned is the normalized text from after, with
// its own spelling. A tag whose fold key was already in before is therefore not reported as added.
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

// Swapping the two lists turns the question round: what before has and after lacks, in the
// spelling of before.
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
    // The closing bar keeps one person's id from matching a longer one that starts with it: "p1|"
    // does not match a key for "p12".
    std::string prefix = std::string(SyncRecordKey::placement) + personID + "|";
    // Whole maps are compared, so a placement added, dropped or given another digest since the ack
    // each makes this false. A person with no entries on either side compares equal.
    return ofPerson(prefix, current) == ofPerson(prefix, acked);
}

bool phoneChanged(const std::string& personID, const std::map<std::string, std::string>& current,
                  const std::map<std::string, std::string>& acked) {
    return !macChangeApplies(personID, current, acked);
}

std::optional<SyncPlacementID> split(std::string_view placementID) {
    // Splits at the last bar, because the person's part may contain bars itself: in "a|b|x" the
    // person is "a|b" and "x" must name a layer. A bar at position 0 would leave no person and is
    // refused.
    std::size_t bar = placementID.rfind('|');
    if (bar == std::string_view::npos || bar == 0) return std::nullopt;
    std::optional<Layer> layer = layerFromRaw(placementID.substr(bar + 1));
    if (!layer) return std::nullopt;
    return SyncPlacementID{std::string(placementID.substr(0, bar)), *layer};
}

}  // namespace SyncMacPlacing

// MARK: JSON

void to_json(Json& json, SyncLabelEdit::Field field) {
    recordform::enumeration<allSyncLabelEditFields>.write(json, field);
}
void from_json(const Json& json, SyncLabelEdit::Field& field) {
    field = recordform::enumeration<allSyncLabelEditFields>.read(json);
}

namespace {

using namespace recordform;

// Reading fills the members directly and does not run the normalizing constructor, so the id and
// texts are kept as they arrived. Comparisons normalize them again.
const Form<SyncLabelEdit> labelEditForm{
    {"id", &SyncLabelEdit::id, text},
    {"keys", &SyncLabelEdit::keys, list<text>},
    {"field", &SyncLabelEdit::field, enumeration<allSyncLabelEditFields>},
    {"before", &SyncLabelEdit::before, list<text>},
    {"after", &SyncLabelEdit::after, list<text>},
    {"actedAt", &SyncLabelEdit::actedAt, wireDate},
    {"device", &SyncLabelEdit::device, enumeration<allSyncDevices>},
};

const Form<SyncNewCrew> newCrewForm{
    {"id", &SyncNewCrew::id, text},
    {"name", &SyncNewCrew::name, text},
};

const Form<SyncMacChangesAck> ackForm{
    {"upTo", &SyncMacChangesAck::upTo, integer},
    {"applied", &SyncMacChangesAck::applied, integer},
    {"phoneWon", &SyncMacChangesAck::phoneWon, integer},
    {"unmatched", &SyncMacChangesAck::unmatched, integer},
};

// The placements and removed lists are plain members, so both keys are required when read, even
// for an empty batch. Nested records are coded by their own to_json and from_json, so a change to
// one of those forms also changes this one.
const Form<SyncMacChanges> changesForm{
    {"upTo", &SyncMacChanges::upTo, integer},
    {"placements", &SyncMacChanges::placements, list<coded<SyncPlacement>>},
    {"removed", &SyncMacChanges::removed, list<coded<SyncTombstone>>},
    {"labels", &SyncMacChanges::labels, list<coded<SyncLabelEdit>>},
    {"newCrews", &SyncMacChanges::newCrews, list<coded<SyncNewCrew>>},
    {"reasons", &SyncMacChanges::reasons, list<coded<SyncReasonEdit>>},
    {"contexts", &SyncMacChanges::contexts, list<coded<SyncContextEdit>>},
};

}  // namespace

// These stand outside the unnamed namespace so that they define the functions other files link to.
PLIMSY_RECORD_JSON(SyncLabelEdit, labelEditForm)
PLIMSY_RECORD_JSON(SyncNewCrew, newCrewForm)
PLIMSY_RECORD_JSON(SyncMacChangesAck, ackForm)
PLIMSY_RECORD_JSON(SyncMacChanges, changesForm)

}  // namespace plimsy
