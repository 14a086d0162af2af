/*
 * Turns the two views into their stored texts and back, and keeps each window's choice in one JSON
 * object. Loading and saving start from the same tolerant read, which gives an empty set of
 * choices for a missing or malformed file. Loading then falls back to the map, while saving
 * changes one entry and writes the whole object again.
 */
#include "signals/orbit-map/mac_orbit_view.h"

#include <map>
#include <string>

#include "people/base/atomic_file.h"
#include "people/base/json_coding.h"
#include "signals/reading/high_water.h"

namespace plimsy {

namespace {

// The whole object of window names to texts, or an empty one when the file is missing,
// unreadable or anything but such an object.
std::map<std::string, std::string> readChoices(const std::filesystem::path& url) {
    std::map<std::string, std::string> choices;
    auto text = readFileIfPresent(url);
    if (!text) return choices;
    try {
        json::Json root = json::decode(*text);
        if (!root.is_object()) return {};
        for (const auto& [window, value] : root.items()) {
            // One value that is not text discards the entries already collected:
            // {"a":"grid","b":1} reads as no choices at all.
            if (!value.is_string()) return {};
            choices[window] = value.get<std::string>();
        }
    } catch (const std::exception&) {
        return {};
    }
    return choices;
}

}  // namespace

std::string_view MacOrbitViews::rawValue(MacOrbitView view) {
    return view == MacOrbitView::grid ? "grid" : "map";
}

std::optional<MacOrbitView> MacOrbitViews::fromRaw(std::string_view raw) {
    if (raw == "map") return MacOrbitView::map;
    if (raw == "grid") return MacOrbitView::grid;
    return std::nullopt;
}

MacOrbitViewStore MacOrbitViewStore::beside(const HighWaterStore& highWater) {
    return {highWater.url().parent_path() / fileName};
}

MacOrbitViewStore MacOrbitViewStore::inStateDir(const std::filesystem::path& folder) {
    return {folder / fileName};
}

MacOrbitView MacOrbitViewStore::load(std::string_view window) const {
    auto choices = readChoices(url);
    auto found = choices.find(std::string(window));
    // An unknown text such as "list" gives the map, just like a window with no entry.
    return found != choices.end() && found->second == "grid" ? MacOrbitView::grid : MacOrbitView::map;
}

void MacOrbitViewStore::save(MacOrbitView view, std::string_view window) const {
    auto choices = readChoices(url);
    // The other windows' texts are written back as they were read, even when they name neither
    // view.
    choices[std::string(window)] = std::string(MacOrbitViews::rawValue(view));
    json::Json root = json::Json::object();
    for (const auto& [name, value] : choices) root[name] = value;
    writeFileAtomically(url, json::encode(root));
}

}  // namespace plimsy
