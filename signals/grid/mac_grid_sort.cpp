/*
 * Maps the grid's headers and stored names to sort keys, and works out the sort that follows a
 * click. Clicks and arrows both go through keyFor, so a header shows an arrow exactly when
 * clicking it would flip the direction. The JSON form uses the names from rawValue in both
 * directions, which makes those names part of the saved format.
 */
#include "signals/grid/mac_grid_sort.h"

#include "people/base/json_coding.h"

namespace plimsy {

std::vector<MacGridSort::Key> MacGridSort::sortMenu(bool showsSignals) {
    std::vector<Key> keys;
    for (Key key : menu) {
        if (showsSignals || (key != Key::last && key != Key::lastCounts)) keys.push_back(key);
    }
    return keys;
}

MacGridSort::Key MacGridSort::keyFor(Header header) {
    switch (header) {
        case Header::person:
            return Key::name;
        case Header::type:
            return Key::typeRing;
        case Header::ring:
            return Key::ringType;
        case Header::pull:
            return Key::pullTypeRing;
        case Header::city:
            return Key::city;
        case Header::last:
            return Key::last;
        case Header::added:
            return Key::added;
    }
    return Key::ringType;
}

// From the city sort, clicking `last` gives {last, false}, the next click {last, true}, then
// {last, false} again. No header maps to `lastCounts`, so under that sort a click on `last` starts
// plain `last`, and no header has an arrow.
MacGridSort MacGridSort::clicked(Header header) const {
    Key wanted = keyFor(header);
    if (wanted == key) return {wanted, !reversed};
    return {wanted, false};
}

std::optional<bool> MacGridSort::arrow(Header header) const {
    if (keyFor(header) != key) return std::nullopt;
    return reversed;
}

std::string_view MacGridSort::rawValue(Key key) {
    switch (key) {
        case Key::ringType:
            return "ringType";
        case Key::typeRing:
            return "typeRing";
        case Key::last:
            return "last";
        case Key::lastCounts:
            return "lastCounts";
        case Key::pullTypeRing:
            return "pullTypeRing";
        case Key::city:
            return "city";
        case Key::name:
            return "name";
        case Key::added:
            return "added";
    }
    return "ringType";
}

// Searches `allKeys` through rawValue, so a new key needs an entry in both to be read back.
std::optional<MacGridSort::Key> MacGridSort::keyFromRaw(std::string_view raw) {
    for (Key key : allKeys) {
        if (rawValue(key) == raw) return key;
    }
    return std::nullopt;
}

json::Json toJson(const MacGridSort& sort) {
    return json::Json{{"key", std::string(MacGridSort::rawValue(sort.key))}, {"reversed", sort.reversed}};
}

MacGridSort gridSortFromJson(const json::Json& value) {
    if (!value.is_object()) throw json::JsonError("json: bad value for sort");
    MacGridSort sort;
    // An explicit null counts as missing and keeps the default.
    if (auto found = value.find("key"); found != value.end() && !found->is_null()) {
        if (!found->is_string()) throw json::JsonError("json: bad value for key");
        sort.key = MacGridSort::keyFromRaw(found->get<std::string>()).value_or(MacGridSort::Key::ringType);
    }
    if (auto found = value.find("reversed"); found != value.end() && !found->is_null()) {
        if (!found->is_boolean()) throw json::JsonError("json: bad value for reversed");
        sort.reversed = found->get<bool>();
    }
    return sort;
}

}  // namespace plimsy
