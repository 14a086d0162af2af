// The eighteen text roles of the styled components, the tile text roles, and the drawn-size rule.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace plimsy::PlimsyStyle {

enum class FontWeight { regular, medium, semibold, bold, heavy };
enum class FontDesign { standard, serif };

// The desktop's named text styles a role scales with, with their base sizes on this platform.
enum class SystemTextStyle {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    body,
    callout,
    subheadline,
    footnote,
    caption,
    caption2
};
double systemPointSize(SystemTextStyle style);
// The size of a named text style on the pages at a text zoom: the size times the zoom, rounded to
// whole points as the pages round their text; a zoom that is not a positive finite number leaves
// the size as it is.
double zoomedSystemPointSize(SystemTextStyle style, double textScale);
// The weight a named text style has when none is given: bold for headline, regular otherwise.
FontWeight systemWeight(SystemTextStyle style);

// CSS-style numeric weight (400 regular ... 800 heavy), as font machinery takes it.
int numericWeight(FontWeight weight);

enum class TextStyle {
    largeTitle,
    flowTitle,
    hero,
    nav,
    personName,
    tileName,
    button,
    bodyLarge,
    body,
    rowTitle,
    link,
    chip,
    answer,
    cardAction,
    subLine,
    tilePill,
    sectionHeader,
    caption
};
inline constexpr int textStyleCount = 18;

struct TextRole {
    std::string_view rawValue;
    double size;  // base point size
    FontWeight weight;
    FontDesign design;
    SystemTextStyle relativeTo;
    double tracking;  // letter spacing in points
    bool isCaps;
};

const TextRole& role(TextStyle style);
// All roles in declaration order.
const std::array<TextStyle, textStyleCount>& allTextStyles();
// Exact, case-sensitive match of a role's name; anything else gives nothing.
std::optional<TextStyle> textStyleFromRaw(std::string_view raw);

// The point size text is drawn at: size times the scale when the scale is finite and above
// zero (the size unchanged otherwise), never below 12 and with no upper bound.
double drawnSize(double size, double textScale);

// The smaller type scale of tile texts; it follows no application text scale.
enum class TileText { name, rowName, count, last, pill, heroKicker, heroName, heroCount, heroPill, heroLast };
inline constexpr int tileTextCount = 10;

struct TileTextRole {
    std::string_view rawValue;
    double size;     // nominal point size
    double floored;  // the larger of size and 12
    FontWeight weight;
    FontDesign design;
    SystemTextStyle relativeTo;
};

const TileTextRole& role(TileText text);
const std::array<TileText, tileTextCount>& allTileTexts();
std::optional<TileText> tileTextFromRaw(std::string_view raw);

}  // namespace plimsy::PlimsyStyle
