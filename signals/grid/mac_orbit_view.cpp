/*
 * Keeps a JSON object of window names to view names in one file. Loading and saving both start
 * from the same tolerant read, and a save writes the whole object back, not just its own entry.
 */
#include "signals/grid/mac_orbit_view.h"

#include <map>
#include <string>

#include "people/base/atomic_file.h"
#include "people/base/json_coding.h"

namespace plimsy {

namespace {

// Window name to its view's name; a damaged file reads as no entries.
std::map<std::string, json::Json> readViews(const std::filesystem::path& url) {
    std::map<std::string, json::Json> views;
    auto text = readFileIfPresent(url);
    if (!text) return views;
    try {
        json::Json root = json::decode(*text);
        if (!root.is_object()) return {};
        // Values stay as raw JSON, so an entry that is not a known view name still goes back
        // unchanged when another window is saved.
        for (const auto& [window, entry] : root.items()) views[window] = entry;
    } catch (const std::exception&) {
        return {};
    }
    return views;
}

}  // namespace

std::string_view rawValue(MacOrbitView view) { return view == MacOrbitView::grid ? "grid" : "map"; }

MacOrbitView MacOrbitViewStore::load(std::string_view window) const {
    auto views = readViews(url);
    auto found = views.find(std::string(window));
    // The string check must come before the conversion, which throws on a number or an object.
    if (found != views.end() && found->second.is_string() && found->second.get<std::string>() == "grid") {
        return MacOrbitView::grid;
    }
    return MacOrbitView::map;
}

void MacOrbitViewStore::save(MacOrbitView view, std::string_view window) const {
    json::Json root = json::Json::object();
    for (const auto& [name, entry] : readViews(url)) root[name] = entry;
    // Set after the copy loop, so the new view replaces this window's old entry.
    root[std::string(window)] = std::string(rawValue(view));
    writeFileAtomically(url, json::encode(root));
}

}  // namespace plimsy
