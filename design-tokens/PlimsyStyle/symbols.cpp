/*
 * Turns a symbol name and a colour into an image by rendering a bundled SVG and recolouring it.
 * For QML, the catalog packs both into an image address, and the provider that create registers
 * unpacks that address and calls renderSymbol. C++ code can call renderSymbol directly and must
 * handle a null image itself.
 */
#include "design-tokens/PlimsyStyle/symbols.h"

#include <QPainter>
#include <QQmlEngine>
#include <QSvgRenderer>
#include <QUrlQuery>

#include "design-tokens/symbol_table.h"

namespace plimsy::PlimsyStyle {

namespace {

constexpr auto symbolProviderName = "plimsysymbol";

std::optional<QString> resourceOf(const QString& name) {
    const auto file = symbolFile(name.toStdString());
    if (!file) return std::nullopt;
    return QStringLiteral(":/plimsy/symbols/") +
           QString::fromLatin1(file->data(), static_cast<qsizetype>(file->size()));
}

}  // namespace

QImage renderSymbol(const QString& name, const QColor& color, const QSize& size) {
    const auto resource = resourceOf(name);
    if (!resource || size.isEmpty()) return {};
    QSvgRenderer renderer(*resource);
    if (!renderer.isValid()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Keep the aspect ratio, centred.
    const QSizeF natural = renderer.defaultSize().isEmpty() ? QSizeF(size) : QSizeF(renderer.defaultSize());
    // A 24 by 12 symbol asked for at 32 by 32 is fitted to 32 by 16 and starts 8 pixels down.
    const QSizeF fitted = natural.scaled(QSizeF(size), Qt::KeepAspectRatio);
    renderer.render(
        &painter,
        QRectF(QPointF((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted));
    // The icons are drawn in one grey; recolour every drawn pixel, keeping its coverage.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // SourceIn scales the fill by the alpha already in the image, so a half-covered edge pixel
    // gets half the colour's alpha and empty pixels stay empty.
    painter.fillRect(image.rect(), color);
    return image;
}

SymbolImageProvider::SymbolImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage SymbolImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    const qsizetype question = id.indexOf(QLatin1Char('?'));
    const QString name = question < 0 ? id : id.left(question);
    QColor color(Qt::black);
    if (question >= 0) {
        // Colours travel as #AARRGGBB without the hash.
        const QColor parsed(QLatin1Char('#') + id.mid(question + 1));
        if (parsed.isValid()) color = parsed;
    }
    // Each side falls back to 16 on its own: a request of 32 by 0 gives 32 by 16.
    const QSize wanted(requestedSize.width() > 0 ? requestedSize.width() : 16,
                       requestedSize.height() > 0 ? requestedSize.height() : 16);
    QImage image = renderSymbol(name, color, wanted);
    // Qt Quick treats a null image as a loading error, so a transparent one of the wanted size is
    // returned instead.
    if (image.isNull()) {
        image = QImage(wanted, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    if (size) *size = image.size();
    return image;
}

SymbolCatalog* SymbolCatalog::create(QQmlEngine* engine, QJSEngine*) {
    // The engine takes ownership of the provider; the check keeps an already registered one in
    // place.
    if (engine && !engine->imageProvider(QLatin1String(symbolProviderName))) {
        engine->addImageProvider(QLatin1String(symbolProviderName), new SymbolImageProvider);
    }
    return new SymbolCatalog;
}

QUrl SymbolCatalog::url(const QString& name, const QColor& color) const {
    if (!has(name)) return {};
    // The hash is dropped because it would start the URL's fragment; opaque red travels as
    // ffff0000.
    const QString argb = color.name(QColor::HexArgb).mid(1);
    return QUrl(QStringLiteral("image://%1/%2?%3").arg(QLatin1String(symbolProviderName), name, argb));
}

bool SymbolCatalog::has(const QString& name) const {
    return resourceOf(name).has_value();
}

}  // namespace plimsy::PlimsyStyle
