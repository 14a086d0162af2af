// One press, one act, on every control of the window. A press on a control (a button, a menu
// item, a chip: anything Qt Quick presses as a button) is let through, and then:
//
// - a second press at the same place within the double-click interval is dropped, on that control
//   or on whatever took its place (a row that collapsed, a round's next card, Add become Added,
//   the row below a question that folded away, which is no control),
//   unless both fall on one toggle (`isToggle`), whose second press is meant to undo the first;
// - when the press started an act (a page model's `ActTally` ticket, app/core/act_tally.h), the
//   control is shown busy (its `busy` property) and takes no press, from the mouse or the keys,
//   until the act's result has been shown;
// - when the control under a resting pointer changes with no hand on the mouse (a refresh lands
//   and moves a row or a card there), a press there within the double-click interval of the
//   change is dropped: it was aimed at what was there before. A control the pointer's own move
//   shows (a row's buttons shown on hover) is no such change;
// - a screen reader's press (a control's Press or Toggle action, which comes with no event) is
//   held by the same rules: none while the control is busy, none again on the same control
//   within the double-click interval unless it is a toggle, and an act it starts is the
//   control's.
//
// An act outlives its control: a page switch drops the control (and with it its busy look) while
// the act runs on its model's thread and lands on the model; a quit waits for the models' acts
// as they are torn down. What an act holds in its model (an answered question, a possible try,
// a toast's undo) stays held until its result is shown, whichever control asks again.
#pragma once

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>
#include <optional>

namespace plimsy {

class PressGate : public QObject {
    Q_OBJECT

public:
    // Owned by `owner`, which deletes it before the window.
    PressGate(QQuickWindow* window, QObject* owner);
    ~PressGate() override;

    // A screen reader's press of the item (its Press, or a toggle's Toggle): `press` does it,
    // through the gate of the item's window when it has one; an item in no window takes none.
    // Whether it was let through.
    static bool readerPress(QQuickItem* item, const std::function<void()>& press);

    // The topmost item at the scene point that takes a press there (it takes the mouse or has a
    // pointer handler), as the window delivers presses; null when none.
    static QQuickItem* itemAt(QQuickWindow* window, QPointF scenePoint);
    // The control a press at the scene point falls on: the button that takes it; null when it
    // falls on something else (a row, a mouse area of its own inside a button).
    static QQuickItem* controlAt(QQuickWindow* window, QPointF scenePoint);
    // The button the item is, or lies inside; null when none.
    static QQuickItem* controlOf(QQuickItem* item);
    // Controls whose second press is meant to undo the first, and so are never held:
    // - a check box, a tick or a switch (the check-box role, or a control that says it is
    //   checkable): ticked, then unticked;
    // - a radio button: the same choice made again changes nothing;
    // - a disclosure (a control that tells a screen reader whether it is open): opened, then closed.
    static bool isToggle(QQuickItem* control);
    // Whether the control is held while the act it started runs.
    bool busy(QQuickItem* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mouseEvent(QMouseEvent* event);
    void pointerMoved(const QMouseEvent* event);
    void frameDrawn();
    bool keyEvent(QKeyEvent* event);
    bool letReaderPress(QQuickItem* control);
    // The control whose press is being handled: an act started meanwhile is its.
    void pressing(QQuickItem* control);
    void started(int act);
    void ended(int act);
    void showBusy(QQuickItem* control, bool busy);

    QPointer<QQuickWindow> window_;
    struct Press {
        QPointer<QQuickItem> control;
        QPointF at;
        quint64 time = 0;
        bool onControl = false;
    };
    Press last_;
    // The last screen reader's press let through, on the gate's clock.
    struct ReaderPress {
        QPointer<QQuickItem> item;
        quint64 atMs = 0;
    };
    std::optional<ReaderPress> lastReader_;
    // The gate's own clock, for what happens with no event to stamp it.
    QElapsedTimer clock_;
    // Where the pointer rests since it was last moved with no button held (unknown from a press
    // on), the control under it as the last frame was drawn, and when a control came there
    // with no move (the gate's clock).
    struct Resting {
        bool known = false;
        bool settled = false;  // the move has been delivered
        QPointF at;
        QPointer<QQuickItem> control;
        std::optional<quint64> changedMs;
    };
    Resting resting_;
    quint64 moves_ = 0;
    // A press dropped: its release (and a double click's event) are dropped with it.
    bool droppingMouse_ = false;
    int droppingKey_ = 0;
    QPointer<QQuickItem> pressing_;
    // The controls shown busy, by the act each started.
    QMap<int, QPointer<QQuickItem>> busy_;
};

}  // namespace plimsy
