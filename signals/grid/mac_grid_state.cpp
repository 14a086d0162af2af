/*
 * Converts between the live sort and filter, a plain state that can be saved, and the JSON entry
 * stored for a window. Saving runs from `of` through stateJson into the window file; loading runs
 * through stateFrom, and `filter` rebuilds a live filter. Reading is forgiving field by field,
 * since stateFrom starts from the defaults and replaces only what it can read. The store itself
 * holds nothing but the path, so both load and save read the file afresh.
 */
#include "signals/grid/mac_grid_state.h"

#include <map>

#include "people/base/json_coding.h"
#include "signals/grid/mac_grid_window_file.h"
#include "signals/grid/mac_orbit_grid.h"

namespace plimsy {

// Walks the fixed type and ring orders instead of the filter's own, so filters with the same
// choices give equal states and the same JSON.
MacGridState MacGridState::of(const MacGridSort& sort, const MacGridFilter& filter) {
    MacGridState state;
    state.sort = sort;
    for (Layer layer : MacOrbitGrid::typeOrder) {
        if (filter.types.contains(layer)) state.types.push_back(layer);
    }
    for (Ring ring : allRings) {
        if (filter.rings.contains(ring)) state.rings.push_back(ring);
    }
    state.unplacedOnly = filter.unplacedOnly;
    state.quietSince = filter.quietSince;
    state.addedWithin = filter.addedWithin;
    state.linkedIn = filter.linkedIn;
    return state;
}

// The search, tags, cities and companies are not in the state, so they come back at the filter's
// defaults.
MacGridFilter MacGridState::filter() const {
    MacGridFilter filter;
    filter.types.insert(types.begin(), types.end());
    filter.rings.insert(rings.begin(), rings.end());
    filter.unplacedOnly = unplacedOnly;
    filter.quietSince = quietSince;
    filter.addedWithin = addedWithin;
    filter.linkedIn = linkedIn;
    return filter;
}

namespace grid_state_detail {

template <typename Value, typename FromRaw>
std::vector<Value> namesIn(const json::Json& entry, const char* key, FromRaw fromRaw) {
    std::vector<Value> values;
    auto found = entry.find(key);
    if (found == entry.end() || !found->is_array()) return values;
    for (const auto& item : *found) {
        // An item that is no string discards the whole list, while an unknown name is only
        // skipped: a known name beside 3 gives nothing, beside an unknown word it is kept.
        if (!item.is_string()) return {};
        if (auto value = fromRaw(item.get<std::string>())) values.push_back(*value);
    }
    return values;
}

std::optional<std::int64_t> wholeIn(const json::Json& entry, const char* key) {
    auto found = entry.find(key);
    // A number with a fraction or a quoted number counts as absent and is not rounded or
    // converted.
    if (found == entry.end() || !found->is_number_integer()) return std::nullopt;
    return found->get<std::int64_t>();
}

MacGridState stateFrom(const json::Json& entry) {
    MacGridState state;
    if (auto found = entry.find("sort"); found != entry.end() && !found->is_null()) {
        try {
            state.sort = gridSortFromJson(*found);
        } catch (const json::JsonError&) {
            // The sort stands or falls as a whole: {"key": "city", "reversed": 1} throws on the
            // flag, and the city key is lost with it.
            state.sort = MacGridSort::standard();
        }
    }
    state.types = namesIn<Layer>(entry, "types", [](const std::string& raw) { return layerFromRaw(raw); });
    state.rings = namesIn<Ring>(entry, "rings", [](const std::string& raw) { return ringFromRaw(raw); });
    if (auto found = entry.find("unplacedOnly"); found != entry.end() && found->is_boolean()) {
        state.unplacedOnly = found->get<bool>();
    }
    if (auto days = wholeIn(entry, "quietSince")) state.quietSince = MacQuietSinceRules::fromRaw(*days);
    if (auto days = wholeIn(entry, "addedWithin")) state.addedWithin = MacAddedWithinRules::fromRaw(*days);
    if (auto found = entry.find("linkedIn"); found != entry.end() && found->is_string()) {
        state.linkedIn = linkedInPresenceFromRaw(found->get<std::string>());
    }
    return state;
}

json::Json stateJson(const MacGridState& state) {
    json::Json types = json::Json::array();
    for (Layer layer : state.types) types.push_back(std::string(rawValue(layer)));
    json::Json rings = json::Json::array();
    for (Ring ring : state.rings) rings.push_back(std::string(rawValue(ring)));
    json::Json entry{{"sort", toJson(state.sort)},
                     {"types", types},
                     {"rings", rings},
                     {"unplacedOnly", state.unplacedOnly}};
    // Unset choices are left out instead of written as null; stateFrom reads a missing name as
    // unset.
    if (state.quietSince) entry["quietSince"] = MacQuietSinceRules::rawValue(*state.quietSince);
    if (state.addedWithin) entry["addedWithin"] = MacAddedWithinRules::rawValue(*state.addedWithin);
    if (state.linkedIn) entry["linkedIn"] = std::string(rawValue(*state.linkedIn));
    return entry;
}

}  // namespace grid_state_detail

// Takes a file, not a folder: for "a/b.json" the store is "a/orbit-grid.json".
MacGridStateStore MacGridStateStore::beside(const std::filesystem::path& file) {
    return {file.parent_path() / fileName};
}

MacGridStateStore MacGridStateStore::inStateDir(const std::filesystem::path& folder) {
    return {folder / fileName};
}

MacGridState MacGridStateStore::load(std::string_view window) const {
    auto map = mac_grid_window_file::read(url);
    if (auto found = map.find(std::string(window)); found != map.end())
        return grid_state_detail::stateFrom(found->second);
    return MacGridState::standard();
}

void MacGridStateStore::save(const MacGridState& state, std::string_view window) const {
    auto entries = mac_grid_window_file::read(url);  // other windows stay as stored
    // Replaces this window's entry entirely, so names in it that stateJson doesn't write are
    // dropped.
    entries[std::string(window)] = grid_state_detail::stateJson(state);
    mac_grid_window_file::write(url, entries);
}

}  // namespace plimsy
