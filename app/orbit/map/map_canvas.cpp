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

const QImage& MapCanvas::CutFaces::of(const std::string& id, const QImage& face) {
    const QString key = QString::fromStdString(id);
    auto found = cut.find(key);
    if (found == cut.end() || found->first != face.cacheKey()) {
        const int side = std::max(1, std::min(face.width(), face.height()));
        found = cut.insert(key, qMakePair(face.cacheKey(), PlimsyStyle::circleCrop(face, side)));
    }
    return found->second;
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
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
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
    std::map<Layer, QPainterPath> fills;
    std::map<Layer, QPainterPath> faceRings;
    QPainterPath selected;
    std::map<double, std::vector<const MacMapDot*>> lettered;
    for (const MacMapDot& dot : layout.dots) {
        const QRectF box(dot.x - dot.size / 2, dot.y - dot.size / 2, dot.size, dot.size);
        if (!view.isEmpty() && !seen.intersects(box)) continue;
        const auto face = faces.find(dot.row);
        if (face != faces.end()) {
            painter.drawImage(box, cuts.of(dot.row, face->second));
            faceRings[dot.layer].addEllipse(box);
        } else {
            fills[dot.layer].addEllipse(box);
            if (layout.lettered(dot)) lettered[dot.size].push_back(&dot);
        }
        if (selection.contains(dot.row)) selected.addEllipse(box);
    }
    painter.setPen(Qt::NoPen);
    for (const auto& [layer, path] : fills) painter.fillPath(path, layerColor(layer));
    painter.setBrush(Qt::NoBrush);
    for (const auto& [layer, path] : faceRings) {
        painter.setPen(QPen(layerColor(layer), 1.4));
        painter.drawPath(path);
    }
    if (!selected.isEmpty()) {
        painter.setPen(QPen(canvasColour(PlimsyStyle::Color::Token::text), 1.4));
        painter.drawPath(selected);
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
