/*
 * Keeps the type scale in constant tables and answers lookups from them by enumerator or by raw
 * name. Each role lookup uses the enumerator's value as a row index, so table order and enum order
 * must change together. The name lookups walk generated lists of enumerators and go through the
 * same role functions, which leaves the names in one place. Two scaling rules sit beside the
 * tables: system sizes are rounded to whole points, while drawn sizes keep their fraction but have
 * a lower limit.
 */
#include "design-tokens/type_scale.h"

#include <algorithm>
#include <cmath>

#include "design-tokens/measures.h"

namespace plimsy::PlimsyStyle {

namespace {
using enum FontWeight;
using enum SystemTextStyle;
constexpr FontDesign standard = FontDesign::standard;
constexpr FontDesign serif = FontDesign::serif;

// Rows stand in the declaration order of TextStyle. A surplus row fails to compile, but a missing
// one is silently filled with zeros and an empty name. Tracking is in points and not relative to
// the size: -0.68 at 34 points is -0.02 of the size.
constexpr std::array<TextRole, textStyleCount> textRoles{{
    {"largeTitle", 34, heavy, standard, SystemTextStyle::largeTitle, -0.68, false},
    {"flowTitle", 28, heavy, standard, title, 0, false},
    {"hero", 30, medium, serif, title, -0.3, false},
    {"nav", 17, bold, standard, headline, 0, false},
    {"personName", 21, heavy, standard, title2, -0.21, false},
    {"tileName", 17, heavy, standard, headline, -0.17, false},
    {"button", 17, heavy, standard, headline, 0, false},
    {"bodyLarge", 16, regular, standard, SystemTextStyle::body, 0, false},
    {"body", 15, regular, standard, SystemTextStyle::body, 0, false},
    {"rowTitle", 16, semibold, standard, SystemTextStyle::body, 0, false},
    {"link", 15, semibold, standard, SystemTextStyle::body, 0, false},
    {"chip", 14, semibold, standard, subheadline, 0, false},
    {"answer", 14.5, bold, standard, subheadline, 0, false},
    {"cardAction", 13.5, bold, standard, subheadline, 0, false},
    {"subLine", 13, regular, standard, footnote, 0, false},
    {"tilePill", 13, bold, standard, footnote, 0, false},
    {"sectionHeader", 12.5, bold, standard, SystemTextStyle::caption, 1.125, true},
    {"caption", 12, regular, standard, SystemTextStyle::caption, 0, false},
}};

// The second number is the size after the floor of 12, entered by hand: 11.5 is followed by 12,
// 14.5 by 14.5. Change both together.
constexpr std::array<TileTextRole, tileTextCount> tileRoles{{
    {"name", 14.5, 14.5, heavy, standard, subheadline},
    {"rowName", 13.5, 13.5, heavy, standard, subheadline},
    {"count", 12, 12, regular, standard, SystemTextStyle::caption},
    {"last", 11, 12, regular, standard, caption2},
    {"pill", 11.5, 12, bold, standard, SystemTextStyle::caption},
    {"heroKicker", 10.5, 12, heavy, standard, caption2},
    {"heroName", 26, 26, medium, serif, title},
    {"heroCount", 13, 13, regular, standard, footnote},
    {"heroPill", 14, 14, bold, standard, subheadline},
    {"heroLast", 11.5, 12, regular, standard, SystemTextStyle::caption},
}};

// Builds the list by casting 0 to N - 1, so the enum must number its values from zero without gaps
// and N must match its length.
template <typename Enum, std::size_t N>
constexpr std::array<Enum, N> enumerate() {
    std::array<Enum, N> all{};
    for (std::size_t i = 0; i < N; ++i) all[i] = static_cast<Enum>(i);
    return all;
}
constexpr auto textStyles = enumerate<TextStyle, textStyleCount>();
constexpr auto tileTexts = enumerate<TileText, tileTextCount>();
}  // namespace

double systemPointSize(SystemTextStyle style) {
    switch (style) {
        case SystemTextStyle::largeTitle:
            return 26;
        case title:
            return 22;
        case title2:
            return 17;
        case title3:
            return 15;
        case headline:
            return 13;
        case SystemTextStyle::body:
            return 13;
        case callout:
            return 12;
        case subheadline:
            return 11;
        case footnote:
            return 10;
        case SystemTextStyle::caption:
            return 10;
        case caption2:
            return 10;
    }
    // Reached only with a value that is no declared enumerator; it then gets the body size.
    return 13;
}

double zoomedSystemPointSize(SystemTextStyle style, double textScale) {
    const double size = systemPointSize(style);
    // Infinity would pass the sign test and NaN would pass the comparison with zero, so finiteness
    // is checked as well.
    if (!std::isfinite(textScale) || textScale <= 0) return size;
    // Halves round away from zero, so 13 at 1.5 is 19.5 and becomes 20. No floor applies here: 10
    // at 0.5 gives 5.
    return std::round(size * textScale);
}

FontWeight systemWeight(SystemTextStyle style) {
    return style == headline ? bold : regular;
}

int numericWeight(FontWeight weight) {
    switch (weight) {
        case regular:
            return 400;
        case medium:
            return 500;
        case semibold:
            return 600;
        case bold:
            return 700;
        case heavy:
            return 800;
    }
    return 400;
}

// The style must be a declared enumerator, as it indexes the table unchecked. The reference points
// into constant storage and stays valid for the whole run.
const TextRole& role(TextStyle style) {
    return textRoles[static_cast<std::size_t>(style)];
}
const std::array<TextStyle, textStyleCount>& allTextStyles() {
    return textStyles;
}

std::optional<TextStyle> textStyleFromRaw(std::string_view raw) {
    for (TextStyle style : textStyles) {
        if (role(style).rawValue == raw) return style;
    }
    return std::nullopt;
}

double drawnSize(double size, double textScale) {
    // An unusable scale counts as 1 and does not skip the floor below.
    const double scaled = (std::isfinite(textScale) && textScale > 0) ? size * textScale : size;
    return std::max(Size::textFloor, scaled);
}

const TileTextRole& role(TileText text) {
    return tileRoles[static_cast<std::size_t>(text)];
}
const std::array<TileText, tileTextCount>& allTileTexts() {
    return tileTexts;
}

std::optional<TileText> tileTextFromRaw(std::string_view raw) {
    // The first match wins, so raw names must be unique within the table.
    for (TileText text : tileTexts) {
        if (role(text).rawValue == raw) return text;
    }
    return std::nullopt;
}

}  // namespace plimsy::PlimsyStyle
