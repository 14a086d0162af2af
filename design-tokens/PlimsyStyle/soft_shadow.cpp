#include "design-tokens/PlimsyStyle/soft_shadow.h"

#include <QPainter>
#include <QPainterPath>

#include "design-tokens/measures.h"

namespace plimsy::PlimsyStyle {

SoftShadow::SoftShadow(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &SoftShadow::shadowChanged, this, [this] { update(); });
}

void SoftShadow::setRadius(qreal value) {
    if (radius_ == value) return;
    radius_ = value;
    Q_EMIT shadowChanged();
}

void SoftShadow::setBlur(qreal value) {
    if (blur_ == value) return;
    blur_ = value;
    Q_EMIT shadowChanged();
}

void SoftShadow::setColor(const QColor& value) {
    if (color_ == value) return;
    color_ = value;
    Q_EMIT shadowChanged();
}

void SoftShadow::paint(QPainter* painter) {
    const QRectF shape = QRectF(0, 0, width(), height()).adjusted(blur_, blur_, -blur_, -blur_);
    if (shape.isEmpty() || color_.alpha() == 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // Layers from the widest to the shape itself, each adding an equal share of the colour:
    // the shadow is darkest under the shape and fades to nothing at the outer edge.
    const int layers = blur_ > 0 ? std::max(4, static_cast<int>(blur_)) : 1;
    QColor layer = color_;
    layer.setAlphaF(color_.alphaF() / static_cast<float>(layers));
    painter->setBrush(layer);
    for (int i = 0; i < layers; ++i) {
        const qreal grow = blur_ * (1.0 - static_cast<qreal>(i) / layers);
        const QRectF rect = shape.adjusted(-grow, -grow, grow, grow);
        const qreal r = drawnRadius(radius_ + grow, rect.width(), rect.height());
        painter->drawRoundedRect(rect, r, r);
    }
}

}  // namespace plimsy::PlimsyStyle
