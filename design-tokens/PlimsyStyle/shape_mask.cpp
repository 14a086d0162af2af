/*
 * Tests whether a point falls inside a rounded rectangle that starts at the target's own origin.
 * The target's size is read on each call, so a resize takes effect without a signal.
 */
#include "design-tokens/PlimsyStyle/shape_mask.h"

#include <QRectF>

#include "design-tokens/measures.h"

namespace plimsy::PlimsyStyle {

bool insideRoundedRect(const QRectF& rect, qreal radius, const QPointF& point) {
    if (!rect.contains(point)) return false;
    const qreal r = drawnRadius(radius, rect.width(), rect.height());
    if (r <= 0) return true;
    // Outside the corner squares the rectangle decides; inside one, the corner circle does.
    const qreal cx = qBound(rect.left() + r, point.x(), rect.right() - r);
    // With a 100 by 40 rectangle and radius 10, point (2, 2) is held to centre (10, 10); 64 + 64
    // exceeds 100, so it is outside.
    const qreal cy = qBound(rect.top() + r, point.y(), rect.bottom() - r);
    const qreal dx = point.x() - cx;
    const qreal dy = point.y() - cy;
    return dx * dx + dy * dy <= r * r;
}

bool ShapeMask::contains(const QPointF& point) const {
    // The QPointer turns null when the item is destroyed, and then no point is inside.
    if (!target_) return false;
    return insideRoundedRect(QRectF(0, 0, target_->width(), target_->height()), radius_, point);
}

void ShapeMask::setTarget(QQuickItem* item) {
    if (target_ == item) return;
    target_ = item;
    Q_EMIT maskChanged();
}

void ShapeMask::setRadius(qreal value) {
    if (radius_ == value) return;
    radius_ = value;
    Q_EMIT maskChanged();
}

}  // namespace plimsy::PlimsyStyle
