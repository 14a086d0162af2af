// Where the keys go around the window's sheets and popovers. A sheet drawn as an item that says
// it is modal (a `modal` property set true) keeps Tab and Shift+Tab among its own stops while it
// shows, as a popover's own layer already does; and whatever had the keys when a sheet or
// popover took them gets them back when it closes, if it is still shown and enabled. A control
// that is hidden while it has the keys (a sheet's buttons giving way to others) hands them to the
// next stop shown, so they are never left on what cannot be seen. A menu puts the keys on its own
// items as it opens, in its own order.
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
    // Owned by `owner`, which deletes it before the window.
    ModalFocus(QQuickWindow* window, QObject* owner);

    // The sheet or popover layer the item lies in (the innermost), or null.
    static QQuickItem* layerOf(QQuickItem* item);
    // Whether Tab can stop on the item.
    static bool isStop(const QQuickItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusMoved();
    static bool byKeys(const QQuickItem* item);
    void focusedHidden();
    void toFirstStop(QQuickItem* layer);
    void keepInside(QQuickItem* layer);
    QQuickItem* modalSheetShown() const;
    static QQuickItem* firstStop(QQuickItem* layer);
    static QQuickItem* lastStop(QQuickItem* layer);
    void closed(QQuickItem* layer);
    void giveBack(const QPointer<QQuickItem>& opener, const QPointer<QQuickItem>& layer, bool byKeys);

    struct Opened {
        QPointer<QQuickItem> layer;
        QPointer<QQuickItem> opener;
        // Whether the opener had the keys from the keyboard (its ring shown) as the layer took them.
        bool byKeys = false;
    };

    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> last_;
    // The last control that had the keys from the keyboard, kept while only a focus scope around
    // it has them in between.
    QPointer<QQuickItem> keyed_;
    bool lastByKeys_ = false;
    QMetaObject::Connection hidden_;
    // The layers that took the keys, innermost last.
    QList<Opened> opened_;
    bool moving_ = false;
};

}  // namespace plimsy
