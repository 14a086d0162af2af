/*
 * Holds pane widths within fixed bounds and keeps the user's choices per window in a JSON file.
 * The rule functions hold no state: they take a kept, fitted or dragged width and bring it into
 * the range that limits gives. The store holds only a path, so each load reads the file again, and
 * save reads it, replaces one window's entry and writes the whole map back.
 */
#include "signals/navigation/mac_panes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "people/base/atomic_file.h"
#include "people/base/json.h"
#include "people/base/json_coding.h"
#include "people/base/unicode.h"

namespace plimsy {

namespace {

// Indexed by the enumerator's number, so the order must match MacPane. The texts are also the
// file's keys: after a rename, widths kept under the old key are ignored.
constexpr std::array<std::string_view, 3> paneNames{"mapList", "card", "composerTo"};

using WindowWidths = std::map<std::string, MacPaneWidths, std::less<>>;

// Each width may be missing or null; a top level that is not an object, or a width that is
// not a number, makes the whole file unreadable.
WindowWidths decodeFile(const std::string& text) {
    const auto document = json::decode(text);
    if (!document.is_object()) throw json::JsonError("not an object");
    WindowWidths windows;
    for (const auto& [name, entry] : document.items()) {
        if (!entry.is_object()) throw json::JsonError("not an object");
        MacPaneWidths widths;
        for (std::size_t i = 0; i < paneNames.size(); ++i) {
            const auto found = entry.find(std::string(paneNames[i]));
            if (found == entry.end() || found->is_null()) continue;
            if (!found->is_number()) throw json::JsonError("not a number");
            widths[static_cast<MacPane>(i)] = found->get<double>();
        }
        windows.emplace(name, widths);
    }
    return windows;
}

WindowWidths readFile(const std::filesystem::path& file) {
    const auto text = readFileIfPresent(file);
    if (!text) return {};
    try {
        return decodeFile(*text);
    } catch (const std::exception&) {
        // One bad entry discards every window's widths, because decodeFile throws before it can
        // return a partial map.
        return {};
    }
}

std::size_t characterCount(const std::string& name) {
    return unicode::graphemes(name).size();
}

}  // namespace

std::string_view rawValue(MacPane pane) {
    return paneNames[static_cast<std::size_t>(pane)];
}

std::optional<MacPane> macPaneFromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < paneNames.size(); ++i)
        if (paneNames[i] == raw) return static_cast<MacPane>(i);
    return std::nullopt;
}

MacPaneLimits limits(MacPane pane) {
    switch (pane) {
        case MacPane::mapList:
            return {128, 190, 360, true};
        case MacPane::card:
            return {260, 300, 520, false};
        case MacPane::composerTo:
            return {240, 300, 560, true};
    }
    return {0, 0, 0, true};
}

std::optional<double>& MacPaneWidths::operator[](MacPane pane) {
    switch (pane) {
        case MacPane::mapList:
            return mapList;
        case MacPane::card:
            return card;
        case MacPane::composerTo:
            break;
    }
    return composerTo;
}

const std::optional<double>& MacPaneWidths::operator[](MacPane pane) const {
    return const_cast<MacPaneWidths&>(*this)[pane];
}

namespace MacPaneRule {

double clamp(MacPane pane, double width) {
    const auto bounds = limits(pane);
    return std::min(std::max(width, bounds.minimum), bounds.maximum);
}

double fit(std::optional<double> widestName, double chrome) {
    // The negated test also catches NaN, which gets the standard 190 like zero and negative
    // widths.
    if (!widestName || !(*widestName > 0)) return limits(MacPane::mapList).standard;
    // Rounded up so that a fraction of a point does not cut the name: 170.3 with a chrome of 24
    // gives 195.
    return clamp(MacPane::mapList, std::ceil(*widestName + chrome));
}

double dragged(MacPane pane, double start, double dx) {
    // Here dx is the whole movement since the drag began, so start must not be the previous
    // result. From 300, moving 30 right narrows the card to 270 but widens composerTo to 330.
    return clamp(pane, limits(pane).growsRightward ? start + dx : start - dx);
}

double width(MacPane pane, const MacPaneWidths& kept, std::optional<double> fitted) {
    // A kept width wins over a fitted one and is clamped on each use, because the file may hold
    // any number: a card kept at 900 is drawn at 520.
    if (const auto& chosen = kept[pane]) return clamp(pane, *chosen);
    if (pane == MacPane::mapList && fitted) return clamp(pane, *fitted);
    return limits(pane).standard;
}

double mapList(double width, double mapWidth) {
    // The list's minimum wins over the map's: a width of 360 becomes 260 when mapWidth is 500, but
    // 128 when it is 300.
    return std::max(std::min(width, mapWidth - mapCircleMin), limits(MacPane::mapList).minimum);
}

std::vector<std::string> longestNames(const std::vector<std::string>& names, int count) {
    std::vector<std::pair<std::size_t, std::string>> kept;  // length, name
    if (count <= 0) return {};
    const auto longestFirst = [](const auto& a, const auto& b) { return a.first > b.first; };
    for (const auto& name : names) {
        const auto length = characterCount(name);
        if (kept.size() < static_cast<std::size_t>(count)) {
            kept.emplace_back(length, name);
        } else if (kept.back().first < length) {
            // The last entry is the shortest and, among equals, the latest, so only a strictly
            // longer name may replace it. With a count of 2, the names Al, Bo, Cy, Anna end as
            // Anna, Al.
            kept.back() = {length, name};
        } else {
            continue;
        }
        std::stable_sort(kept.begin(), kept.end(), longestFirst);
    }
    std::vector<std::string> result;
    for (auto& [length, name] : kept) result.push_back(std::move(name));
    return result;
}

}  // namespace MacPaneRule

MacPaneWidths MacPaneStore::load(std::string_view window) const {
    const auto windows = readFile(file_);
    const auto found = windows.find(window);
    return found == windows.end() ? MacPaneWidths{} : found->second;
}

void MacPaneStore::save(const MacPaneWidths& widths, std::string_view window) const {
    auto windows = readFile(file_);
    windows[std::string(window)] = widths;
    auto document = json::Json::object();
    for (const auto& [name, entry] : windows) {
        auto members = json::Json::object();
        for (std::size_t i = 0; i < paneNames.size(); ++i)
            if (const auto& width = entry[static_cast<MacPane>(i)])
                members[std::string(paneNames[i])] = *width;
        document[name] = members;
    }
    writeFileAtomically(file_, json::encode(document));
}

}  // namespace plimsy
