// A containment mask that limits an item's pointer area to a rounded rectangle or capsule the
// size of the item (for a control whose tap area is larger than its shape, use no mask instead).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>

namespace plimsy::PlimsyStyle {

class ShapeMask : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The item whose size the shape takes.
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY maskChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY maskChanged)

public:
    using QObject::QObject;

    // Whether a point in the target's coordinates lies inside the shape.
    Q_INVOKABLE bool contains(const QPointF& point) const;

    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* item);
    qreal radius() const { return radius_; }
    void setRadius(qreal value);

Q_SIGNALS:
    void maskChanged();

private:
    QPointer<QQuickItem> target_;
    qreal radius_ = 0;
};

// Whether a point lies inside a rounded rectangle whose radius is clamped to half its shorter side.
bool insideRoundedRect(const QRectF& rect, qreal radius, const QPointF& point);

}  // namespace plimsy::PlimsyStyle
