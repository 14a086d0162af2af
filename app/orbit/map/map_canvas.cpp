#include "app/orbit/map/map_canvas.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/orbit/layer_color.h"
#include "design-tokens/PlimsyStyle/token_colors.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"

namespace plimsy {

namespace {

QColor canvasColour(PlimsyStyle::Color::Token which) { return PlimsyStyle::Color::token(which); }

// The ring circles and the spokes between the innermost and the outermost ring, in map points.
void drawBackdrop(QPainter& painter, const MacOrbitMapLayout& layout, const QColor& rings, const QColor& spokes) {
    const QPointF centre(layout.cx, layout.cy);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(rings, 1));
    for (double radius : layout.edges) painter.drawEllipse(centre, radius, radius);
    QPainterPath path;
    const double from = layout.edges.front();
    const double to = layout.outer();
    for (double angle : MacOrbitMapLayout::spokes()) {
        path.moveTo(layout.cx + from * std::cos(angle), layout.cy + from * std::sin(angle));
        path.lineTo(layout.cx + to * std::cos(angle), layout.cy + to * std::sin(angle));
    }
    painter.setPen(QPen(spokes, 1));
    painter.drawPath(path);
}

// The map canvas's cache kept for one page model, as its child: it goes with the page model.
class KeptCanvasCache : public QObject {
public:
    explicit KeptCanvasCache(QObject* page) : QObject(page) {}
    const std::shared_ptr<MapCanvas::Cache> cache = std::make_shared<MapCanvas::Cache>();
};

std::shared_ptr<MapCanvas::Cache> keptCache(QObject* page) {
    for (QObject* child : page->children()) {
        if (auto* kept = dynamic_cast<KeptCanvasCache*>(child)) return kept->cache;
    }
    return (new KeptCanvasCache(page))->cache;
}

}  // namespace

MapCanvas::MapCanvas(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    countFont_ = QGuiApplication::font();
    countFont_.setWeight(QFont::ExtraBold);
}

void MapCanvas::setStage(MapStage* stage) {
    if (stage_ == stage) return;
    if (stage_) disconnect(stage_, nullptr, this, nullptr);
    stage_ = stage;
    if (stage_) connect(stage_, &MapStage::canvasInputsChanged, this, &MapCanvas::refresh);
    Q_EMIT stageChanged();
    polish();
    refresh();
}

void MapCanvas::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) polish();
}

void MapCanvas::updatePolish() {
    QQuickPaintedItem::updatePolish();
    if (stage_) stage_->setArea(width(), height());
}

void MapCanvas::setCountFont(const QFont& font) {
    if (countFont_ == font) return;
    countFont_ = font;
    Q_EMIT countFontChanged();
    refresh();
}

void MapCanvas::refresh() {
    if (!stage_) return;
    if (stage_->page()) {
        std::shared_ptr<Cache> kept = keptCache(stage_->page());
        if (kept != cache_) {
            cache_ = std::move(kept);
            drawn_ = {};
        }
    }
    const MacFaces::Faces& faces = stage_->faces();
    Inputs next{stage_, stage_->layoutRevision(), stage_->selection(), faces.key, stage_->zoom(), countFont_};
    if (next == drawn_) return;
    drawn_ = std::move(next);
    ++repaints_;
    update();
    Q_EMIT repainted();
}

void MapCanvas::paint(QPainter* painter) {
    if (!stage_) return;
    // The stage's layout and faces as they are now: a change since the request asks for another.
    draw(*painter, stage_->layout(), drawn_.selection, stage_->faces().images, drawn_.zoom, countFont_, size(), *cache_);
}

void MapCanvas::draw(QPainter& painter, const MacOrbitMapLayout& layout, const std::set<std::string>& selection,
                     const std::unordered_map<std::string, QImage>& faces, const MacMapZoom& zoom,
                     const QFont& countFont, QSizeF view, Cache& cache) {
    if (layout.edges.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform base = painter.worldTransform();
    const qreal pixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;

    // Rings and spokes, drawn again only when the layout's rings, the zoom or the size change.
    const QColor ringColour = canvasColour(PlimsyStyle::Color::Token::line2);
    const QColor spokeColour = canvasColour(PlimsyStyle::Color::Token::line);
    if (view.isEmpty()) {
        painter.translate(zoom.x, zoom.y);
        painter.scale(zoom.scale, zoom.scale);
        drawBackdrop(painter, layout, ringColour, spokeColour);
    } else {
        std::vector<double> key = layout.edges;
        key.insert(key.end(), {layout.cx, layout.cy, zoom.scale, zoom.x, zoom.y, view.width(), view.height(), pixelRatio,
                               static_cast<double>(ringColour.rgba()), static_cast<double>(spokeColour.rgba())});
        if (key != cache.backdropKey || cache.backdrop.isNull()) {
            cache.backdropKey = std::move(key);
            cache.backdrop = QImage(static_cast<int>(std::ceil(view.width() * pixelRatio)),
                                    static_cast<int>(std::ceil(view.height() * pixelRatio)),
                                    QImage::Format_ARGB32_Premultiplied);
            cache.backdrop.setDevicePixelRatio(pixelRatio);
            cache.backdrop.fill(Qt::transparent);
            QPainter backdrop(&cache.backdrop);
            backdrop.setRenderHint(QPainter::Antialiasing);
            backdrop.translate(zoom.x, zoom.y);
            backdrop.scale(zoom.scale, zoom.scale);
            drawBackdrop(backdrop, layout, ringColour, spokeColour);
        }
        painter.drawImage(QPointF(0, 0), cache.backdrop);
        painter.translate(zoom.x, zoom.y);
        painter.scale(zoom.scale, zoom.scale);
    }
    const QTransform zoomed = painter.worldTransform();

    // Dots, each a sprite copied at whole device pixels: a face with its Type's ring, else a disc
    // in its Type's colour. Only dots inside the view are drawn.
    const MacMapPoint topLeft = zoom.toMap(0, 0);
    const MacMapPoint bottomRight = zoom.toMap(view.width(), view.height());
    const QRectF seen(QPointF(topLeft.x, topLeft.y), QPointF(bottomRight.x, bottomRight.y));
    const double toDevice = zoom.scale * pixelRatio;
    const double ringWidth = 1.4 * toDevice;
    struct Selected {
        QPointF middle;
        double diameter;
    };
    std::vector<Selected> selected;
    std::map<double, std::vector<const MacMapDot*>> lettered;
    painter.setWorldTransform(base);
    for (const MacMapDot& dot : layout.dots) {
        const QRectF box(dot.x - dot.size / 2, dot.y - dot.size / 2, dot.size, dot.size);
        if (!view.isEmpty() && !seen.intersects(box)) continue;
        const MacMapPoint centre = zoom.toScreen(dot.x, dot.y);
        const QPointF middle(centre.x * pixelRatio, centre.y * pixelRatio);
        const double diameter = dot.size * toDevice;
        const auto face = faces.find(dot.row);
        const QImage& sprite = face != faces.end()
                                   ? cache.sprites.face(dot.row, face->second, layerColor(dot.layer), diameter,
                                                        ringWidth, pixelRatio)
                                   : cache.sprites.disc(layerColor(dot.layer), diameter, pixelRatio);
        painter.drawImage(MapSprites::corner(middle, sprite), sprite);
        if (face == faces.end() && layout.lettered(dot)) lettered[dot.size].push_back(&dot);
        if (selection.contains(dot.row)) selected.push_back({middle, diameter});
    }
    if (!selected.empty()) {
        const QColor ring = canvasColour(PlimsyStyle::Color::Token::text);
        for (const Selected& one : selected) {
            const QImage& sprite = cache.sprites.ring(ring, one.diameter, ringWidth, pixelRatio);
            painter.drawImage(MapSprites::corner(one.middle, sprite), sprite);
        }
    }
    painter.setWorldTransform(zoomed);

    // Count markers of full cells.
    painter.setFont(countFont);
    const double marker = layout.metrics.face;
    for (const MacMapOverflow& more : layout.overflow) {
        const QRectF box(more.x - marker / 2, more.y - marker / 2, marker, marker);
        if (!view.isEmpty() && !seen.intersects(box)) continue;
        painter.setBrush(canvasColour(PlimsyStyle::Color::Token::toast));
        painter.setPen(QPen(layerColor(more.layer), 1));
        painter.drawEllipse(box);
        painter.setPen(canvasColour(PlimsyStyle::Color::Token::text));
        painter.drawText(QRectF(more.x - 40, more.y - 20, 80, 40), Qt::AlignCenter,
                         QString::fromStdString(MacOrbitMapCopy::overflow(more.hidden)));
    }

    // The centre disc.
    const QPointF centre(layout.cx, layout.cy);
    painter.setPen(Qt::NoPen);
    painter.setBrush(canvasColour(PlimsyStyle::Color::Token::gold));
    painter.drawEllipse(centre, layout.metrics.you, layout.metrics.you);

    // Initials, one font per dot size.
    painter.setPen(canvasColour(PlimsyStyle::Color::Token::onPrimary));
    for (const auto& [size, dots] : lettered) {
        QFont font = QGuiApplication::font();
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(MacOrbitMapLayout::initialsSize(size)))));
        font.setWeight(QFont::ExtraBold);
        painter.setFont(font);
        for (const MacMapDot* dot : dots) {
            painter.drawText(QRectF(dot->x - size, dot->y - size, 2 * size, 2 * size), Qt::AlignCenter,
                             QString::fromStdString(dot->initials));
        }
    }
    painter.restore();
}

}  // namespace plimsy
