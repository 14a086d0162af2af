// A ring track with an arc over it that runs clockwise from twelve o'clock by `progress`
// (0 to 1), both stroked along the circle with butt caps.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>

namespace plimsy::PlimsyStyle {

class ProgressArc : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    /// The drawn fraction; values outside 0 to 1 are kept within them.
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY arcChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY arcChanged)
    Q_PROPERTY(QColor arcColor READ arcColor WRITE setArcColor NOTIFY arcChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY arcChanged)

public:
    explicit ProgressArc(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    qreal progress() const { return progress_; }
    void setProgress(qreal value);
    QColor trackColor() const { return track_; }
    void setTrackColor(const QColor& value);
    QColor arcColor() const { return arc_; }
    void setArcColor(const QColor& value);
    qreal lineWidth() const { return lineWidth_; }
    void setLineWidth(qreal value);

Q_SIGNALS:
    void arcChanged();

private:
    qreal progress_ = 0;
    QColor track_ = Qt::transparent;
    QColor arc_ = Qt::transparent;
    qreal lineWidth_ = 4;
};

}  // namespace plimsy::PlimsyStyle
