// The "+n" markers of full cells: one size rule for a marker's circle and the count written in
// it, and the places of the markers on the map, none over another.
//
// The count is written in the count font: the caption size times the window's text size. The
// view measures that font once (`MacMapCountType`) and the layout sizes every circle from it, so
// the circle grows with the text rather than the text shrinking into a fixed circle. Plain values,
// any thread.
#pragma once

#include <string_view>

namespace plimsy {

// What the count font's characters measure, in map points.
struct MacMapCountType {
    double widest = 0;  // the widest advance among "+", the digits and the group separator
    double height = 0;  // the height of the digits' ink

    bool operator==(const MacMapCountType&) const = default;
};

namespace MacMapCountMarkers {

// Kept between the count's ink and the circle's edge, and between two markers.
inline constexpr double air = 2;

// The diameter of the marker whose count reads `words`: the face size, or more where the words'
// ink (each character taken at the widest advance, corners and all) needs more, with its edge
// and a point of air inside it.
double diameter(std::string_view words, const MacMapCountType& type, double face);

}  // namespace MacMapCountMarkers

}  // namespace plimsy
