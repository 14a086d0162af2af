// A press at the window as a hand makes it, for the cases that time a click: the pointer moved
// there, then the left button pressed and let go, through the window's input and every filter a
// press passes (the window's press gate among them), not a call of the page's model.
#pragma once

#include <QCoreApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <optional>

#include "app/PlimsyWindow/press_gate.h"

namespace plimsy {

inline void pressAt(QQuickWindow& window, QPointF at) {
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, window.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    };
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
}

// Scrolls the list (a ListView) to show the row at the index first, as a hand scrolls to it.
inline bool positionListAt(QQuickItem& list, int index) {
    const QMetaObject* type = list.metaObject();
    for (int at = 0; at < type->methodCount(); ++at) {
        const QMetaMethod method = type->method(at);
        if (method.name() != "positionViewAtIndex" || method.parameterCount() != 2) continue;
        const int beginning = 1;  // ListView.Beginning
        return method.invoke(&list, Q_ARG(int, index),
                             QGenericArgument(method.parameterTypes().at(1).constData(), &beginning));
    }
    return false;
}

// The middle of the item, in the window.
inline QPointF middleOf(const QQuickItem& item) {
    return item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
}

// Whether the middle of the item lies in its window (a row a list keeps for reuse lies out of it).
inline bool drawnInWindow(const QQuickItem& item) {
    const QPointF middle = middleOf(item);
    return item.window() && middle.y() >= 0 && middle.y() < item.window()->height() && middle.x() >= 0 &&
           middle.x() < item.window()->width();
}

// Whether a press at the point reaches the row: the item there that takes it lies in the row (a
// row a list keeps for reuse is not drawn, and another row may lie where it was).
inline bool reaches(QQuickItem& row, QPointF at) {
    QQuickItem* top = row.window() ? PressGate::itemAt(row.window(), at) : nullptr;
    return top && (top == &row || row.isAncestorOf(top));
}

// The People grid's row items showing the person.
inline void gridRowsOf(QQuickItem* under, const QString& person, QList<QQuickItem*>& rows) {
    if (!under->isVisible()) return;
    if (under->objectName() == QLatin1String("mac.orbit.row") &&
        under->property("rowId").toString() == person && under->height() > 0 && drawnInWindow(*under))
        rows << under;
    for (const QList<QQuickItem*> children = under->childItems(); auto* child : children)
        gridRowsOf(child, person, rows);
}

// The People grid's row item showing the person where a press reaches it; null when none is.
inline QQuickItem* gridRowOf(QQuickItem* under, const QString& person) {
    QList<QQuickItem*> rows;
    gridRowsOf(under, person, rows);
    for (QQuickItem* row : rows)
        if (reaches(*row, middleOf(*row)) || reaches(*row, row->mapToScene(QPointF(8, row->height() / 2))))
            return row;
    return rows.isEmpty() ? nullptr : rows.front();
}

// Where the ring stop of the line of the layer lies in the row (each stop an item of its own,
// with its ring, that one mouse area over them all takes presses for); none when not drawn.
inline std::optional<QPointF> ringStopIn(QQuickItem* under, const QString& layer, int ring,
                                         QQuickItem* row = nullptr) {
    if (!row) row = under;
    for (const QList<QQuickItem*> children = under->childItems(); auto* child : children) {
        const bool stop = child->property("current").isValid() && child->property("word").isValid() &&
                          child->parentItem()->property("layerName").toString() == layer;
        if (stop && child->property("ring").toInt() == ring && child->isVisible() &&
            reaches(*row, middleOf(*child)))
            return middleOf(*child);
        if (const auto found = ringStopIn(child, layer, ring, row)) return found;
    }
    return std::nullopt;
}

// Where a press on the person's name opens the card; none when the row is not drawn.
inline std::optional<QPointF> nameIn(QQuickItem* row) {
    const QString name = row->property("name").toString();
    std::optional<QPointF> found;
    const auto look = [&](auto&& self, QQuickItem* at) -> void {
        for (const QList<QQuickItem*> children = at->childItems(); auto* child : children) {
            if (found) return;
            if (child->inherits("QQuickText") && child->property("text").toString() == name &&
                child->isVisible() && child->width() > 0)
                if (const QPointF at = child->mapToScene(
                        QPointF(std::min<qreal>(child->width(), 20) / 2, child->height() / 2));
                    reaches(*row, at))
                    found = at;
            self(self, child);
        }
    };
    look(look, row);
    return found;
}

}  // namespace plimsy
