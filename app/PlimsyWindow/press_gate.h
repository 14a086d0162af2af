// One press, one act, for every press the window takes: the one filter every pointer press (a
// Controls button, a mouse area, a tap handler, any pointer handler) and every activating key
// (Return, Enter, Space) passes before any item sees it.
//
// - The second press of a double press (within the double-click interval and distance of the
//   press before) does nothing, on whatever lies there now (a row that moved up under the
//   pointer, the round's next card, Add become Added, the scrim behind a question that opened),
//   unless it lands on the same item, still showing the same subject, and that item takes double
//   presses on purpose (`takesDoublePresses`, the one list of them).
// - A key that is held activates once: a press of a key not let go since its last press, one the
//   window system flags as its auto-repeat, or a keyboard's key stamped by the X server within a
//   few milliseconds of that key's own release (X sends each auto-repeat as a release and a press
//   of one time) is a repeat, and never activates, nor starts a window's shortcut (Ctrl+Z,
//   Ctrl+Return), which the window system matches before the key reaches any filter. The ruling
//   is the window system's event's: while
//   a screen reader listens, Qt's accessibility bridge takes each key on its way and hands the
//   window a copy once the bus has answered, unstamped and some tens of milliseconds after the
//   one before; the gate keeps what the X server said of each key the bridge took (its flag and
//   its time), in order, and rules on the copy by it, never by when the copy came.
// - An activating key is the second press of the activation before when it comes within the
//   double-click interval of it with the keys where it left them, or moved by the application
//   (a row folded away, the round showed its next card, a popover opened on its field): it does
//   nothing, unless it would reach the same item, still showing the same subject, and that item
//   takes quick presses. A key after the user's own navigation key (Tab, Shift+Tab, an arrow) goes
//   where the user sent it. Keys typed into a text field are its text (a space; a Return in a
//   text of many lines), held only when the application moved the keys into the field within the
//   interval of the activation before; Return in a field of one line is its answer.
// - A key reader of the window's own (the LinkedIn round's) takes the same ruling for the keys it
//   acts on (app/core/key_ruling.h).
// - When a press starts an act (a page model's ticket, app/core/act_tally.h, which the act door
//   of app/core/act_door.h takes for every act it lets in), the item pressed is shown busy (its
//   `busy` property, or its button's) until the act's result has been shown. A deliberate press
//   on it meanwhile (no double press; by the pointer, the keys or a screen reader) is held behind
//   the act, and made once the act has ended, on the same control still standing for the same
//   subject (`Aim`: its identifiers and its rows' model keys, whatever the act did to its words,
//   on the item itself or the one its list made anew in its place; still the keys' item, or still
//   under the point pressed): a tick whose mirror write still runs is ticked again, not left as
//   it was. An item made anew in the place of a busy one is busy too.
// - A press within the double-click interval of the hand's last one, on a row of a list that
//   another row has taken the place of since (the rows re-sorted or were given others in place
//   as the first press acted, the pointer moved or not), does nothing: it was aimed at the row
//   that was there. A press on the row still there, or one that came there by the pointer's move
//   alone, goes through.
// - When the item under a resting pointer changes with no hand on the mouse (a refresh lands and
//   moves a row there), a press there within the double-click interval of the change is dropped:
//   it was aimed at what was there before. An item the pointer's own move shows (a row's buttons
//   shown on hover) is no such change.
// - A screen reader's press (an item's Press or Toggle action, which comes with no event) is held
//   by the same rules: none again on it within the double-click interval, one while the item is
//   busy made once its act has ended, and an act it starts is the item's.
// - A window's shortcut (Ctrl+Z's Undo) starts its act as a press of the item it is declared in:
//   one the act door turns away while the same act runs is held behind it and made once it has
//   ended, while the shortcut is still offered.
//
// A double press is timed by the application's own clock as each press is delivered
// (app/core/press_interval.h): a screen reader's bridge hands keys on stamped 0. A key with no
// time of the X server's, nor an original the gate saw (a key a test or a reader sends), is held
// when it comes within a few milliseconds of its release on that clock.
//
// An act outlives its item: a page switch drops the item (and its busy look) while the act runs on
// its model's thread; what the act holds in its model is held by the act door.
#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QSet>
#include <QShortcutEvent>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/core/key_ruling.h"

namespace plimsy {

class KeyArrival;

class PressGate : public QObject, public KeyRuler {
    Q_OBJECT

public:
    // Owned by `owner`, which deletes it before the window.
    PressGate(QQuickWindow* window, QObject* owner);
    ~PressGate() override;

    // A screen reader's press of the item (its Press, or a toggle's Toggle): `press` does it,
    // through the gate of the item's window when it has one; an item in no window takes none.
    // Whether it was let through.
    static bool readerPress(QQuickItem* item, const std::function<void()>& press);

    // Whether a press goes to the item: it takes the mouse, or has a pointer handler that takes
    // presses (a hover handler only watches the pointer go by). A text takes a press only on a
    // link (it lets others through): at `local`, a point of its own, when given; with none, a text
    // that takes the mouse may have a link somewhere. The window's overlay takes one only while a
    // modal popup is open in it.
    static bool takesPresses(QQuickItem* item, std::optional<QPointF> local = std::nullopt);
    // Whether the item has a pointer handler of its own that takes presses (a text made a button
    // by a tap handler takes them anywhere on it, not on a link only).
    static bool takesPressesByHandler(QQuickItem* item);
    // The topmost item at the scene point that takes a press there (it takes the mouse or has a
    // pointer handler), as the window delivers presses; null when none.
    static QQuickItem* itemAt(QQuickWindow* window, QPointF scenePoint);
    // The button the item is, or lies inside; null when none.
    static QQuickItem* controlOf(QQuickItem* item);
    // The items whose second press of a double press is meant, and so is let through when it
    // lands on the same item showing the same subject:
    // - a text field: a double press selects a word, a third the line;
    // - a mouse area that handles a double click itself: a divider or a column's edge puts its
    //   width back, a picker's row picks and goes on, the map's list pane is reset;
    // - a stepper, which takes quick presses (`steppers` in press_gate.cpp, each with why): each
    //   press is one step more, and a hand that wants two steps presses twice.
    static bool takesDoublePresses(QQuickItem* item);
    // Whether the item is, or lies inside, a stepper.
    static bool isStepper(QQuickItem* item);
    // Whether the keys at the item are typing (a text field's).
    static bool takesTyping(const QQuickItem* item);
    // What the item shows: its words and those of every item around it, as a screen reader
    // names them (a row's delegate handed another person says another name).
    static QString subjectOf(QQuickItem* item);
    // Whether the item is held while the act it started runs.
    bool busy(QQuickItem* item) const;

    KeyRuling ruling(const QKeyEvent& press) const override;
    void took(const QKeyEvent& press, bool acted) override;
    bool keyPressGoingOn() const override;
    void afterKeyPress(QObject* context, std::function<void()> then) override;

    // Pressed twice within this of its own release, a key is held: the shape of an auto-repeat.
    static constexpr quint64 repeatGapMs = 25;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mouseEvent(QMouseEvent* event);
    void pointerMoved(const QMouseEvent* event);
    void frameDrawn();
    // Calls what waits for the key press going on, once none is.
    void keyPressEnded();
    bool keyEvent(QKeyEvent* event);
    // Whether the shortcut the window system asks about is a held key's repeat, kept from the
    // shortcuts.
    bool shortcutRepeat(QKeyEvent* event);
    void shortcutActivated(QObject* shortcut, const QShortcutEvent* event);
    struct Served;
    bool keyEventRuled(QKeyEvent* event, quint64 now, const std::optional<Served>& said);
    bool keyReleased(QKeyEvent* event, quint64 now, const std::optional<Served>& said);
    // What a key event changes of the keys' state: at once when it is dropped; when it is let
    // through, once it reaches the window (or a key reader of the window takes it). A key that
    // Qt's accessibility bridge takes on its way reaches the window only as the bridge's copy,
    // which the gate then judges as the key.
    bool settle(const QEvent* event, const std::function<void()>& change, bool dropped);
    void keyArrived(const QEvent* event);
    friend class KeyArrival;
    // A press let through, by the pointer or the keys, on the item.
    void activated(QQuickItem* item, quint64 atMs);
    bool letReaderPress(QQuickItem* item, const std::function<void()>& press);
    // The item whose press is being handled, and the press as it could be made again: an act
    // started meanwhile is its.
    void pressing(QQuickItem* item, std::optional<QPointF> at = std::nullopt, int key = 0,
                  Qt::KeyboardModifiers modifiers = {}, const QString& text = {},
                  const std::function<void()>& reader = {});
    void started(int act);
    void ended(int act);
    void entered(const QString& act, const QString& subject);
    void refused(const QString& act, const QString& subject);

public:
    // The control a press aims at, as the hand knows it however the act changes its words (Add
    // become Added): the identifiers of the item and of those around it, and the model's key of
    // each row it lies in; with the words it shows where a row's model gives it no key (a model
    // over a count of rows), which then say whom it stands for.
    struct Aim {
        QString names;
        QStringList rows;
        QString subject;
    };
    static Aim aimOf(QQuickItem* item);
    // Whether the item is that control: the item pressed, or one a list made in its place.
    static bool standsFor(QQuickItem* item, const Aim& aim);

private:
    // A press on a busy item, held to be made once its act has ended.
    struct HeldPress {
        QPointer<QQuickItem> item;
        Aim aim;
        std::optional<QPointF> at;  // a pointer press's point; none for a key or a reader's
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::function<void()> reader;  // a screen reader's press, made as the reader asked it
    };
    void holdBehind(HeldPress press);
    void makeHeld();
    static void showBusy(QQuickItem* item, bool busy);

    QPointer<QQuickWindow> window_;

public:
    // A row of a list where it is drawn, and what it stands for: its model's key, after the keys
    // of the rows it lies in.
    struct RowDrawn {
        QRectF drawn;
        QStringList keys;
    };

private:
    // The last pointer press, let through or not, on the press clock, and the rows drawn around
    // its item then.
    struct Press {
        QPointer<QQuickItem> item;
        QString subject;
        QPointF at;
        quint64 atMs = 0;
        QList<RowDrawn> rows;
    };
    std::optional<Press> lastPointer_;
    // The last press let through, by the pointer or the keys, on the press clock: its item and
    // what that showed.
    struct Activation {
        quint64 atMs = 0;
        QPointer<QQuickItem> item;
        QString subject;
    };
    std::optional<Activation> lastActivation_;
    // Whether the user's own navigation key has sent the keys on since then.
    bool navigated_ = false;
    // Each key as the window has had it: down since its last press, and when last let go, on
    // the press clock and on the X server's.
    struct KeyState {
        bool down = false;
        std::optional<quint64> releasedMs;
        std::optional<quint64> releasedStamp;
    };
    // What the X server said of a key event: its auto-repeat flag and its time.
    struct Served {
        const QEvent* original = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint32 scanCode = 0;
        bool autoRepeat = false;
        quint64 stamp = 0;
    };
    // What the server said of the key event the gate rules on: of the event itself, or of the
    // original the accessibility bridge took and this is the copy of. None for a key with no
    // server behind it.
    std::optional<Served> served(const QKeyEvent* event);
    // The window system's key events seen, in order, that have not reached the window yet: the
    // ones the bridge took wait here for their copies.
    std::deque<Served> served_;
    // The original went no further than the gate or reached the window: none of it will come.
    void forget(const QEvent* original, bool arrived);
    bool deferring_ = false;
    QHash<int, KeyState> keys_;
    // The key press being delivered, its ruling, and whether the keys were sent on before it.
    const QEvent* ruledPress_ = nullptr;
    KeyRuling ruled_;
    bool navigatedBefore_ = false;
    struct Pending {
        const QEvent* event = nullptr;
        std::function<void()> change;
    };
    Pending pending_;
    // The last screen reader's press let through.
    struct ReaderPress {
        QPointer<QQuickItem> item;
        quint64 atMs = 0;
    };
    std::optional<ReaderPress> lastReader_;
    // Where the pointer rests since it was last moved with no button held (unknown from a press
    // on), the item under it as the last frame was drawn, and when an item came there with no
    // move.
    struct Resting {
        bool known = false;
        bool settled = false;  // the move has been delivered
        QPointF at;
        QPointer<QQuickItem> item;
        std::optional<quint64> changedMs;
    };
    Resting resting_;
    quint64 moves_ = 0;
    // A press dropped: its release (and a double click's event) are dropped with it.
    bool droppingMouse_ = false;
    int droppingKey_ = 0;
    QPointer<QQuickItem> pressing_;
    std::optional<HeldPress> pressed_;
    QSet<QString> enteredNow_;  // the acts the press being handled has entered, by act and subject
    // The items shown busy, by the act each started, and the control each is: an item a list
    // made anew in the place of a busy one is busy too.
    QMap<int, QPointer<QQuickItem>> busy_;
    QMap<int, Aim> busyAims_;
    std::optional<HeldPress> held_;
    // A held press being made: the gate lets it through, as the press it was.
    bool makingHeld_ = false;
    // The flagged copy of a repeat the window system did not flag, while it is delivered.
    const QKeyEvent* flaggedCopy_ = nullptr;
    // What waits for the key press going on to end.
    struct AfterPress {
        QPointer<QObject> context;
        std::function<void()> then;
    };
    std::vector<AfterPress> afterPress_;
};

}  // namespace plimsy
