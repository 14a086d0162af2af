// The text and the look of the tooltip a Qt Quick scene shows at the moment, for the view tests'
// hover checks.
#pragma once

#include <QColor>
#include <QQuickItem>
#include <QString>

namespace plimsy::testing {

// The text of the first visible popup under `item` that carries one; empty when none shows.
inline QString shownToolTip(QQuickItem* item) {
    if (item->isVisible() && item->opacity() > 0 &&
        QString::fromLatin1(item->metaObject()->className()).contains("Popup")) {
        for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
            if (const QString text = child->property("text").toString(); !text.isEmpty()) return text;
    }
    for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
        if (const QString text = shownToolTip(child); !text.isEmpty()) return text;
    return {};
}

// The fill of the box of the first visible popup under `item` that carries a text: invalid when
// none shows.
inline QColor shownToolTipFill(QQuickItem* item) {
    if (item->isVisible() && item->opacity() > 0 &&
        QString::fromLatin1(item->metaObject()->className()).contains("Popup")) {
        for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
            if (!child->property("text").toString().isEmpty()) {
                auto* box = item->property("background").value<QQuickItem*>();
                return box ? box->property("color").value<QColor>() : QColor(Qt::transparent);
            }
    }
    for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
        if (const QColor fill = shownToolTipFill(child); fill.isValid()) return fill;
    return {};
}

}  // namespace plimsy::testing
