// A soft shadow under a rounded shape, painted without graphics effects (which the software
// renderer does not draw): the shape fills the item less `blur` on every side, and its shadow
// fades out across that margin. Place it behind the shape, grown by `blur` and moved by the offset.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>

namespace plimsy::PlimsyStyle {

class SoftShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shadowChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY shadowChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shadowChanged)

public:
    explicit SoftShadow(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    qreal radius() const { return radius_; }
    void setRadius(qreal value);
    qreal blur() const { return blur_; }
    void setBlur(qreal value);
    QColor color() const { return color_; }
    void setColor(const QColor& value);

Q_SIGNALS:
    void shadowChanged();

private:
    qreal radius_ = 0;
    qreal blur_ = 0;
    QColor color_ = QColor(0, 0, 0, 100);
};

}  // namespace plimsy::PlimsyStyle
