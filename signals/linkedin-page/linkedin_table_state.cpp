/*
 * Gives each column a name and width bounds, turns a row into a sort key for a column, orders rows
 * by those keys, and reads and writes the user's choices as JSON. The names from rawValue() tie
 * this together: they are the keys of the widths map and the header's column in the file. Widths
 * are clamped both when set and when read, so values that come straight from the file also end up
 * within bounds.
 */
#include "signals/linkedin-page/linkedin_table_state.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "people/base/atomic_file.h"
#include "people/base/unicode.h"
#include "people/model/member_tag.h"

namespace plimsy {

// These words are stored in the state file. Renaming one orphans the width saved under the old
// word, and a saved header sort on that column makes load() fall back to the default state.
std::string_view rawValue(LinkedInColumn column) {
    switch (column) {
        case LinkedInColumn::person:
            return "person";
        case LinkedInColumn::phone:
            return "phone";
        case LinkedInColumn::place:
            return "place";
        case LinkedInColumn::known:
            return "known";
        case LinkedInColumn::signals:
            return "signals";
        case LinkedInColumn::reconnect:
            return "reconnect";
        case LinkedInColumn::last:
            return "last";
    }
    return "";
}

// Searches allLinkedInColumns, so a new column has to be added to that array before its stored
// name can be read back.
std::optional<LinkedInColumn> linkedInColumnFromRaw(std::string_view raw) {
    for (LinkedInColumn column : allLinkedInColumns)
        if (rawValue(column) == raw) return column;
    return std::nullopt;
}

double LinkedInColumns::minimum(LinkedInColumn column) {
    return column == LinkedInColumn::person ? 160 : 60;
}
double LinkedInColumns::maximum(LinkedInColumn column) {
    return column == LinkedInColumn::person ? 720 : 600;
}
// A person width of 900 becomes 720, and a phone width of 20 becomes 60.
double LinkedInColumns::clamp(LinkedInColumn column, double width) {
    return std::min(std::max(width, minimum(column)), maximum(column));
}

namespace {

// The index as a number, so sort order follows the array's order. A value not in the array gets 0,
// the same as the first entry.
template <class Enum, std::size_t N>
double linkedInPositionIn(const std::array<Enum, N>& all, Enum value) {
    for (std::size_t i = 0; i < N; ++i)
        if (all[i] == value) return static_cast<double>(i);
    return 0;
}

}  // namespace

// Columns that sort by text leave the number at 0, and columns that sort by amount leave the words
// empty. Returning nothing is different from a zero key: sort() puts such rows after all the
// others.
std::optional<LinkedInSortKey> linkedInSortKey(LinkedInColumn column, const LinkedInListRow& row) {
    const LinkedInRow& r = row.row();
    switch (column) {
        case LinkedInColumn::person:
            return LinkedInSortKey{0, row.searchKey};
        case LinkedInColumn::phone: {
            const LinkedInInPhone state = row.inPhoneState();
            // Confirmed rows come first, then those to confirm, then the rest, by search key
            // within each group.
            const double number = state == LinkedInInPhone::confirmed   ? 0
                                  : state == LinkedInInPhone::toConfirm ? 1
                                                                        : 2;
            return LinkedInSortKey{number, row.searchKey};
        }
        case LinkedInColumn::place:
            if (r.places.empty()) return std::nullopt;
            // Only the first place counts. The layer is the tens and the ring the units: layer
            // index 2 with ring index 1 gives 21. This keeps layers apart as long as ring indexes
            // stay below 10.
            return LinkedInSortKey{linkedInPositionIn(allLayers, r.places.front().layer) * 10 +
                                       linkedInPositionIn(allRings, r.places.front().ring),
                                   {}};
        case LinkedInColumn::known:
            if (!r.sharedEra) return std::nullopt;
            return LinkedInSortKey{0, unicode::fold(r.sharedEra->employer, {true, true, false})};
        case LinkedInColumn::signals: {
            // The message count decides, and the marks only break ties, because together they add
            // at most 0.9375. Each mark also outweighs all the smaller ones combined. Three
            // messages, their endorsement and an email give 3.5625, still below four messages.
            double number = static_cast<double>(r.messageCount);
            if (r.endorsedYou) number += 0.5;
            if (r.youEndorsed) number += 0.25;
            if (r.sharedEmployer) number += 0.125;
            if (r.email) number += 0.0625;
            if (number == 0) return std::nullopt;
            return LinkedInSortKey{number, {}};
        }
        case LinkedInColumn::reconnect: {
            if (!r.reconnectReason) return std::nullopt;
            std::string key = MemberTag::key(*r.reconnectReason);
            // A reason whose key comes out empty is treated like no reason, so the row goes to the
            // end instead of ahead of the real reasons.
            if (key.empty()) return std::nullopt;
            return LinkedInSortKey{0, std::move(key)};
        }
        case LinkedInColumn::last: {
            std::optional<Date> last = r.lastMessageAt;
            // The later of the LinkedIn and phone dates counts, and either one alone is enough.
            if (r.phoneLastAt && (!last || *r.phoneLastAt > *last)) last = r.phoneLastAt;
            if (!last) return std::nullopt;
            return LinkedInSortKey{last->secondsSince1970, {}};
        }
    }
    return std::nullopt;
}

// Repeated clicks on one column alternate between the two directions and never switch the sort
// off. A click on another column starts unreversed.
LinkedInHeaderSort LinkedInHeaderSort::clicked(LinkedInColumn column,
                                               const std::optional<LinkedInHeaderSort>& current) {
    return {column, current && current->column == column && !current->reversed};
}

// A present false means sorted and not reversed, so callers have to test for a value before
// reading the bool.
std::optional<bool> LinkedInHeaderSort::arrow(LinkedInColumn column,
                                              const std::optional<LinkedInHeaderSort>& current) {
    if (!current || current->column != column) return std::nullopt;
    return current->reversed;
}

// Sorts pointers first and then moves each row out once. `rows` must not grow or shrink while the
// pointers are held.
std::vector<LinkedInListRow> LinkedInHeaderSort::sorted(std::vector<LinkedInListRow> rows) const {
    std::vector<const LinkedInListRow*> order;
    order.reserve(rows.size());
    for (const LinkedInListRow& row : rows) order.push_back(&row);
    sort(order);
    std::vector<LinkedInListRow> out;
    out.reserve(rows.size());
    // The pointers are const and can't be moved from, so the distance from the start of `rows`
    // gives the index of the movable element.
    for (const LinkedInListRow* row : order)
        out.push_back(std::move(rows[static_cast<std::size_t>(row - rows.data())]));
    return out;
}

void LinkedInHeaderSort::sort(std::vector<const LinkedInListRow*>& rows) const {
    bool descending = column == LinkedInColumn::signals || column == LinkedInColumn::last;
    if (reversed) descending = !descending;
    struct Keyed {
        std::optional<LinkedInSortKey> key;
        const LinkedInListRow* row;
    };
    // Keys are built once per row up front, since the comparison runs many times and some keys
    // need text folding.
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (const LinkedInListRow* row : rows) keyed.push_back({linkedInSortKey(column, *row), row});
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        // Tested before the direction is looked at, which is what keeps rows without a key last in
        // both directions.
        if (a.key.has_value() != b.key.has_value()) return a.key.has_value();
        if (a.key && b.key) {
            if (a.key->number != b.key->number)
                return descending ? a.key->number > b.key->number : a.key->number < b.key->number;
            if (a.key->words != b.key->words)
                return descending ? b.key->words < a.key->words : a.key->words < b.key->words;
        }
        // Reached by equal keys and by pairs that both lack one. It ignores `descending`, so ties
        // read A to Z either way.
        return a.row->searchKey < b.row->searchKey;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) rows[i] = keyed[i].row;
}

std::optional<double> LinkedInTableState::width(LinkedInColumn column) const {
    const auto found = widths.find(std::string(rawValue(column)));
    if (found == widths.end()) return std::nullopt;
    return LinkedInColumns::clamp(column, found->second);
}

void LinkedInTableState::set(LinkedInColumn column, std::optional<double> width) {
    const std::string key(rawValue(column));
    if (width) {
        widths[key] = LinkedInColumns::clamp(column, *width);
    } else {
        widths.erase(key);
    }
}

// Changes no stored state; the result has to go through set() to be kept. For the person column,
// 700 plus 50 gives 720.
double LinkedInTableState::dragged(LinkedInColumn column, double from, double by) {
    return LinkedInColumns::clamp(column, from + by);
}

LinkedInTableStore LinkedInTableStore::inStateDir(const std::filesystem::path& stateDir) {
    return LinkedInTableStore(stateDir / fileName);
}

// All or nothing: one bad width or a malformed header discards everything, including widths
// already read. Width keys that match no column are accepted, ignored by width() and written back
// by save().
LinkedInTableState LinkedInTableStore::load() const {
    const auto text = readFileIfPresent(url_);
    if (!text) return {};
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return {};
    LinkedInTableState state;
    const auto widths = json.find("widths");
    if (widths == json.end() || !widths->is_object()) return {};
    for (const auto& [key, value] : widths->items()) {
        if (!value.is_number()) return {};
        state.widths[key] = value.get<double>();
    }
    const auto header = json.find("header");
    // A missing or null header is valid and means no column sort, so the widths are still kept.
    if (header != json.end() && !header->is_null()) {
        if (!header->is_object()) return {};
        const auto column = header->find("column");
        const auto reversed = header->find("reversed");
        if (column == header->end() || !column->is_string() || reversed == header->end() ||
            !reversed->is_boolean())
            return {};
        const auto parsed = linkedInColumnFromRaw(column->get<std::string>());
        if (!parsed) return {};
        state.header = LinkedInHeaderSort{*parsed, reversed->get<bool>()};
    }
    return state;
}

// "widths" is written even when empty, because load() returns the default state without it and a
// saved header would be lost. Invalid UTF-8 in a key is replaced during the dump instead of
// throwing.
void LinkedInTableStore::save(const LinkedInTableState& state) const {
    nlohmann::json json = nlohmann::json::object();
    json["widths"] = nlohmann::json::object();
    for (const auto& [key, width] : state.widths) json["widths"][key] = width;
    if (state.header)
        json["header"] = {{"column", std::string(rawValue(state.header->column))},
                          {"reversed", state.header->reversed}};
    // nlohmann's objects keep their keys sorted.
    writeFileAtomically(url_, json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace plimsy
