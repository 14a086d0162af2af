// What lies under a point of the orbit map, what a drop there means, and the focused dot's zones.
#include <cmath>
#include <limits>

#include "signals/orbit-map/mac_map_focus.h"
#include "signals/orbit-map/mac_orbit_map_layout.h"

namespace plimsy {

// Band i runs from edges[i] up to but not including edges[i + 1], so a point exactly on a shared
// edge belongs to the outer band. With edges 40, 80, 120, a distance of 80 falls in the second
// band, while 39 and 120 have no Ring.
std::optional<Ring> MacOrbitMapLayout::ring(double x, double y) const {
    if (edges.size() < allRings.size() + 1) return std::nullopt;
    const double d = distance(x, y);
    // Written as a negated range so that a NaN distance, which fails both comparisons, is turned
    // away too.
    if (!(d >= edges.front() && d < edges[allRings.size()])) return std::nullopt;
    for (std::size_t i = 0; i < allRings.size(); ++i) {
        if (d < edges[i + 1]) return allRings[i];
    }
    return std::nullopt;
}

// The Type whose sector angle is closest to the point's direction, however far out the point lies.
// The exact centre has no direction and so no Type; on a tie the earlier sector stays, as only a
// strictly smaller separation replaces it.
std::optional<Layer> MacOrbitMapLayout::layer(double x, double y) const {
    if (x == cx && y == cy) return std::nullopt;
    const double pointing = std::atan2(y - cy, x - cx);
    std::optional<Layer> nearest;
    double best = std::numeric_limits<double>::infinity();
    for (Layer candidate : sectors) {
        const double separation = apart(angle(candidate), pointing);
        if (separation < best) {
            best = separation;
            nearest = candidate;
        }
    }
    return nearest;
}

std::optional<MacMapCell> MacOrbitMapLayout::cell(double x, double y) const {
    auto band = ring(x, y);
    if (!band) return std::nullopt;
    auto type = layer(x, y);
    if (!type) return std::nullopt;
    return MacMapCell{*type, *band};
}

// Where dots overlap, the one with the nearest centre wins, not the one listed last. With size 20
// and hitSlop 4 the reach is 14: a point 10 across and 9 down gives 181, within 196, so it hits.
std::optional<MacMapDot> MacOrbitMapLayout::hit(double x, double y) const {
    const MacMapDot* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const MacMapDot& d : dots) {
        const double dx = x - d.x;
        const double dy = y - d.y;
        const double squared = dx * dx + dy * dy;
        const double reach = d.size / 2 + metrics.hitSlop;
        if (squared <= reach * reach && squared < best) {
            best = squared;
            nearest = &d;
        }
    }
    if (!nearest) return std::nullopt;
    return *nearest;
}

// Unlike hit(), the first marker that holds the point is taken and no slop is added. A marker
// without a size is tested as a circle of the face measure.
std::optional<MacMapOverflow> MacOrbitMapLayout::overflowHit(double x, double y) const {
    for (const MacMapOverflow& marker : overflow) {
        const double reach = (marker.size > 0 ? marker.size : metrics.face) / 2;
        const double dx = x - marker.x;
        const double dy = y - marker.y;
        if (dx * dx + dy * dy <= reach * reach) return marker;
    }
    return std::nullopt;
}

// An empty `from` means the person was not dragged out of a cell, so the drop places them.
// Otherwise a change of Type is a move even when the Ring changes as well, and a drop back on the
// same cell does nothing.
MacMapDrop MacOrbitMapLayout::drop(const std::string& row, std::optional<MacMapCell> from, double x,
                                   double y) const {
    auto band = ring(x, y);
    if (!band) return MacMapDrop::nothing();
    auto type = layer(x, y);
    if (!type) return MacMapDrop::nothing();
    if (!from) return MacMapDrop::place(row, *type, *band);
    if (from->layer == *type) {
        if (from->ring == *band) return MacMapDrop::nothing();
        return MacMapDrop::toRing(row, *type, *band);
    }
    return MacMapDrop::move(row, from->layer, *type, *band);
}

std::optional<MacMapDot> MacOrbitMapLayout::dotFor(const MacMapFocus& focus) const {
    for (const MacMapDot& d : dots) {
        if (d.row == focus.row && d.layer == focus.layer) return d;
    }
    return std::nullopt;
}

// Measured by the focus size, not the dot's own, so the zones fit the focused dot.
bool MacOrbitMapLayout::onFocus(const MacMapDot& d, double x, double y) const {
    const double dx = x - d.x;
    const double dy = y - d.y;
    const double reach = metrics.focus / 2 + metrics.hitSlop;
    return dx * dx + dy * dy <= reach * reach;
}

// The zone depends on how much nearer or further from the centre the point is than the dot. With
// centreBand 6 and a dot at 100, a point at 97 is centre, 92 inner and 108 outer. onFocus() comes
// first, since points elsewhere around the ring share those distances.
std::optional<MacMapEdge> MacOrbitMapLayout::edge(const MacMapDot& d, double x, double y) const {
    if (d.layer == Layer::providers) return std::nullopt;  // Providers have no Pull
    if (!onFocus(d, x, y)) return std::nullopt;
    const double diff = distance(x, y) - distance(d.x, d.y);
    if (std::abs(diff) <= metrics.centreBand) return MacMapEdge::centre;
    return diff < 0 ? MacMapEdge::inner : MacMapEdge::outer;
}

}  // namespace plimsy
