// Text sizes that do not follow the type scale or the text zoom: the ring map, initials inside a
// circle, big counts, the ring diagram and the crew glyph. No Qt.
#pragma once

namespace plimsy::PlimsyStyle {

namespace MapText {
inline constexpr double ringLabel = 9;
inline constexpr double initialsFloor = 6;
inline constexpr double initialsShare = 0.36;
}  // namespace MapText

inline constexpr double bigNumberSize = 52;

// Point size of initials in a circle: diameter × ratio, never below `minimum`; a product that is
// not a number gives the minimum.
double initialsSize(double diameter, double ratio, double minimum);
// The ring map's rule: share 0.36, floor 6.
double mapInitialsSize(double diameter);

namespace SaturnText {
inline constexpr double ringLabel = 9;
inline constexpr double laneLabel = 12;
inline constexpr double dotText = 10;
}  // namespace SaturnText

struct RGBFractions {
    double red;
    double green;
    double blue;
};

namespace CrewGlyph {
inline constexpr double side = 120;
inline constexpr double letterSize = side / 2;
inline constexpr RGBFractions groundRGB{0.84, 0.66, 0.33};
inline constexpr RGBFractions inkRGB{0.13, 0.06, 0.09};
}  // namespace CrewGlyph

}  // namespace plimsy::PlimsyStyle
