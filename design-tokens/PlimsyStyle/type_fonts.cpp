/*
 * Builds fonts from role names, system style names or plain sizes. Nearly every path ends in the
 * makeFont that takes a numeric weight; withWeight instead edits a copy of a finished font.
 * Tracking and capitals are applied only in roleFont, so fonts from the other paths lack them.
 * Constructing TypeFonts loads the bundled fonts.
 */
#include "design-tokens/PlimsyStyle/type_fonts.h"

#include <QDebug>
#include <array>

#include "design-tokens/PlimsyStyle/bundled_fonts.h"

namespace plimsy::PlimsyStyle {

namespace {

// Points are logical pixels; Qt converts font points at 72 per 96 logical pixels.
constexpr double pixelsToFontPoints = 72.0 / 96.0;

TextStyle styleNamed(const QString& raw) {
    if (const auto style = textStyleFromRaw(raw.toStdString())) return *style;
    qWarning() << "unknown text role" << raw;
    return TextStyle::body;
}

SystemTextStyle systemStyleNamed(const QString& raw) {
    static const std::array<std::pair<const char*, SystemTextStyle>, 11> names{{
        {"largeTitle", SystemTextStyle::largeTitle},
        {"title", SystemTextStyle::title},
        {"title2", SystemTextStyle::title2},
        {"title3", SystemTextStyle::title3},
        {"headline", SystemTextStyle::headline},
        {"body", SystemTextStyle::body},
        {"callout", SystemTextStyle::callout},
        {"subheadline", SystemTextStyle::subheadline},
        {"footnote", SystemTextStyle::footnote},
        {"caption", SystemTextStyle::caption},
        {"caption2", SystemTextStyle::caption2},
    }};
    // The comparison is exact and case-sensitive, so "Title2" is reported and becomes body.
    for (const auto& [name, style] : names) {
        if (raw == QLatin1String(name)) return style;
    }
    qWarning() << "unknown text style" << raw;
    return SystemTextStyle::body;
}

}  // namespace

QFont makeFont(double pointSize, int numericWeight, FontDesign design) {
    QFont font(design == FontDesign::serif ? serifFamily() : sansFamily());
    // A size of 16 logical pixels becomes 12 font points. Qt refuses a size of zero or less with a
    // warning and keeps the font's default size.
    font.setPointSizeF(pointSize * pixelsToFontPoints);
    font.setWeight(static_cast<QFont::Weight>(numericWeight));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont makeFont(double pointSize, FontWeight weight, FontDesign design) {
    return makeFont(pointSize, numericWeight(weight), design);
}

QFont roleFont(TextStyle style, double textScale, int weightOverride) {
    const TextRole& r = role(style);
    // Zero counts as no override, just like a negative weight.
    QFont font = makeFont(drawnSize(r.size, textScale),
                          weightOverride > 0 ? weightOverride : numericWeight(r.weight), r.design);
    // Absolute spacing is in pixels and the tracking is passed unscaled, so it does not grow with
    // textScale.
    font.setLetterSpacing(QFont::AbsoluteSpacing, r.tracking);
    // This changes only how the text is drawn; the string itself keeps its case.
    font.setCapitalization(r.isCaps ? QFont::AllUppercase : QFont::MixedCase);
    return font;
}

TypeFonts::TypeFonts(QObject* parent) : QObject(parent) {
    loadBundledFonts();
}

// The parameter hides the role function here; methods that need to look up a role call their
// parameter roleName.
QFont TypeFonts::font(const QString& role, qreal textScale, int weight) const {
    return roleFont(styleNamed(role), textScale, weight);
}

// Takes only weight and design from the role.
QFont TypeFonts::fontAt(const QString& roleName, qreal size, int weight) const {
    const TextRole& r = role(styleNamed(roleName));
    return makeFont(size, weight > 0 ? weight : numericWeight(r.weight), r.design);
}

QFont TypeFonts::fixedFont(const QString& roleName) const {
    return fontAt(roleName, role(styleNamed(roleName)).size);
}

qreal TypeFonts::size(const QString& roleName) const {
    return role(styleNamed(roleName)).size;
}

qreal TypeFonts::drawnSize(qreal size, qreal textScale) const {
    // The qualified name reaches the free function; unqualified, the call would find this method
    // and recurse without end.
    return PlimsyStyle::drawnSize(size, textScale);
}

QFont TypeFonts::systemFont(const QString& textStyle, int weight) const {
    const SystemTextStyle style = systemStyleNamed(textStyle);
    // No design is passed, so the default, FontDesign::standard, selects the sans family.
    return makeFont(systemPointSize(style), weight > 0 ? weight : numericWeight(systemWeight(style)));
}

QFont TypeFonts::zoomedSystemFont(const QString& textStyle, qreal textScale, int weight) const {
    const SystemTextStyle style = systemStyleNamed(textStyle);
    return makeFont(zoomedSystemPointSize(style, textScale),
                    weight > 0 ? weight : numericWeight(systemWeight(style)));
}

QFont TypeFonts::withWeight(const QFont& font, int weight) const {
    QFont weighted = font;
    // The weight is used as given; -1 has no special meaning here.
    weighted.setWeight(static_cast<QFont::Weight>(weight));
    return weighted;
}

QFont TypeFonts::glyphFont(qreal size, int weight) const {
    return makeFont(size, weight);
}

}  // namespace plimsy::PlimsyStyle
