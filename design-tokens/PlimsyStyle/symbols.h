// Symbol images by name, drawn from the bundled SVG files of the symbol table in one colour:
// for C++ painting (`renderSymbol`) and for QML (`Symbols.url(name, color)`, served by an image
// provider that the singleton registers with its engine).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>
#include <QUrl>

class QQmlEngine;
class QJSEngine;

namespace plimsy::PlimsyStyle {

// The symbol drawn at `size` pixels in one colour, keeping its shape's antialiased edges;
// a null image for a name the table does not know.
QImage renderSymbol(const QString& name, const QColor& color, const QSize& size);

// Serves "image://plimsysymbol/<name>?<RRGGBBAA>".
class SymbolImageProvider : public QQuickImageProvider {
public:
    SymbolImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

class SymbolCatalog : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Symbols)
    QML_SINGLETON

public:
    static SymbolCatalog* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // The image address of a symbol in a colour; an empty address for an unknown or empty name,
    // which draws nothing.
    Q_INVOKABLE QUrl url(const QString& name, const QColor& color) const;
    Q_INVOKABLE bool has(const QString& name) const;

private:
    // Private, so the engine makes it through `create`, which registers the image provider.
    SymbolCatalog() = default;
};

}  // namespace plimsy::PlimsyStyle
