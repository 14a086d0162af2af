// What letting go of a dragged face on the orbit map means.
#pragma once

#include <string>

#include "people/model/placement.h"

namespace plimsy {

struct MacMapDrop {
    enum class Kind {
        none,   // the drop means nothing
        ring,   // the person stays in the Type and moves to another Ring
        place,  // a person dragged from the tray is placed in the Type at the Ring
        move,   // the person's line moves from one Type to another, at the Ring under the point
    };

    Kind kind = Kind::none;
    std::string row;              // the person row's id; empty for none
    Layer from = Layer::family;   // move: the Type the line leaves; ring and place: the same as `layer`
    Layer layer = Layer::family;  // the Type the person ends up in (a move's `to`)
    Ring ring = Ring::inner;

    static MacMapDrop nothing() { return {}; }
    static MacMapDrop toRing(std::string row, Layer layer, Ring ring) {
        return {Kind::ring, std::move(row), layer, layer, ring};
    }
    static MacMapDrop place(std::string row, Layer layer, Ring ring) {
        return {Kind::place, std::move(row), layer, layer, ring};
    }
    static MacMapDrop move(std::string row, Layer from, Layer to, Ring ring) {
        return {Kind::move, std::move(row), from, to, ring};
    }

    Layer to() const { return layer; }

    bool operator==(const MacMapDrop&) const = default;
};

}  // namespace plimsy
