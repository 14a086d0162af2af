// Where the window's notice stands among the stops Tab goes through. The notice is drawn over
// everything, so its own controls (Undo, ×, Close) would otherwise come last of all, after every
// control of the page. Here they come right after the control the keys were on when the notice
// was said (the act that raised it, mostly): Tab from that control goes into the notice, Tab from
// the notice's last control goes on to what came after that control, and Shift+Tab goes back the
// same way; at its own place at the end Tab goes past it. The notice never takes the keys: it is
// only reachable. When it goes with the keys in it, they go back to that control. A control that
// takes Tab itself (a grid going from line to line) keeps it: a Tab that moved the keys on is put
// right once the key has been dealt with.
//
// The control the keys are on as the notice is said may be in a sheet or popover (which keeps the
// keys, or gives them back to its opener as it closes) or may go with the act (a row the act takes
// away): then the notice follows where the keys come to rest next, outside any sheet or popover.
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
    // A notice was said (a new one, or the same said again): it comes after where the keys are.
    Q_INVOKABLE void said();

    // The control the notice follows in Tab order, or null while none.
    QQuickItem* follows() const { return usable(after_) ? after_.data() : nullptr; }

Q_SIGNALS:
    void noticeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();
    void focusMoved();
    bool inNotice(const QQuickItem* item) const;
    bool usable(const QQuickItem* item) const;
    // The notice's controls that Tab stops on, in their order.
    QList<QQuickItem*> stops() const;
    // The stop after (or before) the item in the window's own order, past the notice's.
    QQuickItem* pastNotice(QQuickItem* from, bool forward) const;
    void giveBack();
    // A Tab or Shift+Tab on its way, from where the keys were.
    struct Tab {
        QPointer<QQuickItem> from;
        bool forward = true;
    };
    // Where a Tab that moved the keys from `tab.from` to `now` takes them instead, or null.
    QQuickItem* tabbedTo(const Tab& tab, QQuickItem* now) const;

    QPointer<QQuickItem> notice_;
    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> after_;
    // Whether the control to follow is to be the next one the keys rest on.
    bool awaiting_ = false;
    QPointer<QQuickItem> focused_;
    QMetaObject::Connection focusedHidden_;
};

}  // namespace plimsy
