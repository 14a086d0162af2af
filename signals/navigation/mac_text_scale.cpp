/*
 * Turns a text style, a zoom and a number of ladder steps into a point size. Zoom values are
 * snapped to the fixed steps before use, so a stray stored value cannot give an in-between scale.
 */
#include "signals/navigation/mac_text_scale.h"

#include <cmath>

namespace plimsy {

namespace {

struct StyleFacts {
    std::string_view raw;
    double size;
};

// Same order as MacTextStyle, whose number is the index.
constexpr std::array<StyleFacts, 10> styles{{
    {"largeTitle", 26},
    {"title", 22},
    {"title2", 17},
    {"title3", 15},
    {"headline", 13},
    {"body", 13},
    {"callout", 12},
    {"subheadline", 11},
    {"footnote", 10},
    {"caption", 10},
}};

}  // namespace

std::string_view rawValue(MacTextStyle style) {
    return styles[static_cast<std::size_t>(style)].raw;
}

std::optional<MacTextStyle> macTextStyleFromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < styles.size(); ++i)
        if (styles[i].raw == raw) return static_cast<MacTextStyle>(i);
    return std::nullopt;
}

double basePointSize(MacTextStyle style) {
    return styles[static_cast<std::size_t>(style)].size;
}
bool isBoldByDefault(MacTextStyle style) {
    return style == MacTextStyle::headline;
}

namespace MacTextScale {

double snapped(double value) {
    if (!std::isfinite(value) || value <= 0) return normal;
    double best = steps.front();
    for (const double step : steps)
        if (std::abs(step - value) < std::abs(best - value)) best = step;
    return best;
}

double bigger(double than) {
    // Snapping comes first, so 1.2 counts as 1.15 and grows to 1.3; at 2.0 it stays.
    const double current = snapped(than);
    for (const double step : steps)
        if (step > current) return step;
    return steps.back();
}

double smaller(double than) {
    const double current = snapped(than);
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        if (*step < current) return *step;
    return steps.front();
}

double sizesUp(double size, int by) {
    for (int i = 0; i < by; ++i) {
        for (const double rung : ladder) {
            if (rung > size) {
                size = rung;
                // Without this break, a single step would climb to the top rung, since size has
                // just changed. A size of 34 or more stays as it is.
                break;
            }
        }
    }
    return size;
}

double pointSize(MacTextStyle style, double scale, int up) {
    // The ladder applies before the zoom: body one step up at 1.15 is 15 times 1.15, rounded to
    // 17.
    return std::round(sizesUp(basePointSize(style), up) * snapped(scale));
}

}  // namespace MacTextScale

namespace MacTextShortcut {
bool isUnshiftedBigger(std::string_view characters, bool command, bool shift, bool option, bool control) {
    return characters == "=" && command && !shift && !option && !control;
}
}  // namespace MacTextShortcut

}  // namespace plimsy
