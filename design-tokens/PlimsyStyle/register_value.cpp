/*
 * Connects the C++ register type with QML strings and colours. The factory parses a raw text into
 * a kind or area and wraps the resulting register; the value's getters turn it back into text or a
 * QColor.
 */
#include "design-tokens/PlimsyStyle/register_value.h"

#include <QDebug>

#include "design-tokens/PlimsyStyle/token_colors.h"

namespace plimsy::PlimsyStyle {

namespace {
QString text(std::string_view raw) {
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}
}  // namespace

// get_if gives null when the register holds an area, so a calm register has an empty kind; area()
// mirrors this.
QString RegisterValue::kind() const {
    const Kind* kind = std::get_if<Kind>(&value_.value);
    return kind ? text(rawValue(*kind)) : QString();
}

QString RegisterValue::area() const {
    const Area* area = std::get_if<Area>(&value_.value);
    return area ? text(rawValue(*area)) : QString();
}

QColor RegisterValue::accent() const {
    return colorOf(value_.accent());
}

// A loud register holds a kind and a calm one an area, so the text in brackets is the one that is
// filled.
QString RegisterValue::toString() const {
    return isLoud() ? QStringLiteral("loud(%1)").arg(kind()) : QStringLiteral("calm(%1)").arg(area());
}

RegisterValue RegisterFactory::loud(const QString& kind) const {
    if (const auto parsed = kindFromRaw(kind.toStdString())) return RegisterValue(Register::loud(*parsed));
    qWarning() << "unknown kind" << kind;
    return RegisterValue();
}

// An unknown area falls back to the default register, as in loud(), so QML still gets a usable
// value.
RegisterValue RegisterFactory::calm(const QString& area) const {
    if (const auto parsed = areaFromRaw(area.toStdString())) return RegisterValue(Register::calm(*parsed));
    qWarning() << "unknown area" << area;
    return RegisterValue();
}

}  // namespace plimsy::PlimsyStyle
