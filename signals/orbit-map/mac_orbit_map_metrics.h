// The lengths the orbit map is drawn with, in points of the map area.
#pragma once

#include <optional>

#include "signals/orbit-map/mac_map_count_markers.h"

namespace plimsy {

struct MacOrbitMapMetrics {
    double you = 22;            // radius kept for the centre
    double face = 26;           // full dot size; overflow markers and ring-label clearance
    double initialsFrom = 11;   // dot size that splits the size search; initials show from here
    double minDot = 5;          // smallest dot size
    double gap = 2;             // between neighbouring dots and neighbouring tracks
    double rim = 30;            // between the outer ring and the top of the area (and the foot strip)
    double foot = 56;           // strip at the bottom kept free of the circle
    double focus = 40;          // size of a focused dot
    double centreBand = 5;      // radial half-width of a focused dot's middle zone
    double labelLane = 40;      // width of the ring-label lane above the centre
    double ringLabelInset = 9;  // depth of a ring label below its ring's outer edge
    double typeLabel = 120;     // width of a Type label box
    double side = 80;           // margin kept on each side of the circle for Type labels
    double tray = 190;          // width of the tray column on the left
    double dragSlop = 4;        // the map view's drag threshold
    double hitSlop = 3;         // reach added to dot radii in hit tests
    // The count font's measures, which size the count markers; none keeps them at face.
    MacMapCountType count;
    // The drawn ring labels' box at the text size, which the count markers keep clear of; none
    // (0): the lane's width and twice the inset.
    double ringLabelWidth = 0;
    double ringLabelHeight = 0;
    // The drawn Type labels' height at the text size, which the count markers keep clear of; none
    // (0): they are not.
    double typeLabelHeight = 0;

    // The tray's width while a person's card is open beside the map.
    static constexpr double trayWithCard = 128;

    static const MacOrbitMapMetrics& standard();

    // A copy with the tray replaced by the given width and the side margin raised to the given
    // one when that is larger (never lowered); an absent argument changes nothing.
    MacOrbitMapMetrics with(std::optional<double> trayWidth,
                            std::optional<double> sideMargin = std::nullopt) const;

    bool operator==(const MacOrbitMapMetrics&) const = default;
};

}  // namespace plimsy
