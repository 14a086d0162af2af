// The geometry of the orbit map: "You" in the middle, five Ring bands around it and six Type
// sectors through them, one dot per placed line, an overflow marker per crowded cell, the ring
// and Type labels, and the unplaced people for the tray. Built in one go from the shown rows and
// the map area's size; an immutable value the map view draws as it stands and hit-tests.
//
// Lengths are points of the map area: origin at its top-left corner, x to the right, y down.
// Angles are radians from the positive x axis, growing clockwise on screen.
// Every operation is a pure function of values and may run on any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/model/placement.h"
#include "signals/orbit-map/mac_map_cell.h"
#include "signals/orbit-map/mac_map_drop.h"
#include "signals/orbit-map/mac_map_edge.h"
#include "signals/orbit-map/mac_orbit_map_metrics.h"

namespace plimsy {

struct MacPersonRow;
struct MacMapFocus;

// One placed line's dot.
struct MacMapDot {
    std::string row;  // the person row's id
    Layer layer = Layer::family;
    Ring ring = Ring::inner;
    std::optional<Pull> pull;
    double x = 0;
    double y = 0;
    std::string initials;
    bool photo = false;
    double size = 0;  // diameter; the same for every dot of a ring

    // The row's id, "|" and the Type's raw value: unique on one map.
    std::string id() const;

    bool operator==(const MacMapDot&) const = default;
};

// The "+n" marker of a cell that holds more people than it shows. Where the map has no room for
// each full cell's marker apart, one marker stands for several cells: `also` lists the others,
// `hidden` counts the people of them all, and a click lists the first cell's.
struct MacMapOverflow {
    Layer layer = Layer::family;
    Ring ring = Ring::inner;
    std::int64_t hidden = 0;  // people of the cell (and of `also`'s) without a dot
    double x = 0;
    double y = 0;
    double size = 0;  // the circle's diameter, from the count's words (MacMapCountMarkers)
    std::vector<MacMapCell> also;

    MacMapCell cell() const { return {layer, ring}; }

    bool operator==(const MacMapOverflow&) const = default;
};

// A ring or Type label's anchor; `side` says where its box lies: −1 left of the anchor, 1 right
// of it, 0 centred on it.
template <typename Key>
struct MacMapLabel {
    Key key{};
    double x = 0;
    double y = 0;
    int side = 0;

    bool operator==(const MacMapLabel&) const = default;
};

struct MacMapBox {
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;

    bool operator==(const MacMapBox&) const = default;
};

struct MacOrbitMapLayout {
    // Which end of a sector's arc gives up length to the ring-label lane.
    enum class LaneEnd { none, start, end };

    // The Types clockwise from the top; Community comes last, after Providers.
    static constexpr std::array<Layer, 6> sectors{Layer::family,   Layer::friend_,   Layer::social,
                                                  Layer::business, Layer::providers, Layer::community};
    static constexpr double sectorHalfDegrees = 24;
    // The rings' outer edges as fractions of the drawing radius, and the fraction of the Inner
    // ring's inner edge.
    static constexpr std::array<double, 5> bandOuter{7.0 / 30, 31.0 / 75, 46.0 / 75, 367.0 / 450, 1.0};
    static constexpr double bandStart = 0.07;
    static constexpr double initialsShare = 0.4;
    static constexpr double initialsFloor = 5;
    static constexpr double capWidth = 0.95;  // one capital's width as a share of the font size

    double width = 0;
    double height = 0;
    MacOrbitMapMetrics metrics;
    double cx = 0;
    double cy = 0;
    // edges[0] is the Inner ring's inner edge, edges[i + 1] the outer edge of ring i (Ring
    // order); ring i is the band [edges[i], edges[i + 1]).
    std::vector<double> edges;
    double dot = 0;                              // the smallest dot size in use; face when nobody has a dot
    std::vector<MacMapDot> dots;                 // by sector, then Ring, then the cell's order
    std::vector<MacMapOverflow> overflow;        // in the same order
    std::vector<std::string> tray;               // ids of the unplaced rows, in row order
    std::vector<MacMapLabel<Ring>> ringLabels;   // five, in Ring order
    std::vector<MacMapLabel<Layer>> typeLabels;  // six, in sector order

    // The layout of the rows in a width × height area. A Type or Ring filter keeps only the
    // lines of that Type or Ring; the tray lists every unplaced row whatever the filters.
    static MacOrbitMapLayout build(const std::vector<MacPersonRow>& rows, std::optional<Layer> type,
                                   std::optional<Ring> ring, double width, double height,
                                   const MacOrbitMapMetrics& metrics = MacOrbitMapMetrics::standard());
    // The same over rows the caller holds elsewhere, in order: no row is copied. Every pointer
    // must stay valid for the call.
    static MacOrbitMapLayout buildOver(const std::vector<const MacPersonRow*>& rows,
                                       std::optional<Layer> type, std::optional<Ring> ring, double width,
                                       double height,
                                       const MacOrbitMapMetrics& metrics = MacOrbitMapMetrics::standard());

    // --- Angles ---
    // The Type's centre angle: Family −60°, then 60° further per sector.
    static double angle(Layer layer);
    static double angleDegrees(Layer layer);
    // The six sector boundaries, each Type's centre angle plus 30°, in sector order.
    static std::array<double, 6> spokes();
    // The separation of two angles, folded into [0, π].
    static double apart(double a, double b);
    static LaneEnd laneEnd(Layer layer);
    // The arc length a track of radius r spanning `arc` radians gives up to a lane of width w.
    static double laneCut(double w, double r, double arc);

    // --- Initials ---
    // The text on a dot: two initials of the name's first two parts that start with a letter
    // (parts split at spaces and hyphens), the first two letters of a single such part, or "?".
    static std::string initials(std::string_view name);
    static double initialsSize(double dotSize);
    static bool twoLettersFit(double fontSize, double dotSize);

    // --- Derived values ---
    double footTop() const { return height - metrics.foot; }
    double outer() const { return edges.empty() ? 0 : edges.back(); }
    std::int64_t placedLines() const;
    bool faces() const { return dot >= metrics.initialsFrom; }
    bool lettered(const MacMapDot& d) const { return d.size >= metrics.initialsFrom - 1e-9; }
    double distance(double x, double y) const;

    // --- Label boxes ---
    MacMapBox ringLabelBox(const MacMapLabel<Ring>& label) const;
    MacMapBox box(const MacMapLabel<Layer>& label, double labelHeight) const;
    // Whether a circle of diameter face (or the given one) centred on the point reaches into
    // the label's box.
    bool badgeCovers(const MacMapLabel<Ring>& label, double x, double y) const;
    bool badgeCovers(const MacMapLabel<Ring>& label, double x, double y, double diameter) const;

    // --- Hit tests (map points) ---
    // The Ring band under the point; none inside the centre disc or at or beyond the outer edge.
    // A point exactly on an edge belongs to the ring outside it.
    std::optional<Ring> ring(double x, double y) const;
    // The Type whose centre angle is nearest; none only at the exact centre.
    std::optional<Layer> layer(double x, double y) const;
    std::optional<MacMapCell> cell(double x, double y) const;
    // The nearest dot whose reach (its radius plus hitSlop) holds the point; ties to the
    // earlier dot.
    std::optional<MacMapDot> hit(double x, double y) const;
    // The first marker whose circle holds the point.
    std::optional<MacMapOverflow> overflowHit(double x, double y) const;
    // What dropping the row's face at the point means; `from` is the cell the drag started in,
    // absent for a face dragged from the tray.
    MacMapDrop drop(const std::string& row, std::optional<MacMapCell> from, double x, double y) const;

    // --- Focus ---
    // The focused line's dot; none when it has none (hidden in an overflow, filtered out, gone).
    std::optional<MacMapDot> dotFor(const MacMapFocus& focus) const;
    // Whether the point lies on the dot drawn at the focused size.
    bool onFocus(const MacMapDot& d, double x, double y) const;
    // Which zone of the focused dot the point is on; none off the dot and on a Providers dot.
    std::optional<MacMapEdge> edge(const MacMapDot& d, double x, double y) const;

    bool operator==(const MacOrbitMapLayout&) const = default;
};

}  // namespace plimsy
