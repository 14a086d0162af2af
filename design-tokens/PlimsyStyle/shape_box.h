// A rounded rectangle, capsule or circle with a fill and an optional solid or dashed outline
// drawn inside its edge: the one shape every styled component draws with. Painted through
// QPainter, so it looks the same under the software renderer and the GPU ones.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>

namespace plimsy::PlimsyStyle {

class ShapeBox : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    /// Corner radius; clamped to half the shorter side, so an infinite radius gives a capsule.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY shapeChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY shapeChanged)
    /// Outline width; 0 draws no outline.
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY shapeChanged)
    /// Dashed outline: `dashOn` points drawn, `dashOff` left out, from phase 0.
    Q_PROPERTY(bool dashed READ dashed WRITE setDashed NOTIFY shapeChanged)
    Q_PROPERTY(qreal dashOn READ dashOn WRITE setDashOn NOTIFY shapeChanged)
    Q_PROPERTY(qreal dashOff READ dashOff WRITE setDashOff NOTIFY shapeChanged)
    /// A linear gradient from the top-leading to the bottom-trailing corner, drawn instead of the
    /// fill when both colours are set.
    Q_PROPERTY(QColor gradientFrom READ gradientFrom WRITE setGradientFrom NOTIFY shapeChanged)
    Q_PROPERTY(QColor gradientTo READ gradientTo WRITE setGradientTo NOTIFY shapeChanged)
    /// A stripe along the leading edge, clipped to the shape (the calm ground's accent).
    Q_PROPERTY(QColor stripeColor READ stripeColor WRITE setStripeColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal stripeWidth READ stripeWidth WRITE setStripeWidth NOTIFY shapeChanged)
    /// A band across the top, clipped to the shape (a round card's kind colour).
    Q_PROPERTY(QColor topBandColor READ topBandColor WRITE setTopBandColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal topBandHeight READ topBandHeight WRITE setTopBandHeight NOTIFY shapeChanged)
    /// Only the top corners rounded (a presented sheet's container).
    Q_PROPERTY(bool topCornersOnly READ topCornersOnly WRITE setTopCornersOnly NOTIFY shapeChanged)

public:
    explicit ShapeBox(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    qreal radius() const { return radius_; }
    void setRadius(qreal value);
    QColor fillColor() const { return fill_; }
    void setFillColor(const QColor& value);
    QColor strokeColor() const { return stroke_; }
    void setStrokeColor(const QColor& value);
    qreal strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(qreal value);
    bool dashed() const { return dashed_; }
    void setDashed(bool value);
    qreal dashOn() const { return dashOn_; }
    void setDashOn(qreal value);
    qreal dashOff() const { return dashOff_; }
    void setDashOff(qreal value);
    QColor gradientFrom() const { return gradientFrom_; }
    void setGradientFrom(const QColor& value);
    QColor gradientTo() const { return gradientTo_; }
    void setGradientTo(const QColor& value);
    QColor stripeColor() const { return stripeColor_; }
    void setStripeColor(const QColor& value);
    qreal stripeWidth() const { return stripeWidth_; }
    void setStripeWidth(qreal value);
    QColor topBandColor() const { return topBandColor_; }
    void setTopBandColor(const QColor& value);
    qreal topBandHeight() const { return topBandHeight_; }
    void setTopBandHeight(qreal value);
    bool topCornersOnly() const { return topCornersOnly_; }
    void setTopCornersOnly(bool value);

Q_SIGNALS:
    void shapeChanged();

private:
    template <typename T>
    void assign(T& field, const T& value);

    qreal radius_ = 0;
    QColor fill_ = Qt::transparent;
    QColor stroke_ = Qt::transparent;
    qreal strokeWidth_ = 0;
    bool dashed_ = false;
    qreal dashOn_ = 4;
    qreal dashOff_ = 3;
    QColor gradientFrom_;
    QColor gradientTo_;
    QColor stripeColor_ = Qt::transparent;
    qreal stripeWidth_ = 0;
    QColor topBandColor_ = Qt::transparent;
    qreal topBandHeight_ = 0;
    bool topCornersOnly_ = false;
};

}  // namespace plimsy::PlimsyStyle
