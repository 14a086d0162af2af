// What the map's canvas draws besides texts, read from its stage's layout and zoom as the canvas
// draws them, in window points: for the layout tests, which check them against what is drawn
// over and beside them.
#pragma once

#include <QFontMetricsF>
#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QString>

#include <algorithm>

#include "app/orbit/map/map_stage.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"

namespace plimsy::testing {

// What a map canvas draws besides texts: each dot (a face, or a disc with initials) and each count
// marker, by the circle it is drawn in, in window points; a count marker also by the ink of its
// count in the canvas's count font (the text size's).
struct DrawnMark {
    QString words;  // a count marker's count; empty for a dot
    QString row;    // a dot's person
    QPointF centre;
    double diameter = 0;
    QRectF ink;

    bool isMarker() const { return !words.isEmpty(); }
    QString describe() const {
        return isMarker() ? "the count marker \"" + words + "\"" : "the face of " + row + " on the map";
    }
    QRectF box() const {
        return QRectF(centre - QPointF(diameter / 2, diameter / 2), QSizeF(diameter, diameter));
    }
    // Whether the rectangle reaches into the circle by more than half a point.
    bool meets(const QRectF& rect) const {
        const double dx = centre.x() - std::clamp(centre.x(), rect.left(), rect.right());
        const double dy = centre.y() - std::clamp(centre.y(), rect.top(), rect.bottom());
        const double reach = diameter / 2 - 0.5;
        return reach > 0 && dx * dx + dy * dy < reach * reach;
    }
};

inline QList<DrawnMark> drawnMarks(QQuickItem* canvas) {
    QList<DrawnMark> marks;
    auto* stage = canvas->property("stage").value<MapStage*>();
    if (!stage) return marks;
    const MacMapZoom& zoom = stage->zoom();
    const QFontMetricsF count(stage->countFont());
    const MacOrbitMapLayout& layout = stage->layout();
    for (const MacMapDot& dot : layout.dots) {
        const MacMapPoint at = zoom.toScreen(dot.x, dot.y);
        const MacPersonRow* row = stage->row(dot.row);
        marks << DrawnMark{{},
                           QString::fromStdString(row ? row->name : dot.row),
                           canvas->mapToScene(QPointF(at.x, at.y)),
                           dot.size * zoom.scale,
                           {}};
    }
    for (const MacMapOverflow& more : layout.overflow) {
        const QString words = QString::fromStdString(MacOrbitMapCopy::overflow(more.hidden));
        const MacMapPoint at = zoom.toScreen(more.x, more.y);
        const QPointF centre = canvas->mapToScene(QPointF(at.x, at.y));
        const QSizeF drawn = count.tightBoundingRect(words).size() * zoom.scale;
        marks << DrawnMark{words,
                           {},
                           centre,
                           more.size * zoom.scale,
                           QRectF(centre - QPointF(drawn.width() / 2, drawn.height() / 2), drawn)};
    }
    return marks;
}

}  // namespace plimsy::testing
