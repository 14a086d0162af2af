// The three zones of a focused dot that set a person's Pull when clicked: the half toward the
// middle of the map, a band through the dot's centre, and the half toward the outside.
#pragma once

#include <array>

#include "people/model/placement.h"

namespace plimsy {

enum class MacMapEdge { inner, centre, outer };

namespace MacMapEdges {

inline constexpr std::array<MacMapEdge, 3> allCases{MacMapEdge::inner, MacMapEdge::centre, MacMapEdge::outer};

// inner leans in, centre holds, outer lets drift.
inline Pull pull(MacMapEdge edge) {
    switch (edge) {
        case MacMapEdge::inner:
            return Pull::leanIn;
        case MacMapEdge::centre:
            return Pull::hold;
        case MacMapEdge::outer:
            return Pull::letDrift;
    }
    return Pull::hold;
}

}  // namespace MacMapEdges

}  // namespace plimsy
