// What a page kept while another page shows lets go of as it hides: the popovers and menus opened
// from it, which the window's overlay draws and would keep open over the page shown, and the
// keys, which a hidden item keeps (keys typed on the page shown would reach it).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickItem>

namespace plimsy {

class HiddenPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit HiddenPage(QObject* parent = nullptr);

    // Closes every open popover made inside the page, and hands the keys it holds to the
    // window, whose sidebar then takes them as it does when a page with the keys goes away.
    Q_INVOKABLE void letGo(QQuickItem* page) const;
};

}  // namespace plimsy
