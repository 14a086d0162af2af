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
    bool topCornersOnly() const { return topCornersOnly_; }
    void setTopCornersOnly(bool value);

signals:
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
    bool topCornersOnly_ = false;
};

}  // namespace plimsy::PlimsyStyle
