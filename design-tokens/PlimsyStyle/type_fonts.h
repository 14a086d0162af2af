// Fonts of the text roles for QML (`Type`) and for C++ painting.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFont>
#include <QObject>
#include <QString>

#include "design-tokens/type_scale.h"

namespace plimsy::PlimsyStyle {

// A font of the bundled families at a size in points (logical pixels) with a weight and design.
QFont makeFont(double pointSize, FontWeight weight, FontDesign design = FontDesign::standard);
QFont makeFont(double pointSize, int numericWeight, FontDesign design = FontDesign::standard);

// The finished text appearance of a role: its font at the drawn size for the text scale, its
// weight (or `numericWeight` when positive, replacing the role's), tracking and capitals.
QFont roleFont(TextStyle style, double textScale, int numericWeight = -1);

class TypeFonts : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Type)
    QML_SINGLETON

public:
    explicit TypeFonts(QObject* parent = nullptr);

    // Roles are named by their raw text ("body", "sectionHeader"); an unknown name is reported
    // and drawn as `body`. Weights are numeric (Font.Bold is 700); -1 keeps the role's weight.
    Q_INVOKABLE QFont font(const QString& role, qreal textScale, int weight = -1) const;
    // The role's font at exactly `size` points, with no scaling and no floor.
    Q_INVOKABLE QFont fontAt(const QString& role, qreal size, int weight = -1) const;
    Q_INVOKABLE QFont fixedFont(const QString& role) const;
    Q_INVOKABLE qreal size(const QString& role) const;
    Q_INVOKABLE qreal drawnSize(qreal size, qreal textScale) const;
    // The desktop font of a named text style ("body", "subheadline", "caption2"), with its own
    // weight when `weight` is -1.
    Q_INVOKABLE QFont systemFont(const QString& textStyle, int weight = -1) const;
    // The same at the page text zoom (the window's `Plimsy.textScale`).
    Q_INVOKABLE QFont zoomedSystemFont(const QString& textStyle, qreal textScale, int weight = -1) const;
    // The same font with its weight replaced.
    Q_INVOKABLE QFont withWeight(const QFont& font, int weight) const;
    // The plain font of a size and weight, with no design.
    Q_INVOKABLE QFont glyphFont(qreal size, int weight) const;
};

}  // namespace plimsy::PlimsyStyle
