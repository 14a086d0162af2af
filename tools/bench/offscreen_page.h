// A QML page in an offscreen window, as the bench cases drive it: made from a few lines of QML
// with one object handed in, and filling the window.
#pragma once

#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace plimsy::bench {

// Makes the item `qml` describes, with its required property `property` set to `object`, and
// puts it in `window`, resized to `size`, filling it; the window is not shown yet. Null, with the
// component's errors printed, when the item cannot be made.
inline std::unique_ptr<QQuickItem> placeInWindow(QQmlEngine& engine, QQuickWindow& window, const char* qml,
                                                 const QUrl& url, const QString& property, QObject* object,
                                                 QSize size = QSize(1440, 900)) {
    QQmlComponent component(&engine);
    component.setData(qml, url);
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{property, QVariant::fromValue(object)}})));
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return nullptr;
    }
    window.resize(size);
    item->setParentItem(window.contentItem());
    item->setSize(window.size());
    return item;
}

}  // namespace plimsy::bench
