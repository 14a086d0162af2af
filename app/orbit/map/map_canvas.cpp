#include "app/orbit/map/map_canvas.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/orbit/layer_color.h"
// The style's photo header still names its signals with Qt's keyword.
#pragma push_macro("signals")
#define signals Q_SIGNALS
#include "design-tokens/PlimsyStyle/face_photos.h"
#pragma pop_macro("signals")
#include "design-tokens/PlimsyStyle/token_colors.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"

namespace plimsy {

namespace {

QColor canvasColour(PlimsyStyle::Color::Token which) { return PlimsyStyle::Color::token(which); }

}  // namespace

const QImage& MapCanvas::CutFaces::of(const std::string& id, const QImage& face, int side, qreal pixelRatio) {
    Cuts& cuts = cut[QString::fromStdString(id)];
    if (cuts.from != face.cacheKey()) {
        cuts.from = face.cacheKey();
        cuts.bySize.clear();
    }
    for (const QImage& made : cuts.bySize) {
        if (made.width() == side && made.devicePixelRatio() == pixelRatio) return made;
    }
    constexpr std::size_t keptSizes = 4;
    if (cuts.bySize.size() >= keptSizes) cuts.bySize.erase(cuts.bySize.begin());
    cuts.bySize.push_back(PlimsyStyle::circleCrop(face, side));
    cuts.bySize.back().setDevicePixelRatio(pixelRatio);
    return cuts.bySize.back();
}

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
    refresh();
}

void MapCanvas::setCountFont(const QFont& font) {
    if (countFont_ == font) return;
    countFont_ = font;
    Q_EMIT countFontChanged();
    refresh();
}

void MapCanvas::refresh() {
    if (!stage_) return;
    MacFaces::Faces faces = stage_->faces();
    Inputs next{stage_, stage_->layoutRevision(), stage_->selection(), faces.key, stage_->zoom(), countFont_};
    if (next == drawn_) return;
    drawn_ = std::move(next);
    faces_ = std::move(faces.images);
    ++repaints_;
    update();
    Q_EMIT repainted();
}

void MapCanvas::paint(QPainter* painter) {
    if (!stage_) return;
    draw(*painter, stage_->layout(), drawn_.selection, faces_, drawn_.zoom, countFont_, size(), cuts_);
}

void MapCanvas::draw(QPainter& painter, const MacOrbitMapLayout& layout, const std::set<std::string>& selection,
                     const std::unordered_map<std::string, QImage>& faces, const MacMapZoom& zoom,
                     const QFont& countFont, QSizeF view, CutFaces& cuts) {
    if (layout.edges.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform base = painter.worldTransform();
    painter.translate(zoom.x, zoom.y);
    painter.scale(zoom.scale, zoom.scale);
    const QPointF centre(layout.cx, layout.cy);

    // Rings and spokes.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(canvasColour(PlimsyStyle::Color::Token::line2), 1));
    for (double radius : layout.edges) painter.drawEllipse(centre, radius, radius);
    QPainterPath spokes;
    const double from = layout.edges.front();
    const double to = layout.outer();
    for (double angle : MacOrbitMapLayout::spokes()) {
        spokes.moveTo(layout.cx + from * std::cos(angle), layout.cy + from * std::sin(angle));
        spokes.lineTo(layout.cx + to * std::cos(angle), layout.cy + to * std::sin(angle));
    }
    painter.setPen(QPen(canvasColour(PlimsyStyle::Color::Token::line), 1));
    painter.drawPath(spokes);

    // Dots: faces drawn one by one, plain dots gathered into one path per Type.
    const MacMapPoint topLeft = zoom.toMap(0, 0);
    const MacMapPoint bottomRight = zoom.toMap(view.width(), view.height());
    const QRectF seen(QPointF(topLeft.x, topLeft.y), QPointF(bottomRight.x, bottomRight.y));
    // Gathered per Type and drawn with one brush or pen each; the raster engine fills small
    // ellipses one by one faster than one path of thousands of them.
    std::map<Layer, std::vector<QRectF>> fills;
    std::map<Layer, std::vector<QRectF>> faceRings;
    std::vector<QRectF> selected;
    std::map<double, std::vector<const MacMapDot*>> lettered;
    // Faces go straight to device pixels: each is cut at the size it shows and copied as it is.
    const qreal pixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QTransform zoomed = painter.worldTransform();
    for (const MacMapDot& dot : layout.dots) {
        const QRectF box(dot.x - dot.size / 2, dot.y - dot.size / 2, dot.size, dot.size);
        if (!view.isEmpty() && !seen.intersects(box)) continue;
        const auto face = faces.find(dot.row);
        if (face != faces.end()) {
            const int side = std::max(1, static_cast<int>(std::lround(dot.size * zoom.scale * pixelRatio)));
            const QImage& cut = cuts.of(dot.row, face->second, side, pixelRatio);
            const MacMapPoint middle = zoom.toScreen(dot.x, dot.y);
            painter.setWorldTransform(base);
            painter.drawImage(QPointF(std::round(middle.x * pixelRatio - side / 2.0) / pixelRatio,
                                      std::round(middle.y * pixelRatio - side / 2.0) / pixelRatio),
                              cut);
            painter.setWorldTransform(zoomed);
            faceRings[dot.layer].push_back(box);
        } else {
            fills[dot.layer].push_back(box);
            if (layout.lettered(dot)) lettered[dot.size].push_back(&dot);
        }
        if (selection.contains(dot.row)) selected.push_back(box);
    }
    painter.setPen(Qt::NoPen);
    for (const auto& [layer, boxes] : fills) {
        painter.setBrush(layerColor(layer));
        for (const QRectF& box : boxes) painter.drawEllipse(box);
    }
    painter.setBrush(Qt::NoBrush);
    for (const auto& [layer, boxes] : faceRings) {
        painter.setPen(QPen(layerColor(layer), 1.4));
        for (const QRectF& box : boxes) painter.drawEllipse(box);
    }
    if (!selected.empty()) {
        painter.setPen(QPen(canvasColour(PlimsyStyle::Color::Token::text), 1.4));
        for (const QRectF& box : selected) painter.drawEllipse(box);
    }

    // Count markers of full cells.
    painter.setFont(countFont);
    const double marker = layout.metrics.face;
    for (const MacMapOverflow& more : layout.overflow) {
        const QRectF box(more.x - marker / 2, more.y - marker / 2, marker, marker);
        painter.setBrush(canvasColour(PlimsyStyle::Color::Token::toast));
        painter.setPen(QPen(layerColor(more.layer), 1));
        painter.drawEllipse(box);
        painter.setPen(canvasColour(PlimsyStyle::Color::Token::text));
        painter.drawText(QRectF(more.x - 40, more.y - 20, 80, 40), Qt::AlignCenter,
                         QString::fromStdString(MacOrbitMapCopy::overflow(more.hidden)));
    }

    // The centre disc.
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
