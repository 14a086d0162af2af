// The person line the map has picked out (its focused dot), and where the focus goes after a
// drop.
#pragma once

#include <optional>
#include <string>

#include "people/model/placement.h"
#include "signals/orbit-map/mac_map_drop.h"

namespace plimsy {

struct MacMapFocus {
    std::string row;  // a person row's id
    Layer layer = Layer::family;

    struct AfterDrop;

    // After a drop that took, the moved person's line in the Type where the person now is, with
    // that person's card; nothing after a drop that did not take or meant nothing.
    static AfterDrop after(const MacMapDrop& drop, bool took);

    bool operator==(const MacMapFocus&) const = default;
};

struct MacMapFocus::AfterDrop {
    std::optional<MacMapFocus> focus;     // the line to focus
    std::optional<std::string> openCard;  // the row whose card to open
    bool operator==(const AfterDrop&) const = default;
};

}  // namespace plimsy
