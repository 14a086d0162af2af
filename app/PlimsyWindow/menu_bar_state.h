// The menu bar's own idea of which title is lit and whether its menus follow the pointer. A menu
// closed by Escape while the pointer rests on its title leaves Qt Quick's bar with that title lit
// and its menus taken for open, so the next click on a title only puts them out; once every menu
// is closed the bar is put out here, as a bar no menu was opened from.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickItem>

namespace plimsy {

class MenuBarState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MenuBarState(QObject* parent = nullptr);

    // No title lit and no menu taken for open (the bar is a T.MenuBar).
    Q_INVOKABLE void putOut(QQuickItem* bar) const;
};

}  // namespace plimsy
