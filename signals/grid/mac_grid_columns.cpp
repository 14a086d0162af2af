/*
 * Holds which optional columns a window shows and stores that choice as JSON. Two sets are needed
 * because the columns have opposite defaults: ordinary ones are listed when hidden, and those of
 * hiddenByDefault are listed when shown. shows and toggle pick the set by asking hiddenByDefault
 * first. load and save both read the whole file into a map keyed by window name; load picks one
 * entry or falls back to standard, and save replaces one entry and writes the map back.
 */
#include "signals/grid/mac_grid_columns.h"

#include <map>

#include "people/base/json_coding.h"
#include "signals/grid/mac_grid_window_file.h"

namespace plimsy {

namespace MacGridColumnRules {

// save writes these strings and load matches them exactly. Renaming one makes stored entries
// unknown, and one unknown name discards the choices read from the whole file.
std::string_view rawValue(MacGridColumn column) {
    switch (column) {
        case MacGridColumn::kind:
            return "kind";
        case MacGridColumn::tags:
            return "tags";
        case MacGridColumn::city:
            return "city";
        case MacGridColumn::crews:
            return "crews";
        case MacGridColumn::added:
            return "added";
        case MacGridColumn::last:
            return "last";
        case MacGridColumn::context:
            return "context";
    }
    return "kind";
}

std::optional<MacGridColumn> fromRaw(std::string_view raw) {
    for (MacGridColumn column : allCases) {
        if (rawValue(column) == raw) return column;
    }
    return std::nullopt;
}

bool hiddenByDefault(MacGridColumn column) {
    return column == MacGridColumn::context;
}

}  // namespace MacGridColumnRules

using MacGridColumnRules::hiddenByDefault;

MacGridColumns::MacGridColumns(std::set<MacGridColumn> hiddenColumns,
                               std::optional<std::set<MacGridColumn>> extras) {
    for (MacGridColumn column : hiddenColumns) {
        // A column hidden by default has no meaning in this set, as shows would not look for it
        // there.
        if (!hiddenByDefault(column)) hidden.insert(column);
    }
    if (extras) {
        std::set<MacGridColumn> kept;
        for (MacGridColumn column : *extras) {
            if (hiddenByDefault(column)) kept.insert(column);
        }
        // Absent and empty would show the same columns but compare unequal, so an empty set is not
        // kept.
        if (!kept.empty()) shownExtras = std::move(kept);
    }
}

MacGridColumns MacGridColumns::raw(std::set<MacGridColumn> hidden,
                                   std::optional<std::set<MacGridColumn>> shownExtras) {
    MacGridColumns columns;
    columns.hidden = std::move(hidden);
    columns.shownExtras = std::move(shownExtras);
    return columns;
}

MacGridColumns MacGridColumns::standard() {
    // Shows kind, tags, city, added and last; context is off for want of an extra.
    return MacGridColumns({MacGridColumn::crews}, std::nullopt);
}

MacGridColumns MacGridColumns::all() {
    std::set<MacGridColumn> extras;
    for (MacGridColumn column : MacGridColumnRules::allCases) {
        if (hiddenByDefault(column)) extras.insert(column);
    }
    return MacGridColumns({}, extras);
}

bool MacGridColumns::shows(MacGridColumn column) const {
    if (hiddenByDefault(column)) return shownExtras && shownExtras->contains(column);
    return !hidden.contains(column);
}

void MacGridColumns::toggle(MacGridColumn column) {
    if (hiddenByDefault(column)) {
        std::set<MacGridColumn> extras = shownExtras.value_or(std::set<MacGridColumn>{});
        // erase answers how many elements it removed, so zero means the column was off and has to
        // be added.
        if (!extras.erase(column)) extras.insert(column);
        // Turning off the last extra goes back to absent, matching the constructor.
        shownExtras = extras.empty() ? std::nullopt : std::optional(std::move(extras));
    } else if (!hidden.erase(column)) {
        hidden.insert(column);
    }
}

std::vector<MacGridColumn> MacGridColumns::shown() const {
    std::vector<MacGridColumn> list;
    for (MacGridColumn column : MacGridColumnRules::allCases) {
        if (shows(column)) list.push_back(column);
    }
    return list;
}

MacGridColumns MacGridColumns::drawn(bool showsSignals) const {
    if (showsSignals) return *this;
    MacGridColumns copy = *this;
    // Works on a copy, so the user's own choice for this column survives while it is not drawn.
    copy.hidden.insert(MacGridColumn::last);
    return copy;
}

namespace grid_columns_detail {

std::set<MacGridColumn> columnSet(const json::Json& value) {
    if (!value.is_array()) throw json::JsonError("json: bad value for columns");
    std::set<MacGridColumn> columns;
    for (const auto& item : value) {
        if (!item.is_string()) throw json::JsonError("json: bad value for columns");
        auto column = MacGridColumnRules::fromRaw(item.get<std::string>());
        if (!column) throw json::JsonError("json: bad value for columns");
        // A repeated name collapses in the set.
        columns.insert(*column);
    }
    return columns;
}

json::Json columnArray(const std::set<MacGridColumn>& columns) {
    json::Json array = json::Json::array();
    // The set iterates in enum order, so equal choices give the same array.
    for (MacGridColumn column : columns) array.push_back(std::string(MacGridColumnRules::rawValue(column)));
    return array;
}

// Every window's choice, or none at all when the file is missing or any entry is damaged.
std::map<std::string, MacGridColumns> readColumnsMap(const std::filesystem::path& url) {
    std::map<std::string, MacGridColumns> map;
    try {
        for (const auto& [window, entry] : mac_grid_window_file::read(url)) {
            // hidden is required, while shownExtras may be missing or null.
            if (!entry.contains("hidden")) return {};
            std::optional<std::set<MacGridColumn>> extras;
            if (auto found = entry.find("shownExtras"); found != entry.end() && !found->is_null()) {
                extras = columnSet(*found);
            }
            // Stored sets are kept as they are, so saving another window does not normalise this
            // one's contents. A stray context in hidden has no effect, since shows does not
            // consult hidden for it.
            map[window] = MacGridColumns::raw(columnSet(entry.at("hidden")), std::move(extras));
        }
    } catch (const std::exception&) {
        // This is what lets load fall back to the standard columns instead of throwing.
        return {};
    }
    return map;
}

}  // namespace grid_columns_detail

MacGridColumnsStore MacGridColumnsStore::beside(const std::filesystem::path& file) {
    return {file.parent_path() / fileName};
}

MacGridColumnsStore MacGridColumnsStore::inStateDir(const std::filesystem::path& folder) {
    return {folder / fileName};
}

MacGridColumns MacGridColumnsStore::load(std::string_view window) const {
    auto map = grid_columns_detail::readColumnsMap(url);
    if (auto found = map.find(std::string(window)); found != map.end()) return found->second;
    return MacGridColumns::standard();
}

void MacGridColumnsStore::save(const MacGridColumns& columns, std::string_view window) const {
    auto map = grid_columns_detail::readColumnsMap(url);
    map[std::string(window)] = columns;
    std::map<std::string, json::Json> entries;
    for (const auto& [name, entry] : map) {
        json::Json value{{"hidden", grid_columns_detail::columnArray(entry.hidden)}};
        if (entry.shownExtras) value["shownExtras"] = grid_columns_detail::columnArray(*entry.shownExtras);
        entries[name] = std::move(value);
    }
    mac_grid_window_file::write(url, entries);
}

}  // namespace plimsy
