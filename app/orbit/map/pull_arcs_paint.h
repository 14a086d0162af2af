// The two pull arcs around the focused face: the inner one (Lean Into) toward the map's centre,
// the outer one (Let Drift) away from it; the arc of the line's pull, or of the hovered edge,
// drawn bold. Hold is the band between them and has no arc.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickPaintedItem>

#include "app/orbit/map/map_stage.h"

namespace plimsy {

class PullArcsPaint : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plimsy::MapStage* stage READ stage WRITE setStage NOTIFY stageChanged)
    /// The focused face's diameter on screen.
    Q_PROPERTY(qreal face READ face WRITE setFace NOTIFY faceChanged)

public:
    explicit PullArcsPaint(QQuickItem* parent = nullptr);

    MapStage* stage() const { return stage_; }
    void setStage(MapStage* stage);
    qreal face() const { return face_; }
    void setFace(qreal face);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void stageChanged();
    void faceChanged();

private:
    QPointer<MapStage> stage_;
    qreal face_ = 40;
};

}  // namespace plimsy
