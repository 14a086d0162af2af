// The people grid's sort: what to order by and in which direction, the sortable headers and
// what clicking one does, and the sort's JSON form.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "people/base/json.h"

namespace plimsy {

struct MacGridSort {
    enum class Key { ringType, typeRing, last, lastCounts, pullTypeRing, city, name, added };
    enum class Header { person, type, ring, pull, city, last, added };

    static constexpr std::array<Key, 8> allKeys{Key::ringType,     Key::typeRing, Key::last, Key::lastCounts,
                                                Key::pullTypeRing, Key::city,     Key::name, Key::added};
    // The keys of the sort menu; the person header gives `name`.
    static constexpr std::array<Key, 7> menu{Key::ringType,     Key::typeRing, Key::last, Key::lastCounts,
                                             Key::pullTypeRing, Key::city,     Key::added};

    Key key = Key::ringType;
    bool reversed = false;

    static constexpr MacGridSort standard() { return {Key::ringType, false}; }
    static constexpr MacGridSort ringTypeSort() { return {Key::ringType, false}; }
    static constexpr MacGridSort lastNewest() { return {Key::last, false}; }
    static constexpr MacGridSort lastOldest() { return {Key::last, true}; }
    static constexpr MacGridSort nameSort() { return {Key::name, false}; }

    // The menu's keys; without the Mac's signals, less the two sorts by last contact.
    static std::vector<Key> sortMenu(bool showsSignals);

    static Key keyFor(Header header);
    // The same key reversed when the header's key is the current one, else the header's key.
    MacGridSort clicked(Header header) const;
    // No arrow for another key's header; else the current direction.
    std::optional<bool> arrow(Header header) const;

    static std::string_view rawValue(Key key);
    static std::optional<Key> keyFromRaw(std::string_view raw);

    bool operator==(const MacGridSort&) const = default;
};

// {"key": raw value, "reversed": flag}.
json::Json toJson(const MacGridSort& sort);
// Lenient: a missing or unknown key is ringType, a missing "reversed" false; a value of the
// wrong JSON type throws json::JsonError.
MacGridSort gridSortFromJson(const json::Json& value);

}  // namespace plimsy
