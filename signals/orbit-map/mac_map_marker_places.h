// Where the count markers of full cells stand: each on its ring's middle line within its Type's
// dot area, at the clockwise end when it is free, else walked along the line (and then along the
// lines of the rings further out) to the first place clear, by the dots' gap at least, of the
// markers placed before it, of the centre disc and of the ring and Type labels (a joined marker,
// standing for cells of several places, may then stand anywhere on those lines, and last outside
// the outer ring within the map's area). A marker with no such place joins the placed marker it
// would lie on, the nearest of its own Type first (the first marker: the nearest of those after
// it); the markers are then placed again, so no two circles ever meet. Only a lone marker with no
// place stands at its free end all the same. Pure; any thread.
#pragma once

#include <vector>

#include "signals/orbit-map/mac_orbit_map_layout.h"

namespace plimsy {

// A full cell's marker before it has a place: its cell and count, and the line it may sit on.
struct MacMapMarkerWish {
    MacMapOverflow marker;  // layer, ring, hidden (x, y and size are set when placed)
    double radius = 0;      // the ring's middle line
    double start = 0;       // the Type's dot area, in radians
    double end = 0;
    bool fromStart = false;  // whether its free end is `start` rather than `end`
};

// The markers of the wishes, in the wishes' order (a joined one in its place of the marker it
// joined), over the layout's centre and ring labels, their circles sized by the layout's count
// measures.
std::vector<MacMapOverflow> placeMarkers(std::vector<MacMapMarkerWish> wishes,
                                         const MacOrbitMapLayout& layout);

}  // namespace plimsy
