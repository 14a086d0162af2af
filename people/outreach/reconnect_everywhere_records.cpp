/*
 * Edits the filter, looks things up in a built list, and turns chips, filters and row groups into
 * names or JSON and back. The filter methods work on a copy and return it, leaving the current
 * filter as it was. Queue groups and topic groups come from two separate enums, and the
 * reconnectRowGroup overloads bring both into the one enum that sections are keyed by. The JSON
 * functions at the end rest on codings and a field table built once at namespace scope.
 */
#include "people/outreach/reconnect_everywhere_records.h"

#include "people/sync/record_form.h"

namespace plimsy {

// Answers for its own kind alone, as topic() does, so one of the two holds a value, even when text
// is empty.
std::optional<std::string> ReconnectChip::reason() const {
    return kind == Kind::reason ? std::optional<std::string>(text) : std::nullopt;
}

std::optional<std::string> ReconnectChip::topic() const {
    return kind == Kind::topic ? std::optional<std::string>(text) : std::nullopt;
}

ReconnectEverywhereFilter ReconnectEverywhereFilter::tapping(const ReconnectChip& tapped) const {
    ReconnectEverywhereFilter out = *this;
    // With nothing selected the comparison is false, so the tap selects. Kind and text both count:
    // with the reason "Work" selected, tapping the topic "Work" replaces it instead of clearing.
    if (chip == tapped) {
        out.chip.reset();
    } else {
        out.chip = tapped;
    }
    return out;
}

ReconnectEverywhereFilter ReconnectEverywhereFilter::switching(ReconnectSide to) const {
    ReconnectEverywhereFilter out = *this;
    out.side = to;
    // A reason chip survives the switch, and a dropped topic chip does not return on switching
    // back. The test of chip must precede chip->kind, as reading an empty optional is undefined.
    if (to == ReconnectSide::personal && chip && chip->kind == ReconnectChip::Kind::topic) out.chip.reset();
    return out;
}

std::string_view rawValue(ReconnectRowGroup group) {
    switch (group) {
        case ReconnectRowGroup::today:
            return "today";
        case ReconnectRowGroup::nextSevenDays:
            return "nextSevenDays";
        case ReconnectRowGroup::later:
            return "later";
        case ReconnectRowGroup::dueAgain:
            return "dueAgain";
        case ReconnectRowGroup::notTriedYet:
            return "notTriedYet";
        case ReconnectRowGroup::waiting:
            return "waiting";
    }
    return "today";
}

// Searching through rawValue keeps one table of names for both directions. The match is exact, so
// "Today" finds nothing, and a new group is found only once allReconnectRowGroups lists it.
std::optional<ReconnectRowGroup> reconnectRowGroupFromRawValue(std::string_view raw) {
    for (ReconnectRowGroup group : allReconnectRowGroups)
        if (rawValue(group) == raw) return group;
    return std::nullopt;
}

ReconnectRowGroup reconnectRowGroup(ReconnectQueueGroup group) {
    switch (group) {
        case ReconnectQueueGroup::today:
            return ReconnectRowGroup::today;
        case ReconnectQueueGroup::nextSevenDays:
            return ReconnectRowGroup::nextSevenDays;
        case ReconnectQueueGroup::later:
            return ReconnectRowGroup::later;
    }
    return ReconnectRowGroup::today;
}

std::optional<ReconnectRowGroup> reconnectRowGroup(OutreachGroup group) {
    switch (group) {
        case OutreachGroup::dueAgain:
            return ReconnectRowGroup::dueAgain;
        case OutreachGroup::notTriedYet:
            return ReconnectRowGroup::notTriedYet;
        case OutreachGroup::waiting:
            return ReconnectRowGroup::waiting;
        case OutreachGroup::done:
            return std::nullopt;
    }
    return std::nullopt;
}

std::vector<ReconnectRow> ReconnectEverywhereList::rows() const {
    std::vector<ReconnectRow> out;
    for (const Section& each : sections) out.insert(out.end(), each.rows.begin(), each.rows.end());
    return out;
}

// The pointer leads into sections, so it lasts only until that vector changes or the list goes
// away. Null means no section has the group.
const ReconnectEverywhereList::Section* ReconnectEverywhereList::section(ReconnectRowGroup group) const {
    for (const Section& each : sections)
        if (each.group == group) return &each;
    return nullptr;
}

std::int64_t ReconnectEverywhereList::count(ReconnectSide side) const {
    // Uses find because operator[] would insert a missing side and cannot run on a const map.
    auto it = sides.find(side);
    return it == sides.end() ? 0 : it->second;
}

// --- JSON -----------------------------------------------------------------------------------

namespace {
using namespace recordform;

const Coding<ReconnectRowGroup> rowGroupCoding = enumeration<allReconnectRowGroups>;

const Form<ReconnectEverywhereFilter> filterForm{
    {"side", &ReconnectEverywhereFilter::side, coded<ReconnectSide>},
    {"chip", &ReconnectEverywhereFilter::chip, coded<ReconnectChip>},
};
}  // namespace

void to_json(Json& json, const ReconnectChip& chip) {
    // The bare `text` is the string coding from recordform, while chip.text is the value it
    // writes.
    writeCase(json, chip.kind == ReconnectChip::Kind::reason ? "reason" : "topic", chip.text, text);
}

void from_json(const Json& json, ReconnectChip& chip) {
    Case found = readCase(json, {"reason", "topic"});
    // The index follows the order of the names given to readCase, so "reason" must stay first. The
    // payload is read before the assignment, so a throw leaves chip unchanged.
    chip = {found.index == 0 ? ReconnectChip::Kind::reason : ReconnectChip::Kind::topic,
            text.read(*found.payload)};
}

PLIMSY_RECORD_JSON(ReconnectEverywhereFilter, filterForm)

void to_json(Json& json, ReconnectRowGroup group) {
    rowGroupCoding.write(json, group);
}

void from_json(const Json& json, ReconnectRowGroup& group) {
    group = rowGroupCoding.read(json);
}

}  // namespace plimsy
