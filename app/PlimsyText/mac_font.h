// The point size of a page text role at a text scale and a number of ladder steps up.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFont>
#include <QObject>
#include <QString>

namespace plimsy {

class MacFont : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Roles by raw name ("body", "title2"); an unknown one is drawn as body.
    Q_INVOKABLE double pointSize(const QString& style, double scale, int sizesUp = 0) const;
    // The font to draw with: bold for headline and regular otherwise unless `weight` (a
    // numeric weight) is given.
    Q_INVOKABLE QFont font(const QString& style, double scale, int sizesUp = 0, int weight = -1) const;
    // The same font for pages that lay out many short words on every scroll frame: text in a
    // script that needs shaping is shaped, and the rest is drawn glyph by glyph with the font's
    // kerning table, without ligatures. Shaping was a fifth of a grid scroll's work.
    Q_INVOKABLE QFont quickFont(const QString& style, double scale, int sizesUp = 0, int weight = -1) const;
};

}  // namespace plimsy
