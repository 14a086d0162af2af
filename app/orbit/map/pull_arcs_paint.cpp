/*
 * Draws two arcs around the middle of the item, turned by the angle from the focused face to the
 * map's centre. The stage supplies the face's place, the pull and the hovered edge; its
 * overlayChanged signal, a new stage or a new face size asks for a repaint, and paint() reads the
 * stage afresh.
 */
#include "app/orbit/map/pull_arcs_paint.h"

#include <QPainter>

#include <cmath>
#include <numbers>

#include "design-tokens/PlimsyStyle/token_colors.h"

namespace plimsy {

PullArcsPaint::PullArcsPaint(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void PullArcsPaint::setStage(MapStage* stage) {
    if (stage_ == stage) return;
    // Without this the former stage would go on asking for repaints.
    if (stage_) disconnect(stage_, nullptr, this, nullptr);
    stage_ = stage;
    if (stage_) connect(stage_, &MapStage::overlayChanged, this, [this] { update(); });
    Q_EMIT stageChanged();
    update();
}

void PullArcsPaint::setFace(qreal face) {
    if (face_ == face) return;
    face_ = face;
    Q_EMIT faceChanged();
    update();
}

void PullArcsPaint::paint(QPainter* painter) {
    if (!stage_ || !stage_->markShown() || stage_->markProviders()) return;
    const MacOrbitMapLayout& layout = stage_->layout();
    // Screen y grows downward, so this angle grows clockwise: a face straight above the centre
    // gives π/2.
    const double toCentre = std::atan2(layout.cy - stage_->markY(), layout.cx - stage_->markX());
    const double radius = face_ / 2 + 4;
    const QPointF middle(width() / 2, height() / 2);
    const QRectF box(middle.x() - radius, middle.y() - radius, 2 * radius, 2 * radius);
    const QString pull = stage_->markPull();
    const QString hovered = stage_->hoverEdgeName();
    struct Arc {
        double theta;
        QColor colour;
        bool bold;
    };
    // Pull and hovered edge are tested apart, so a leanIn pull with the outer edge hovered draws
    // both arcs bold.
    const Arc arcs[] = {
        {toCentre, DesignTokens::token(DesignTokens::Token::lean), pull == "leanIn" || hovered == "inner"},
        {toCentre + std::numbers::pi, DesignTokens::token(DesignTokens::Token::drift),
         pull == "letDrift" || hovered == "outer"},
    };
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    for (const Arc& arc : arcs) {
        QColor colour = arc.colour;
        if (!arc.bold) colour.setAlphaF(0.4f);
        painter->setPen(QPen(colour, arc.bold ? 4 : 1.4, Qt::SolidLine, Qt::FlatCap));
        // From θ − π/2 + 0.25 to θ + π/2 − 0.25, clockwise on screen (Qt's angles run the other way).
        const double start = arc.theta - std::numbers::pi / 2 + 0.25;
        const double span = std::numbers::pi - 0.5;
        // drawArc takes sixteenths of a degree: for θ = 0 the start is 1211 (75.7°) and the span
        // −2422 (−151.4°), an arc centred on the right side.
        painter->drawArc(box, static_cast<int>(std::lround(-start * 180 / std::numbers::pi * 16)),
                         static_cast<int>(std::lround(-span * 180 / std::numbers::pi * 16)));
    }
}

}  // namespace plimsy
