// Where the keys go as the window's notice goes. The notice is drawn over everything and its
// own controls (Undo, ×, Close) come last of the window's stops; it never takes the keys. When it
// goes with the keys in it, they go back to the control they were on when it was said (the act
// that raised it, mostly), or, where that went with the act (a row the act takes away) or was in
// a sheet or popover, to where the keys came to rest next, outside any sheet or popover.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace plimsy {

class NoticeKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // What holds the notice's controls.
    Q_PROPERTY(QQuickItem* notice READ notice WRITE setNotice NOTIFY noticeChanged)

public:
    explicit NoticeKeys(QObject* parent = nullptr);

    QQuickItem* notice() const { return notice_; }
    void setNotice(QQuickItem* notice);
    // A notice was said (a new one, or the same said again): the keys go back where they are.
    Q_INVOKABLE void said();
    // Whether the keys are on the notice or one of its controls.
    Q_INVOKABLE bool holdsKeys() const { return window_ && inNotice(window_->activeFocusItem()); }

    // The control the keys go back to, or null while none.
    QQuickItem* follows() const { return usable(after_) ? after_.data() : nullptr; }

Q_SIGNALS:
    void noticeChanged();

private:
    void watchWindow();
    void focusMoved();
    bool inNotice(const QQuickItem* item) const;
    bool usable(const QQuickItem* item) const;
    // The notice's controls that Tab stops on, in their order.
    QList<QQuickItem*> stops() const;
    void giveBack();

    QPointer<QQuickItem> notice_;
    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> after_;
    // Whether the control to follow is to be the next one the keys rest on.
    bool awaiting_ = false;
    QPointer<QQuickItem> focused_;
    QMetaObject::Connection focusedHidden_;
};

}  // namespace plimsy
