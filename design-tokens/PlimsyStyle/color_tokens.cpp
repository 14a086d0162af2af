/*
 * Looks up kind and area colours by raw text, without a warning when the text names none, and
 * fades colours.
 */
#include "design-tokens/PlimsyStyle/color_tokens.h"

#include "design-tokens/kinds.h"

namespace plimsy::PlimsyStyle {

QColor ColorTokens::kind(const QString& raw) const {
    const auto kind = kindFromRaw(raw.toStdString());
    return kind ? colorOf(color(*kind)) : QColor(Qt::transparent);
}

QColor ColorTokens::kind2(const QString& raw) const {
    const auto kind = kindFromRaw(raw.toStdString());
    return kind ? colorOf(color2(*kind)) : QColor(Qt::transparent);
}

QColor ColorTokens::area(const QString& raw) const {
    const auto area = areaFromRaw(raw.toStdString());
    return area ? colorOf(color(*area)) : QColor(Qt::transparent);
}

QColor ColorTokens::alpha(const QColor& color, qreal opacity) const {
    QColor faded = color;
    // Multiplies the alpha instead of replacing it: a colour at alpha 0.5 faded by 0.5 ends at
    // 0.25, and a transparent one stays transparent.
    faded.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return faded;
}

}  // namespace plimsy::PlimsyStyle
