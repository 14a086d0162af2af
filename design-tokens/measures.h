// Corner radii, spacing steps and sizes of the styled components, in points (logical pixels).
#pragma once

#include <limits>

namespace plimsy::PlimsyStyle {

namespace Radius {
inline constexpr double tile = 20;
inline constexpr double card = 22;
inline constexpr double hero = 24;
inline constexpr double roundCard = 26;
inline constexpr double sheetTop = 26;
inline constexpr double group = 18;
inline constexpr double answerTile = 14;
inline constexpr double edgeButton = 16;
inline constexpr double bottomBox = 16;
inline constexpr double search = 12;
inline constexpr double iconSquare = 10;
inline constexpr double strip = 12;
// Fully rounded ends: drawn radii are clamped to half the shorter side, so this draws a capsule.
inline constexpr double pill = std::numeric_limits<double>::infinity();
}  // namespace Radius

namespace Space {
inline constexpr double xs = 4;
inline constexpr double s = 8;
inline constexpr double m = 12;
inline constexpr double l = 16;
inline constexpr double xl = 22;
inline constexpr double xxl = 32;
inline constexpr double gutter = 16;
inline constexpr double tileGap = 10;
inline constexpr double aboveSection = 22;
inline constexpr double chipGap = 8;
}  // namespace Space

namespace Size {
inline constexpr double tapTarget = 44;
inline constexpr double chip = 34;
inline constexpr double row = 56;
inline constexpr double primary = 54;
inline constexpr double cardAction = 32;
inline constexpr double searchField = 42;
inline constexpr double answerTile = 58;
inline constexpr double backCircle = 44;
inline constexpr double helpRing = 40;
inline constexpr double face = 40;
inline constexpr double faceLarge = 84;
inline constexpr double iconSquare = 34;
inline constexpr double tileMinHeight = 128;
inline constexpr double heroMinHeight = 170;
inline constexpr double progressBar = 4;
inline constexpr double progressRing = 24;
inline constexpr double band = 8;
inline constexpr double stripe = 4;
inline constexpr double check = 26;
inline constexpr double edgeSide = 34;
inline constexpr double grabberWidth = 38;
inline constexpr double grabberHeight = 5;
inline constexpr double textFloor = 12;
inline constexpr double chipText = 14;
inline constexpr double chipStroke = 1.4;
inline constexpr double buttonStroke = 1.6;
// A plain factor between 0 and 1, not a length.
inline constexpr double disabledOpacity = 0.4;
// Declared with the components that use them.
inline constexpr double answerTileCompact = 48;
inline constexpr double segment = 34;
inline constexpr double segmentMinWidth = 44;
inline constexpr double segmentCompact = 22;
inline constexpr double segmentCompactMinWidth = 26;
inline constexpr double doneGlyph = 76;
}  // namespace Size

// The radius actually drawn for a rounded rectangle: never more than half the shorter side,
// so `Radius::pill` (infinite) gives a capsule.
constexpr double drawnRadius(double radius, double width, double height) {
    const double half = (width < height ? width : height) / 2;
    if (!(radius > 0) || half <= 0) return 0;
    return radius < half ? radius : half;
}

}  // namespace plimsy::PlimsyStyle
