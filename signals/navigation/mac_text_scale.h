// Text roles of the pages with their base sizes, the zoom steps, and the point size a role is
// drawn at for a zoom and a number of ladder steps up.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace plimsy {

enum class MacTextStyle {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    body,
    callout,
    subheadline,
    footnote,
    caption
};

std::string_view rawValue(MacTextStyle style);
std::optional<MacTextStyle> macTextStyleFromRaw(std::string_view raw);
double basePointSize(MacTextStyle style);
bool isBoldByDefault(MacTextStyle style);

namespace MacTextScale {

inline constexpr std::array<double, 7> steps{0.85, 1.0, 1.15, 1.3, 1.5, 1.75, 2.0};
inline constexpr double normal = 1.0;
inline constexpr std::string_view defaultsKey = "PlimsyMacTextScale";
inline constexpr std::array<double, 10> ladder{10, 11, 12, 13, 15, 17, 22, 26, 30, 34};

// The nearest step (a tie goes to the smaller); a value that is not a positive finite number
// snaps to 1.
double snapped(double value);
double bigger(double than);
double smaller(double than);
double sizesUp(double size, int by);
double pointSize(MacTextStyle style, double scale, int sizesUp);

}  // namespace MacTextScale

// Ctrl with "=" and no other modifier enlarges the text like Ctrl with "+".
namespace MacTextShortcut {
bool isUnshiftedBigger(std::string_view characters, bool command, bool shift, bool option, bool control);
}

}  // namespace plimsy
