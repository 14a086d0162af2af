// The text of the tooltip a Qt Quick scene shows at the moment, for the view tests' hover checks.
#pragma once

#include <QQuickItem>
#include <QString>

namespace plimsy::testing {

// The text of the first visible popup under `item` that carries one; empty when none shows.
inline QString shownToolTip(QQuickItem* item) {
    if (item->isVisible() && item->opacity() > 0 &&
        QString::fromLatin1(item->metaObject()->className()).contains("Popup")) {
        for (auto* child : item->childItems())
            if (const QString text = child->property("text").toString(); !text.isEmpty()) return text;
    }
    for (auto* child : item->childItems())
        if (const QString text = shownToolTip(child); !text.isEmpty()) return text;
    return {};
}

}  // namespace plimsy::testing
