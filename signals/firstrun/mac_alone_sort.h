// The sort of the people list shown before pairing: a column and its direction.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace plimsy {

struct MacAloneSort {
    enum class Key { person, last, messages, calls };
    static constexpr std::array<Key, 4> allKeys{Key::person, Key::last, Key::messages, Key::calls};

    Key key = Key::person;
    bool reversed = false;

    // Person, A to Z.
    static constexpr MacAloneSort aToZ() { return {}; }
    // The active column flips its direction; another column starts in its first one.
    MacAloneSort clicked(Key column) const { return {column, column == key ? !reversed : false}; }

    bool operator==(const MacAloneSort&) const = default;
};

std::string_view rawValue(MacAloneSort::Key key);
// Exactly "person", "last", "messages" or "calls".
std::optional<MacAloneSort::Key> macAloneSortKeyFromRaw(std::string_view raw);

}  // namespace plimsy
