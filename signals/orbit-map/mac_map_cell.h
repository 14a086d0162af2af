// One Type-and-Ring cell of the orbit map, and the people a cell's panel lists.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "people/model/placement.h"

namespace plimsy {

struct MacPersonRow;

struct MacMapCell {
    Layer layer = Layer::family;
    Ring ring = Ring::inner;

    // The rows, in their order, whose first line of the cell's Type has the cell's Ring. A
    // first line of that Type without a Ring, or at another Ring, leaves the row out; later
    // lines of the same Type are not looked at.
    std::vector<MacPersonRow> people(const std::vector<MacPersonRow>& rows) const;

    bool operator==(const MacMapCell&) const = default;
};

}  // namespace plimsy

template <>
struct std::hash<plimsy::MacMapCell> {
    std::size_t operator()(const plimsy::MacMapCell& cell) const noexcept {
        return static_cast<std::size_t>(cell.layer) * 8 + static_cast<std::size_t>(cell.ring);
    }
};
