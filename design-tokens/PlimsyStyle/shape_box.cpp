/*
 * Paints a box with rounded corners from a set of stored properties. Each setter goes through
 * assign(), which signals a real change, and the constructor has tied that signal to update().
 * paint() works in layers: gradient or fill first, then the stripe and top band clipped to the
 * shape, and the outline last so that it lies over them. Both the filled shape and the outline get
 * their path from roundedPath().
 */
#include "design-tokens/PlimsyStyle/shape_box.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "design-tokens/measures.h"

namespace plimsy::PlimsyStyle {

namespace {

// With topOnly the path is traced by hand from the bottom left, clockwise, with square bottom
// corners. Each arc is a quarter of a circle 2r across, and its negative sweep is clockwise: 180
// to 90 degrees at the left corner, then 90 to 0 at the right.
QPainterPath roundedPath(const QRectF& rect, qreal radius, bool topOnly) {
    QPainterPath path;
    const qreal r = drawnRadius(radius, rect.width(), rect.height());
    if (!topOnly) {
        path.addRoundedRect(rect, r, r);
        return path;
    }
    path.moveTo(rect.left(), rect.bottom());
    path.lineTo(rect.left(), rect.top() + r);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * r, 2 * r), 180, -90);
    path.lineTo(rect.right() - r, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * r, rect.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(rect.right(), rect.bottom());
    path.closeSubpath();
    return path;
}

}  // namespace

ShapeBox::ShapeBox(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &ShapeBox::shapeChanged, this, [this] { update(); });
}

// Field and value must have exactly the same type, as T is deduced from both. Setting an equal
// value emits nothing, which spares a repaint.
template <typename T>
void ShapeBox::assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Q_EMIT shapeChanged();
}

void ShapeBox::setRadius(qreal value) {
    assign(radius_, value);
}
void ShapeBox::setFillColor(const QColor& value) {
    assign(fill_, value);
}
void ShapeBox::setStrokeColor(const QColor& value) {
    assign(stroke_, value);
}
void ShapeBox::setStrokeWidth(qreal value) {
    assign(strokeWidth_, value);
}
void ShapeBox::setDashed(bool value) {
    assign(dashed_, value);
}
void ShapeBox::setDashOn(qreal value) {
    assign(dashOn_, value);
}
void ShapeBox::setDashOff(qreal value) {
    assign(dashOff_, value);
}
void ShapeBox::setTopCornersOnly(bool value) {
    assign(topCornersOnly_, value);
}
void ShapeBox::setGradientFrom(const QColor& value) {
    assign(gradientFrom_, value);
}
void ShapeBox::setGradientTo(const QColor& value) {
    assign(gradientTo_, value);
}
void ShapeBox::setStripeColor(const QColor& value) {
    assign(stripeColor_, value);
}
void ShapeBox::setStripeWidth(qreal value) {
    assign(stripeWidth_, value);
}
void ShapeBox::setTopBandColor(const QColor& value) {
    assign(topBandColor_, value);
}
void ShapeBox::setTopBandHeight(qreal value) {
    assign(topBandHeight_, value);
}

void ShapeBox::paint(QPainter* painter) {
    const QRectF bounds(0, 0, width(), height());
    if (bounds.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedPath(bounds, radius_, topCornersOnly_);
    // The gradient needs both ends and then wins over the fill; with just one set, the fill is
    // used. The test is for a valid colour, not a visible one, so two transparent ends still
    // suppress the fill.
    if (gradientFrom_.isValid() && gradientTo_.isValid()) {
        QLinearGradient gradient(bounds.topLeft(), bounds.bottomRight());
        gradient.setColorAt(0, gradientFrom_);
        gradient.setColorAt(1, gradientTo_);
        painter->fillPath(shape, gradient);
    } else if (fill_.alpha() > 0) {
        painter->fillPath(shape, fill_);
    }
    if ((stripeWidth_ > 0 && stripeColor_.alpha() > 0) || (topBandHeight_ > 0 && topBandColor_.alpha() > 0)) {
        // The clip keeps the stripe and band within the rounded corners. It has to be undone
        // before the outline, whose outer edge would otherwise be clipped along the curve.
        painter->save();
        painter->setClipPath(shape);
        if (stripeWidth_ > 0) painter->fillRect(QRectF(0, 0, stripeWidth_, height()), stripeColor_);
        // Drawn after the stripe, so the band covers it where they meet at the top left.
        if (topBandHeight_ > 0) painter->fillRect(QRectF(0, 0, width(), topBandHeight_), topBandColor_);
        painter->restore();
    }
    if (strokeWidth_ > 0 && stroke_.alpha() > 0) {
        // The outline lies inside the edge: its centre line runs half a width in, on a radius
        // half a width smaller, so the outer edge of the stroke follows the shape.
        const qreal half = strokeWidth_ / 2;
        // For a 100 by 40 box with a stroke of 2 this is 98 by 38, starting at (1, 1).
        const QRectF inner = bounds.adjusted(half, half, -half, -half);
        QPen pen(stroke_, strokeWidth_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        // With a stroke of 2, a dash of 6 and a gap of 4 become 3 and 2, so the lengths on screen
        // stay the same at any stroke width.
        if (dashed_) {
            // Qt counts dash lengths in units of the pen width.
            pen.setDashPattern({dashOn_ / strokeWidth_, dashOff_ / strokeWidth_});
            pen.setDashOffset(0);
        }
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // Worked out from the full bounds, as for the fill, so that both start from one radius. A
        // radius of 12 with a stroke of 2 gives 11 for the centre line; a radius no larger than
        // half the stroke gives 0, never a negative one.
        const qreal r = drawnRadius(radius_, bounds.width(), bounds.height());
        painter->drawPath(roundedPath(inner, r > half ? r - half : 0, topCornersOnly_));
    }
}

}  // namespace plimsy::PlimsyStyle
