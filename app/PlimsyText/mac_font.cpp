/*
 * Turns a text role's raw name, a scale and a number of steps up into a point size or a font. The
 * name becomes a role first, MacTextScale gives that role's size, and PlimsyStyle::makeFont builds
 * the font from size and weight.
 */
#include "app/PlimsyText/mac_font.h"

#include "design-tokens/PlimsyStyle/type_fonts.h"
#include "signals/navigation/mac_text_scale.h"

namespace plimsy {

namespace {
MacTextStyle styleNamed(const QString& name) {
    return macTextStyleFromRaw(name.toStdString()).value_or(MacTextStyle::body);
}
}  // namespace

double MacFont::pointSize(const QString& style, double scale, int sizesUp) const {
    return MacTextScale::pointSize(styleNamed(style), scale, sizesUp);
}

QFont MacFont::font(const QString& style, double scale, int sizesUp, int weight) const {
    const auto role = styleNamed(style);
    // Any negative weight, not just -1, means none was given.
    if (weight < 0) weight = isBoldByDefault(role) ? QFont::Bold : QFont::Normal;
    return PlimsyStyle::makeFont(MacTextScale::pointSize(role, scale, sizesUp), weight);
}

QFont MacFont::quickFont(const QString& style, double scale, int sizesUp, int weight) const {
    QFont quick = font(style, scale, sizesUp, weight);
    quick.setStyleStrategy(QFont::PreferNoShaping);
    return quick;
}

}  // namespace plimsy
