// Where the keys go around the window's sheets and popovers. A sheet drawn as an item that says
// it is modal (a `modal` property set true) keeps Tab and Shift+Tab among its own stops while it
// shows, as a popover's own layer already does; and whatever had the keys when a sheet or
// popover took them gets them back when it closes, if it is still shown and enabled.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace plimsy {

class ModalFocus : public QObject {
    Q_OBJECT

public:
    explicit ModalFocus(QQuickWindow* window);

    // The sheet or popover layer the item lies in (the innermost), or null.
    static QQuickItem* layerOf(QQuickItem* item);
    // Whether Tab can stop on the item.
    static bool isStop(const QQuickItem* item);

private:
    void focusMoved();
    void keepInside(QQuickItem* layer, QQuickItem* now, QQuickItem* before);
    void giveBack(const QPointer<QQuickItem>& opener);

    struct Opened {
        QPointer<QQuickItem> layer;
        QPointer<QQuickItem> opener;
    };

    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> last_;
    // The layers that took the keys, innermost last.
    QList<Opened> opened_;
    bool moving_ = false;
};

}  // namespace plimsy
