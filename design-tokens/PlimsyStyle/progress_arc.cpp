/*
 * Paints a progress ring and repaints it when one of its properties changes. The setters drop a
 * value equal to the stored one and otherwise emit arcChanged, which the constructor has connected
 * to update(); paint() then draws from the stored fields at the next frame.
 */
#include "design-tokens/PlimsyStyle/progress_arc.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace plimsy::PlimsyStyle {

ProgressArc::ProgressArc(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &ProgressArc::arcChanged, this, [this] { update(); });
}

void ProgressArc::setProgress(qreal value) {
    // The finite test comes before the clamp because NaN would pass through it and, never being
    // equal to itself, would signal a change on every call. So 1.7 becomes 1, while NaN and both
    // infinities become 0.
    const qreal kept = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
    if (progress_ == kept) return;
    progress_ = kept;
    Q_EMIT arcChanged();
}

void ProgressArc::setTrackColor(const QColor& value) {
    if (track_ == value) return;
    track_ = value;
    Q_EMIT arcChanged();
}

void ProgressArc::setArcColor(const QColor& value) {
    if (arc_ == value) return;
    arc_ = value;
    Q_EMIT arcChanged();
}

void ProgressArc::setLineWidth(qreal value) {
    if (lineWidth_ == value) return;
    lineWidth_ = value;
    Q_EMIT arcChanged();
}

void ProgressArc::paint(QPainter* painter) {
    // The stroke is centred on the circle, which touches the item's edges.
    const qreal side = std::min(width(), height());
    const qreal half = lineWidth_ / 2;
    const QRectF circle((width() - side) / 2 + half, (height() - side) / 2 + half, side - lineWidth_,
                        side - lineWidth_);
    // Empty when the line is as wide as the shorter side or wider, as with a width of 20 in a 20
    // by 50 item; then nothing is drawn.
    if (circle.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(track_, lineWidth_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter->setPen(pen);
    painter->drawEllipse(circle);
    if (progress_ <= 0) return;
    // The arc goes over the finished track with the same pen width. It starts at 90 degrees,
    // twelve o'clock, and a negative span runs clockwise: progress 0.25 gives -1440 sixteenths, a
    // quarter turn.
    pen.setColor(arc_);
    painter->setPen(pen);
    // Qt angles are in sixteenths of a degree, counter-clockwise from three o'clock.
    painter->drawArc(circle, 90 * 16, -static_cast<int>(std::lround(progress_ * 360 * 16)));
}

}  // namespace plimsy::PlimsyStyle
