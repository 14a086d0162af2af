// The ghost that follows a dragged face over the map: the cell under it tinted (the accent, or
// the warning colour while placing is off) and a disc with the person's initials, drawn in map
// points at the stage's zoom. Fills the stage; redrawn on every move of the press.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFont>
#include <QPainterPath>
#include <QPointer>
#include <QQuickPaintedItem>

#include "app/orbit/map/map_stage.h"

namespace plimsy {

class DragGhostPaint : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plimsy::MapStage* stage READ stage WRITE setStage NOTIFY stageChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)

public:
    explicit DragGhostPaint(QQuickItem* parent = nullptr);

    MapStage* stage() const { return stage_; }
    void setStage(MapStage* stage);
    QFont font() const { return font_; }
    void setFont(const QFont& font);

    // The 48° wedge of the Type's sector between the ring's inner and outer radii.
    static QPainterPath cellWedge(const MacOrbitMapLayout& layout, Layer layer, Ring ring);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void stageChanged();
    void fontChanged();

private:
    QPointer<MapStage> stage_;
    QFont font_;
};

}  // namespace plimsy
