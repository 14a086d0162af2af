#include "app/PlimsyWindow/press_gate.h"

#include <QtCore/private/qmetaobject_p.h>
#include <QtCore/private/qobject_p.h>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquickmousearea_p.h>
#include <QtQuick/private/qquickpointerhandler_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <QAccessible>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QStyleHints>

#include <algorithm>
#include <utility>

#include "app/PlimsyWindow/row_subject.h"
#include "app/core/act_door.h"
#include "app/core/act_tally.h"
#include "app/core/press_interval.h"

namespace plimsy {

namespace {

// The topmost item at the point that takes presses, among the item and its children (last
// painted first), as the window delivers a press. The point is in the item's own coordinates: each
// child's is found from its parent's by the child's own transform, not from the scene again, so a
// look at the whole tree costs one step per item. A culled item (a row a list keeps for reuse,
// shown but not drawn) takes no press, as the window delivers none to it.
QQuickItem* topmostAt(QQuickItem* item, QPointF local) {
    if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0) return nullptr;
    if (QQuickItemPrivate::get(item)->culled) return nullptr;
    const bool inside = item->contains(local);
    if (item->clip() && !inside) return nullptr;
    const QList<QQuickItem*> children = QQuickItemPrivate::get(item)->paintOrderChildItems();
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        QTransform toParent;
        QQuickItemPrivate::get(*child)->itemToParentTransform(toParent);
        bool invertible = false;
        const QTransform fromParent = toParent.inverted(&invertible);
        if (!invertible) continue;
        if (QQuickItem* found = topmostAt(*child, fromParent.map(local))) return found;
    }
    return inside && PressGate::takesPresses(item, local) ? item : nullptr;
}

bool isButton(const QQuickItem* item) {
    return item->inherits("QQuickAbstractButton");
}

QQuickAccessibleAttached* accessibleOf(QQuickItem* item) {
    return qobject_cast<QQuickAccessibleAttached*>(
        qmlAttachedPropertiesObject<QQuickAccessibleAttached>(item, false));
}

// The gate of each window that has one (the window's thread only).
QHash<const QQuickWindow*, PressGate*>& gates() {
    static QHash<const QQuickWindow*, PressGate*> byWindow;
    return byWindow;
}

bool activatingKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}

// The keys by which the user sends the keys on: to the next Tab stop, or along a list or a line.
bool navigationKey(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Up || key == Qt::Key_Down ||
           key == Qt::Key_Left || key == Qt::Key_Right;
}

// The items that take quick presses, by their identifiers, each with why:
// - the map's zoom in and zoom out: each press is one step of zoom, so a hand that wants two
//   steps presses twice, quickly; each is disabled at its end, so no press steps past it.
//   (Back to the whole map is no stepper: a second press has nothing left to do.)
const char* const steppers[] = {"mac.orbit.map.zoomIn", "mac.orbit.map.zoomOut"};

// The item's identifier, or that of the nearest item around it that has one.
QString nameAround(const QQuickItem* item) {
    for (const QQuickItem* at = item; at; at = at->parentItem())
        if (!at->objectName().isEmpty()) return at->objectName();
    return {};
}

bool near(QPointF a, QPointF b) {
    return (a - b).manhattanLength() <= QGuiApplication::styleHints()->mouseDoubleClickDistance();
}

// Whether the mouse area runs a handler of its own on a double click.
bool handlesDoubleClick(QQuickItem* item) {
    auto* area = qobject_cast<QQuickMouseArea*>(item);
    if (!area) return false;
    static const int signal =
        QMetaObjectPrivate::signalIndex(QMetaMethod::fromSignal(&QQuickMouseArea::doubleClicked));
    return QObjectPrivate::get(area)->isSignalConnected(static_cast<uint>(signal));
}

// Whether the item is the first of its row a model made (a list's delegate, a repeater's), not
// an item inside one.
bool startsARow(const QQuickItem* item) {
    const QList<QObject*> own = rowsMadeAround(item);
    if (own.isEmpty()) return false;
    const QQuickItem* parent = item->parentItem();
    return !parent || rowsMadeAround(parent).value(0) != own.first();
}

// The rows drawn beside the item's own, each by where it is drawn and what it stands for: the
// rows of every list the item lies in.
QList<PressGate::RowDrawn> rowsBeside(QQuickItem* item) {
    QList<PressGate::RowDrawn> rows;
    for (QQuickItem* at = item; at && at->parentItem(); at = at->parentItem()) {
        if (!startsARow(at)) continue;
        for (const QList<QQuickItem*> siblings = at->parentItem()->childItems();
             QQuickItem * row : siblings) {
            if (!row->isVisible() || row->width() <= 0 || row->height() <= 0 || !startsARow(row)) continue;
            const QStringList keys = rowKeysOf(row);
            if (keys.contains(QString())) continue;
            rows.append({row->mapRectToScene(QRectF(0, 0, row->width(), row->height())), keys});
        }
    }
    return rows;
}

// Whether the row drawn at the point when the press before came shows another subject now: the
// rows re-sorted or were given others in place under the hand (the pointer moved or not).
bool slidUnder(const QList<PressGate::RowDrawn>& before, QPointF at, QQuickItem* now) {
    const PressGate::RowDrawn* was = nullptr;
    for (const PressGate::RowDrawn& row : before)
        if (row.drawn.contains(at) &&
            (!was || row.drawn.width() * row.drawn.height() < was->drawn.width() * was->drawn.height()))
            was = &row;
    if (!was || !now) return false;
    // Only a row there now, of a model's, can say it stands for another subject: the row of the
    // same list, as many rows deep.
    const QStringList keys = rowKeysOf(now);
    if (keys.size() < was->keys.size()) return false;
    const QStringList there = keys.mid(0, was->keys.size());
    return !there.contains(QString()) && there != was->keys;
}

}  // namespace

// The keys that reach the window: seen by a filter of the window's own, after every filter of
// the application (Qt's accessibility bridge takes a key there while a screen reader listens, and
// hands the window a copy of it once the bus has answered).
class KeyArrival : public QObject {
public:
    explicit KeyArrival(PressGate* gate) : QObject(gate), gate_(gate) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            gate_->keyArrived(event);
        return false;
    }

private:
    PressGate* gate_;
};

PressGate::PressGate(QQuickWindow* window, QObject* owner) : QObject(owner), window_(window) {
    // Before any filter of the window's own (a page's key reader): the rule holds for every press.
    // The application's filters run from the last installed; the accessibility bridge's, which
    // takes every key while a listener is on the bus, is installed again as listeners come and
    // go, and the gate takes its place before it again (keyEvent).
    QCoreApplication::instance()->installEventFilter(this);
    window->installEventFilter(new KeyArrival(this));
    connect(&ActTally::shared(), &ActTally::started, this, &PressGate::started);
    connect(&ActTally::shared(), &ActTally::ended, this, &PressGate::ended);
    connect(&ActDoor::shared(), &ActDoor::entered, this, &PressGate::entered);
    connect(&ActDoor::shared(), &ActDoor::refused, this, &PressGate::refused);
    connect(window, &QQuickWindow::afterAnimating, this, &PressGate::frameDrawn);
    // A window that loses the keyboard cuts its key press short.
    connect(window, &QWindow::activeChanged, this, &PressGate::keyPressEnded, Qt::QueuedConnection);
    gates().insert(window, this);
    enroll(window, this);
}

PressGate::~PressGate() {
    withdraw(this);
    for (auto at = gates().begin(); at != gates().end();)
        at = at.value() == this ? gates().erase(at) : std::next(at);
}

bool PressGate::readerPress(QQuickItem* item, const std::function<void()>& press) {
    // What is out of every window (a page the window keeps out while another shows) is pressed
    // by nobody.
    if (!item || !item->window()) return false;
    // The press may close the window, and the gate with it.
    const QPointer<PressGate> gate = gates().value(item->window());
    if (gate && !gate->letReaderPress(item, press)) return false;
    press();
    // One said again while this one was handled reaches the window only now: the interval runs
    // from here.
    if (gate && gate->lastReader_) gate->lastReader_->atMs = pressClockMs();
    return true;
}

bool PressGate::letReaderPress(QQuickItem* item, const std::function<void()>& press) {
    // A reader presses what it found: a button, or a stop that handles its own press (which may
    // lie inside a button, and is not that button).
    const quint64 now = pressClockMs();
    const bool again = lastReader_ && lastReader_->item == item && withinDoubleClick(lastReader_->atMs, now);
    if (again) return false;
    // Asked again later while the act it started runs: made once the act has ended, as a press
    // by the hand is.
    if (busy(item)) {
        holdBehind({item, aimOf(item), std::nullopt, 0, Qt::NoModifier, {}, press});
        return false;
    }
    lastReader_ = ReaderPress{item, now};
    pressing(item, std::nullopt, 0, {}, {}, press);
    return true;
}

QQuickItem* PressGate::controlOf(QQuickItem* item) {
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (isButton(at)) return at;
    return nullptr;
}

bool PressGate::takesPresses(QQuickItem* item, std::optional<QPointF> local) {
    // The window's overlay is shown whenever it holds an item (a page's question kept there,
    // hidden) and takes every button, but lets a press through to what lies beneath unless a
    // modal popup is open, whose press outside it blocks.
    if (item->inherits("QQuickOverlay")) {
        const QList<QQuickItem*> children = item->childItems();
        return std::any_of(children.cbegin(), children.cend(), [](const QQuickItem* child) {
            return child->isVisible() && child->inherits("QQuickPopupItem") && child->parent() &&
                   child->parent()->property("modal").toBool();
        });
    }
    if (local && item->inherits("QQuickText") && !takesPressesByHandler(item)) {
        QString link;
        QMetaObject::invokeMethod(item, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, local->x()),
                                  Q_ARG(qreal, local->y()));
        return !link.isEmpty();
    }
    if (item->acceptedMouseButtons() & Qt::LeftButton) return true;
    return takesPressesByHandler(item);
}

bool PressGate::takesPressesByHandler(QQuickItem* item) {
    QQuickItemPrivate* inner = QQuickItemPrivate::get(item);
    if (!inner->hasPointerHandlers()) return false;
    const auto& handlers = inner->extra->pointerHandlers;
    return std::any_of(handlers.cbegin(), handlers.cend(), [](const QQuickPointerHandler* handler) {
        return handler->enabled() && !handler->inherits("QQuickHoverHandler");
    });
}

QQuickItem* PressGate::itemAt(QQuickWindow* window, QPointF scenePoint) {
    QQuickItem* root = window->contentItem();
    return topmostAt(root, root->mapFromScene(scenePoint));
}

bool PressGate::takesTyping(const QQuickItem* item) {
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

bool PressGate::isStepper(QQuickItem* item) {
    if (!item) return false;
    const QString name = nameAround(item);
    return std::any_of(std::begin(steppers), std::end(steppers),
                       [&name](const char* stepper) { return name == QLatin1String(stepper); });
}

bool PressGate::takesDoublePresses(QQuickItem* item) {
    return item && (takesTyping(item) || handlesDoubleClick(item) || isStepper(item));
}

QString PressGate::subjectOf(QQuickItem* item) {
    QStringList words;
    for (QQuickItem* at = item; at; at = at->parentItem()) {
        words << at->objectName();
        if (QQuickAccessibleAttached* face = accessibleOf(at)) words << face->name();
    }
    return words.join(QLatin1Char('\n'));
}

PressGate::Aim PressGate::aimOf(QQuickItem* item) {
    Aim aim;
    if (!item) return aim;
    QStringList names;
    for (const QQuickItem* at = item; at; at = at->parentItem()) names << at->objectName();
    aim.names = names.join(QLatin1Char('\n'));
    aim.rows = rowKeysOf(item);
    aim.subject = subjectOf(item);
    return aim;
}

bool PressGate::standsFor(QQuickItem* item, const Aim& aim) {
    if (!item || aimOf(item).names != aim.names || rowKeysOf(item) != aim.rows) return false;
    // A row whose model gives it no key is known by what it shows.
    return !aim.rows.contains(QString()) || subjectOf(item) == aim.subject;
}

bool PressGate::busy(QQuickItem* item) const {
    if (!item) return false;
    QQuickItem* control = controlOf(item);
    for (auto at = busy_.cbegin(); at != busy_.cend(); ++at) {
        const QPointer<QQuickItem>& held = at.value();
        if (held && (held == item || held == control)) return true;
        // Gone while its act runs (the list made its rows anew): what stands in its place, the
        // same control for the same rows, is as busy. Known only by its identifiers.
        const Aim aim = busyAims_.value(at.key());
        const bool named =
            std::any_of(aim.names.cbegin(), aim.names.cend(), [](QChar c) { return c != '\n'; });
        if (!held && named && (standsFor(item, aim) || (control && standsFor(control, aim)))) return true;
    }
    return false;
}

bool PressGate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        shortcutActivated(watched, static_cast<QShortcutEvent*>(event));
        return false;
    }
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return mouseEvent(static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            pointerMoved(static_cast<QMouseEvent*>(event));
            return false;
        case QEvent::Leave:
            resting_ = {};
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return keyEvent(static_cast<QKeyEvent*>(event));
        case QEvent::ShortcutOverride:
            return shortcutRepeat(static_cast<QKeyEvent*>(event));
        case QEvent::WindowDeactivate:
        case QEvent::FocusOut:
            // The keys let go elsewhere are let go.
            keys_.clear();
            return false;
        default:
            return false;
    }
}

bool PressGate::mouseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return false;
    if (event->type() != QEvent::MouseButtonPress) {
        // A stepper's second press is one more step, as its first: not a double click, which a
        // button would take instead of its click.
        const bool drop = droppingMouse_ || (event->type() == QEvent::MouseButtonDblClick && lastPointer_ &&
                                             isStepper(lastPointer_->item));
        if (event->type() == QEvent::MouseButtonRelease) {
            droppingMouse_ = false;
            if (!drop && lastPointer_) pressing(lastPointer_->item, lastPointer_->at);
        }
        return drop;
    }
    const QPointF at = event->scenePosition();
    const quint64 now = pressClockMs();
    QQuickItem* item = itemAt(window_, at);
    const QString subject = item ? subjectOf(item) : QString();
    // The press before may have been on an item that is gone already (a row collapsed under
    // it): that a press was there is enough for the one that lands where it was.
    const bool doubled =
        lastPointer_ && withinDoubleClick(lastPointer_->atMs, now) && near(at, lastPointer_->at);
    const bool meant = doubled && item && lastPointer_->item == item && lastPointer_->subject == subject &&
                       takesDoublePresses(item);
    const bool changedThere = resting_.known && resting_.changedMs &&
                              withinDoubleClick(*resting_.changedMs, now) && near(at, resting_.at);
    // Aimed at the row that was there at the hand's last press, which another has taken since.
    const bool slid =
        lastPointer_ && withinDoubleClick(lastPointer_->atMs, now) && slidUnder(lastPointer_->rows, at, item);
    resting_ = {};
    if (makingHeld_) {
        lastPointer_ = Press{item, subject, at, now, item ? rowsBeside(item) : QList<RowDrawn>{}};
        activated(item, now);
        return false;
    }
    if (item && busy(item) && !(doubled && !meant) && !changedThere && !slid)
        holdBehind({item, aimOf(item), at, 0, Qt::NoModifier, {}, {}});
    if ((doubled && !meant) || (item && (busy(item) || changedThere || slid))) {
        // A press that follows at once is the same hand's too.
        if (lastPointer_ && doubled) lastPointer_->atMs = now;
        droppingMouse_ = true;
        return true;
    }
    lastPointer_ = Press{item, subject, at, now, item ? rowsBeside(item) : QList<RowDrawn>{}};
    activated(item, now);
    return false;
}

void PressGate::pointerMoved(const QMouseEvent* event) {
    resting_ = {};
    if (event->buttons() != Qt::NoButton) return;
    resting_.known = true;
    resting_.at = event->scenePosition();
    // What lies there once the move has been delivered (a row's buttons shown on hover included)
    // is the move's doing, not a change under a still pointer.
    ++moves_;
    QMetaObject::invokeMethod(
        this,
        [this, move = moves_] {
            if (move != moves_ || !resting_.known || !window_) return;
            resting_.item = itemAt(window_, resting_.at);
            resting_.settled = true;
        },
        Qt::QueuedConnection);
}

void PressGate::frameDrawn() {
    if (!resting_.settled || !window_) return;
    QQuickItem* item = itemAt(window_, resting_.at);
    if (item == resting_.item) return;
    resting_.item = item;
    if (item) resting_.changedMs = pressClockMs();
}

std::optional<PressGate::Served> PressGate::served(const QKeyEvent* event) {
    const auto same = [event](const Served& said) {
        return said.type == event->type() && said.key == event->key() &&
               said.scanCode == event->nativeScanCode();
    };
    // A keyboard's key as the X server sent it: its time and its key's code (a key the window
    // system was handed by a test or an input method has neither).
    if (event->spontaneous() && event->timestamp() != 0 && event->nativeScanCode() != 0) {
        // The window system's own: kept until it reaches the window, or its copy does. The bridge
        // hands its copies on in order, and drops none it does not answer for, so few wait.
        const Served said{event,
                          event->type(),
                          event->key(),
                          event->nativeScanCode(),
                          event->isAutoRepeat(),
                          event->timestamp()};
        if (served_.size() >= 256) served_.pop_front();
        served_.push_back(said);
        return said;
    }
    // A copy comes with no stamp, after the originals before it: the first original still
    // waiting is its own when it is of the same key, the same way.
    if (event->spontaneous() || served_.empty() || !same(served_.front())) return std::nullopt;
    Served said = served_.front();
    served_.pop_front();
    said.original = nullptr;
    return said;
}

void PressGate::forget(const QEvent* original, bool arrived) {
    // The window system delivers its events one at a time, each to the end before the next: the
    // one that went no further is the last one kept. (Those kept before it may have lain where it
    // lies now: they are told by order, not by address.)
    if (served_.empty() || served_.back().original != original) return;
    // One that reached the window passed no bridge, nor did those before it.
    if (arrived)
        served_.clear();
    else
        served_.pop_back();
}

bool PressGate::shortcutRepeat(QKeyEvent* event) {
    // The window system asks, before a key goes to the window as a key, whether a shortcut of
    // the window's (Ctrl+Z's Undo, Ctrl+Return's Send) takes it: it then reaches no filter as a
    // key. A key held is no new press: it is kept from the shortcuts, and goes on as a key, which
    // the gate rules as it does every key.
    // Timed as every key is: by the X server's time where the key has one, else on the press
    // clock.
    const KeyState& state = keys_[event->key()];
    const bool stamped = event->timestamp() != 0 && event->nativeScanCode() != 0;
    const quint64 stamp = event->timestamp();
    const quint64 now = pressClockMs();
    const bool soonAfterRelease =
        stamped ? state.releasedStamp && stamp >= *state.releasedStamp &&
                      stamp - *state.releasedStamp < repeatGapMs
                : state.releasedMs && now >= *state.releasedMs && now - *state.releasedMs < repeatGapMs;
    if (!event->isAutoRepeat() && !state.down && !soonAfterRelease) return false;
    event->accept();
    return true;
}

void PressGate::shortcutActivated(QObject* shortcut, const QShortcutEvent* event) {
    // A shortcut of the window's starts its act as a press does (a held key's repeats are kept
    // from the shortcuts): one the door turns away while the same act runs (Ctrl+Z again while
    // the last undo is written) is held behind it and made once it has ended, as a press of a
    // busy control is, while the shortcut is still offered. It is pressed on the item it is
    // declared in.
    QQuickItem* item = nullptr;
    for (QObject* at = shortcut->parent(); at && !item; at = at->parent())
        item = qobject_cast<QQuickItem*>(at);
    if (!item || item->window() != window_) return;
    pressing(item, std::nullopt, 0, {}, {},
             [shortcut = QPointer<QObject>(shortcut), sequence = event->key(), id = event->shortcutId(),
              ambiguous = event->isAmbiguous()] {
                 if (!shortcut || !shortcut->property("enabled").toBool()) return;
                 QShortcutEvent again(sequence, id, ambiguous);
                 QCoreApplication::sendEvent(shortcut, &again);
             });
}

bool PressGate::keyEvent(QKeyEvent* event) {
    if (!window_) return false;
    // The gate's own copy of a repeat, flagged: ruled already.
    if (event == flaggedCopy_) return false;
    const quint64 now = pressClockMs();
    const std::optional<Served> said = served(event);
    // A keyboard's key handed on with no original seen: the bridge took it before the gate. It
    // puts its filter before every other of the application's each time a listener comes or goes
    // on the bus, so the gate takes its place before it again, once this key has been through
    // the filters (the list is not changed while they run): the next keys the gate sees as the
    // window system sends them.
    if (!said && !event->spontaneous() && event->nativeScanCode() != 0)
        QMetaObject::invokeMethod(
            this, [this] { QCoreApplication::instance()->installEventFilter(this); }, Qt::QueuedConnection);
    // Behind keys the bridge still holds, the keys' state is not yet what this one meets: the
    // gate rules on its copy, in its turn, and drops nothing of it now.
    deferring_ = said && said->original && served_.size() > 1;
    const bool dropped = keyEventRuled(event, now, said);
    deferring_ = false;
    // An original the gate dropped reaches neither the window nor the bridge: no copy will come.
    if (dropped && said && said->original) forget(event, false);
    return dropped;
}

bool PressGate::keyEventRuled(QKeyEvent* event, quint64 now, const std::optional<Served>& said) {
    const int key = event->key();
    const KeyState& state = keys_[key];
    if (event->type() == QEvent::KeyRelease) return keyReleased(event, now, said);
    // Held, as the X server said: it flags an auto-repeat it sends as a press alone, and stamps
    // the release and press of one it sends as a pair with one time. A key with no server time
    // (sent by a test or a reader) is timed on the press clock.
    // A held press made once its act has ended is the press it was, taken then.
    const bool making = makingHeld_;
    const bool soonAfterRelease =
        said ? state.releasedStamp && said->stamp >= *state.releasedStamp &&
                   said->stamp - *state.releasedStamp < repeatGapMs
             : state.releasedMs && now >= *state.releasedMs && now - *state.releasedMs < repeatGapMs;
    const bool repeat =
        !making && ((said ? said->autoRepeat : event->isAutoRepeat()) || state.down || soonAfterRelease);
    const bool soon = lastActivation_ && withinDoubleClick(lastActivation_->atMs, now);
    // The hand's second press: soon after the activation before, the keys where it left them or
    // moved by the application, not by the user's own navigation key.
    const bool second = !making && soon && !navigated_;
    ruledPress_ = event;
    ruled_ = KeyRuling{repeat, second};
    const bool navigation = navigationKey(key);
    const auto pressed = [this, key, navigation] {
        keys_[key].down = true;
        navigatedBefore_ = navigated_;
        if (navigation) navigated_ = true;
    };
    if (!activatingKey(key)) {
        // A repeat the window system did not flag goes on flagged, so that a handler that acts
        // once for a key held (the grid's ring keys) reads the gate's ruling in the key itself;
        // a text field types it as it does any repeat. (Behind keys the bridge still holds, the
        // key goes on as it came: the gate rules on its copy.)
        if (repeat && event->type() == QEvent::KeyPress && !event->isAutoRepeat() && !deferring_) {
            settle(event, pressed, true);
            QKeyEvent copy(event->type(), key, event->modifiers(), event->nativeScanCode(),
                           event->nativeVirtualKey(), event->nativeModifiers(), event->text(), true,
                           static_cast<quint16>(event->count()));
            copy.setTimestamp(event->timestamp());
            const QPointer<PressGate> alive(this);
            flaggedCopy_ = &copy;
            QCoreApplication::sendEvent(window_, &copy);
            if (alive) flaggedCopy_ = nullptr;
            return true;
        }
        return settle(event, pressed, false);
    }

    QQuickItem* focus = window_->activeFocusItem();
    // A text field's keys are its text: two spaces are two spaces, and in a text of many lines
    // two Returns two lines. A field of one line takes Return as its answer, an activation.
    const bool typing = takesTyping(focus) && (key == Qt::Key_Space || focus->inherits("QQuickTextEdit"));
    if (repeat) return settle(event, pressed, droppingKey_ == key || !typing);
    // Within the interval of the activation before, the key is the same hand's second press: on
    // the same item it would act twice, unless the item takes quick presses; on another (the
    // keys moved: a row folded away, the round showed its next card, a popover opened on its
    // field) it would act on what the hand never saw. Typing goes on where the activation was.
    const bool again =
        second && lastActivation_->item == focus && lastActivation_->subject == subjectOf(focus);
    const bool doubled = second && !(again && takesDoublePresses(focus));
    const bool held = !typing && !making && !doubled && busy(focus);
    if (held && !deferring_)
        holdBehind({focus, aimOf(focus), std::nullopt, key, event->modifiers(), event->text(), {}});
    const bool drop = typing ? second && lastActivation_->item != focus : held || doubled;
    if (drop)
        return settle(
            event,
            [this, pressed, key] {
                pressed();
                droppingKey_ = key;
            },
            true);
    if (typing) return settle(event, pressed, false);
    return settle(
        event,
        [this, pressed, key, now, focus = QPointer<QQuickItem>(focus), modifiers = event->modifiers(),
         text = event->text()] {
            pressed();
            activated(focus, now);
            // Return and Enter click as they are pressed, and so does Space on a stop that acts
            // as its key goes down (a row, a chip, a stop drawn by hand); a button's Space clicks
            // as it is let go, and is its press again then.
            pressing(focus, std::nullopt, key, modifiers, text);
        },
        false);
}

bool PressGate::keyReleased(QKeyEvent* event, quint64 now, const std::optional<Served>& said) {
    const int key = event->key();
    // A release that comes with its auto-repeat's press lets nothing go.
    const bool autoRepeat = said ? said->autoRepeat : event->isAutoRepeat();
    const bool letGo = !autoRepeat;
    const std::optional<quint64> stamp = said ? std::optional<quint64>(said->stamp) : std::nullopt;
    const auto released = [this, key, letGo, now, stamp] {
        if (!letGo) return;
        keys_[key].down = false;
        keys_[key].releasedMs = now;
        keys_[key].releasedStamp = stamp;
        // Once the release has been delivered: the control it let go has acted by then.
        if (!afterPress_.empty())
            QMetaObject::invokeMethod(this, &PressGate::keyPressEnded, Qt::QueuedConnection);
    };
    if (!activatingKey(key)) return settle(event, released, false);
    if (droppingKey_ == key)
        return settle(
            event,
            [this, released, letGo] {
                released();
                if (letGo) droppingKey_ = 0;
            },
            true);
    QQuickItem* focus = window_->activeFocusItem();
    if (takesTyping(focus) && (key == Qt::Key_Space || focus->inherits("QQuickTextEdit")))
        return settle(event, released, false);
    // A key held down activates once, however long it repeats.
    if (autoRepeat) return settle(event, released, true);
    // A space clicks as it is let go.
    return settle(
        event,
        [this, released, key, focus = QPointer<QQuickItem>(focus), modifiers = event->modifiers()] {
            released();
            if (key == Qt::Key_Space) pressing(focus, std::nullopt, key, modifiers, QStringLiteral(" "));
        },
        false);
}

bool PressGate::settle(const QEvent* event, const std::function<void()>& change, bool dropped) {
    if (dropped && !deferring_) {
        change();
        return true;
    }
    pending_ = Pending{event, change};
    return false;
}

void PressGate::keyArrived(const QEvent* event) {
    // The window system's event reached the window itself: no copy of it will come.
    if (event->spontaneous()) forget(event, true);
    if (pending_.event != event) return;
    const std::function<void()> change = std::move(pending_.change);
    pending_ = {};
    change();
}

void PressGate::activated(QQuickItem* item, quint64 atMs) {
    lastActivation_ = Activation{atMs, item, item ? subjectOf(item) : QString()};
    navigated_ = false;
}

KeyRuling PressGate::ruling(const QKeyEvent& press) const {
    if (&press == ruledPress_) return ruled_;
    return KeyRuling{press.isAutoRepeat(), false};
}

void PressGate::took(const QKeyEvent& press, bool acted) {
    if (&press != ruledPress_ || !window_) return;
    // A key a reader takes reaches the window no further.
    keyArrived(&press);
    // A key the reader took went nowhere: an arrow that answered moved no keys.
    navigated_ = navigatedBefore_;
    if (acted) activated(window_->activeFocusItem(), pressClockMs());
}

bool PressGate::keyPressGoingOn() const {
    if (!window_) return false;
    // A control that acts as its key goes down (a row, a chip) has acted: nothing to cut short.
    const QQuickItem* control = controlOf(window_->activeFocusItem());
    if (!control || !control->property("pressed").toBool()) return false;
    for (auto at = keys_.cbegin(); at != keys_.cend(); ++at)
        if (activatingKey(at.key()) && at->down) return true;
    return false;
}

void PressGate::afterKeyPress(QObject* context, std::function<void()> then) {
    afterPress_.push_back({context, std::move(then)});
}

void PressGate::keyPressEnded() {
    if (afterPress_.empty() || keyPressGoingOn()) return;
    const QPointer<PressGate> alive(this);
    for (AfterPress& waiting : std::exchange(afterPress_, {})) {
        if (waiting.context) waiting.then();
        if (!alive) return;
    }
}

void PressGate::pressing(QQuickItem* item, std::optional<QPointF> at, int key,
                         Qt::KeyboardModifiers modifiers, const QString& text,
                         const std::function<void()>& reader) {
    pressing_ = item;
    enteredNow_.clear();
    pressed_.reset();
    if (!item) return;
    pressed_ = HeldPress{item, aimOf(item), at, key, modifiers, text, reader};
    // The press is handled once the event has been delivered; an act started later is not its.
    QMetaObject::invokeMethod(
        this,
        [this, item = QPointer<QQuickItem>(item)] {
            if (pressing_ != item) return;
            pressing_.clear();
            pressed_.reset();
        },
        Qt::QueuedConnection);
}

void PressGate::entered(const QString& act, const QString& subject) {
    if (pressing_) enteredNow_.insert(act + QLatin1Char('\n') + subject);
}

void PressGate::refused(const QString& act, const QString& subject) {
    // The door turned the press away because the same act on the same subject still runs, made
    // from another control (the card's chip while the grid's write of the same line runs) or by
    // a row made anew: the press is held behind it, as a press on a busy control is, and made
    // once an act has ended. An act the press itself asked for twice is no such press.
    if (!pressing_ || !pressed_ || enteredNow_.contains(act + QLatin1Char('\n') + subject)) return;
    holdBehind(*pressed_);
}

void PressGate::started(int act) {
    if (!pressing_) return;
    busy_.insert(act, pressing_);
    busyAims_.insert(act, aimOf(pressing_));
    showBusy(pressing_, true);
}

void PressGate::ended(int act) {
    const QPointer<QQuickItem> item = busy_.take(act);
    busyAims_.remove(act);
    if (item && !busy(item)) showBusy(item, false);
    // Made once the end has been handled everywhere, the press's own act counted anew.
    if (held_ && !busy(held_->item))
        QMetaObject::invokeMethod(this, &PressGate::makeHeld, Qt::QueuedConnection);
}

void PressGate::holdBehind(HeldPress press) {
    // The latest deliberate press is the one the hand means now.
    held_ = std::move(press);
}

void PressGate::makeHeld() {
    if (!held_ || !window_ || busy(held_->item)) return;
    const HeldPress press = *std::exchange(held_, std::nullopt);
    // Made only on what the hand pressed, as it still stands, its words changed by the act or
    // not: the same control for the same rows, the item itself or one its list made in its place
    // (where the hand pressed, or where the keys are). Gone, hidden, shut or standing for another
    // subject now, the press aimed at something no longer there.
    const auto stands = [this, &press](QQuickItem* item) {
        return item && item->window() == window_ && item->isVisible() && item->isEnabled() &&
               standsFor(item, press.aim);
    };
    // Where the hand's press lands: at its point, or where the keys are; a reader's on its item.
    const auto there = [this, &press](QQuickItem* item) {
        return press.reader ||
               (press.at ? itemAt(window_, *press.at) == item : window_->activeFocusItem() == item);
    };
    QQuickItem* item = press.item;
    if (!(stands(item) && there(item)) && !press.reader)
        item = press.at ? itemAt(window_, *press.at) : window_->activeFocusItem();
    if (!stands(item) || !there(item) || busy(item)) return;
    if (press.reader) {
        // A screen reader's press, as it asked it, on the item it named.
        lastReader_ = ReaderPress{item, pressClockMs()};
        pressing(item, std::nullopt, 0, {}, {}, press.reader);
        press.reader();
        return;
    }
    // The press and its release, as the hand made them; the press may close the window, and the
    // gate with it.
    const QPointer<PressGate> self(this);
    const QPointer<QQuickWindow> window = window_;
    const auto make = [&](QEvent& event) {
        makingHeld_ = true;
        QCoreApplication::sendEvent(window, &event);
        if (!self) return false;
        makingHeld_ = false;
        return !window.isNull();
    };
    if (press.at) {
        droppingMouse_ = false;
        // Through the window system, as a press comes, so that the pointer's state is the press's.
        const QPointF at = *press.at;
        const QPointF global = window->mapToGlobal(at);
        for (const auto& [type, buttons] :
             {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
              std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()}}) {
            makingHeld_ = true;
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
                window, at, global, buttons, Qt::LeftButton, type);
            if (!self) return;
            makingHeld_ = false;
            if (!window) return;
        }
    } else {
        if (droppingKey_ == press.key) droppingKey_ = 0;
        QKeyEvent down(QEvent::KeyPress, press.key, press.modifiers, press.text);
        QKeyEvent up(QEvent::KeyRelease, press.key, press.modifiers, press.text);
        if (make(down)) make(up);
    }
}

void PressGate::showBusy(QQuickItem* item, bool busy) {
    // Only an item that draws the busy look has the property: the item, or the button it is in.
    for (QQuickItem* at : {item, controlOf(item)})
        if (at && at->metaObject()->indexOfProperty("busy") >= 0) {
            at->setProperty("busy", busy);
            return;
        }
}

}  // namespace plimsy
