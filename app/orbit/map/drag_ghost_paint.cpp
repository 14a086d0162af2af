/*
 * Draws the drag ghost in three layers, each over the one before: the wedge of the cell under the
 * press, the disc, the initials. Press, layout and zoom are read from the stage at paint time, so
 * a pressChanged only has to schedule a repaint. Nothing is drawn unless a drag is under way.
 */
#include "app/orbit/map/drag_ghost_paint.h"

#include <QPainter>

#include <cmath>
#include <numbers>

#include "app/orbit/layer_color.h"
#include "design-tokens/PlimsyStyle/token_colors.h"

namespace plimsy {

DragGhostPaint::DragGhostPaint(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void DragGhostPaint::setStage(MapStage* stage) {
    if (stage_ == stage) return;
    if (stage_) disconnect(stage_, nullptr, this, nullptr);
    stage_ = stage;
    if (stage_) connect(stage_, &MapStage::pressChanged, this, [this] { update(); });
    Q_EMIT stageChanged();
    update();
}

void DragGhostPaint::setFont(const QFont& font) {
    if (font_ == font) return;
    font_ = font;
    Q_EMIT fontChanged();
    update();
}

// Runs along the outer arc and back along the inner one in the opposite direction, so the two
// straight sides come from the joins.
QPainterPath DragGhostPaint::cellWedge(const MacOrbitMapLayout& layout, Layer layer, Ring ring) {
    QPainterPath path;
    const auto i = static_cast<std::size_t>(ring);
    // Ring i lies between edges i and i + 1, so an index with no outer edge gives an empty path.
    if (i + 1 >= layout.edges.size()) return path;
    const double outer = layout.edges[i + 1];
    const double inner = layout.edges[i];
    const double centreDegrees = MacOrbitMapLayout::angle(layer) * 180 / std::numbers::pi;
    const double half = MacOrbitMapLayout::sectorHalfDegrees;
    // Qt's angles grow counter-clockwise on screen; the map's grow clockwise.
    const QRectF outerBox(layout.cx - outer, layout.cy - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(layout.cx - inner, layout.cy - inner, 2 * inner, 2 * inner);
    // With a centre of 90 and a half of 24, the outer arc starts at -66 and sweeps to -114, and
    // the inner one returns from -114 to -66.
    path.arcMoveTo(outerBox, -(centreDegrees - half));
    path.arcTo(outerBox, -(centreDegrees - half), -2 * half);
    path.arcTo(innerBox, -(centreDegrees + half), 2 * half);
    path.closeSubpath();
    return path;
}

void DragGhostPaint::paint(QPainter* painter) {
    // dragging() is what allows the press to be dereferenced below.
    if (!stage_ || !stage_->dragging()) return;
    const MacOrbitMapLayout& layout = stage_->layout();
    const MapStage::Press& press = *stage_->press();
    const MacMapZoom& zoom = stage_->zoom();
    using Token = PlimsyStyle::Color::Token;
    painter->setRenderHint(QPainter::Antialiasing);
    // Moving before scaling keeps the offset in item units: map x 10 at scale 2 and offset 30
    // lands on 50. The other order would scale the offset too and give 80.
    painter->translate(zoom.x, zoom.y);
    painter->scale(zoom.scale, zoom.scale);
    if (const auto cell = stage_->ghostCell()) {
        QColor tint = PlimsyStyle::Color::token(press.canPlace ? Token::primary : Token::warn);
        tint.setAlphaF(0.2f);
        painter->fillPath(cellWedge(layout, cell->layer, cell->ring), tint);
    }
    const double face = layout.metrics.face;
    const QRectF box(press.x - face / 2, press.y - face / 2, face, face);
    painter->setBrush(press.layer ? layerColor(*press.layer) : PlimsyStyle::Color::token(Token::primary));
    painter->setPen(QPen(PlimsyStyle::Color::token(Token::text), 1.4));
    painter->drawEllipse(box);
    const QString initials = stage_->pressInitials();
    if (initials.isEmpty()) return;
    painter->setFont(font_);
    painter->setPen(PlimsyStyle::Color::token(Token::onPrimary));
    // The text box reaches 20 map points past the disc on each side with the same centre, so a 30
    // point face has a box of 70.
    painter->drawText(box.adjusted(-20, -20, 20, 20), Qt::AlignCenter, initials);
}

}  // namespace plimsy
