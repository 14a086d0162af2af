#include "app/PlimsyWindow/press_gate.h"

#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquickpointerhandler_p.h>
#include <QAccessible>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>

#include "app/core/act_tally.h"
#include "app/core/press_interval.h"

namespace plimsy {

namespace {

// Whether a press at the point goes to the item: it takes the mouse (a text only on a link; it
// lets other presses through), or has a pointer handler that takes presses (a hover handler only
// watches the pointer go by).
bool takesPresses(QQuickItem* item, QPointF local) {
    if (item->inherits("QQuickText")) {
        QString link;
        QMetaObject::invokeMethod(item, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, local.x()),
                                  Q_ARG(qreal, local.y()));
        return !link.isEmpty();
    }
    if (item->acceptedMouseButtons() & Qt::LeftButton) return true;
    QQuickItemPrivate* inner = QQuickItemPrivate::get(item);
    if (!inner->hasPointerHandlers()) return false;
    const auto& handlers = inner->extra->pointerHandlers;
    return std::any_of(handlers.cbegin(), handlers.cend(), [](const QQuickPointerHandler* handler) {
        return handler->enabled() && !handler->inherits("QQuickHoverHandler");
    });
}

// The topmost item at the point that takes presses, among the item and its children (last
// painted first), as the window delivers a press.
QQuickItem* topmostAt(QQuickItem* item, QPointF scenePoint) {
    if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0) return nullptr;
    const QPointF local = item->mapFromScene(scenePoint);
    const bool inside = item->contains(local);
    if (item->clip() && !inside) return nullptr;
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto child = children.crbegin(); child != children.crend(); ++child)
        if (QQuickItem* found = topmostAt(*child, scenePoint)) return found;
    return inside && takesPresses(item, local) ? item : nullptr;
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

bool pressesKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}

}  // namespace

PressGate::PressGate(QQuickWindow* window, QObject* owner) : QObject(owner), window_(window) {
    window->installEventFilter(this);
    connect(&ActTally::shared(), &ActTally::started, this, &PressGate::started);
    connect(&ActTally::shared(), &ActTally::ended, this, &PressGate::ended);
    clock_.start();
    connect(window, &QQuickWindow::afterAnimating, this, &PressGate::frameDrawn);
    gates().insert(window, this);
}

PressGate::~PressGate() {
    for (auto at = gates().begin(); at != gates().end();)
        at = at.value() == this ? gates().erase(at) : std::next(at);
}

bool PressGate::readerPress(QQuickItem* item, const std::function<void()>& press) {
    // What is out of every window (a page the window keeps out while another shows) is pressed
    // by nobody.
    if (!item || !item->window()) return false;
    // The press may close the window, and the gate with it.
    const QPointer<PressGate> gate = gates().value(item->window());
    if (gate && !gate->letReaderPress(item)) return false;
    press();
    // A reader's press has no time of its own, and one said again while this one was handled
    // reaches the window only now: the interval runs from here.
    if (gate && gate->lastReader_) gate->lastReader_->atMs = static_cast<quint64>(gate->clock_.elapsed());
    return true;
}

bool PressGate::letReaderPress(QQuickItem* control) {
    // A reader presses what it found: a button, or a stop that handles its own press (which may
    // lie inside a button, and is not that button).
    const auto now = static_cast<quint64>(clock_.elapsed());
    const bool again =
        lastReader_ && lastReader_->item == control && withinDoubleClick(lastReader_->atMs, now);
    if (busy(control) || (again && !isToggle(control))) return false;
    lastReader_ = ReaderPress{control, now};
    pressing(control);
    return true;
}

QQuickItem* PressGate::controlOf(QQuickItem* item) {
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (isButton(at)) return at;
    return nullptr;
}

QQuickItem* PressGate::itemAt(QQuickWindow* window, QPointF scenePoint) {
    return topmostAt(window->contentItem(), scenePoint);
}

QQuickItem* PressGate::controlAt(QQuickWindow* window, QPointF scenePoint) {
    // The press goes to the topmost item that takes it: a button, or something of its own inside
    // one (a mouse area with its own double click), which is no control here.
    QQuickItem* top = itemAt(window, scenePoint);
    return top && isButton(top) ? top : nullptr;
}

bool PressGate::isToggle(QQuickItem* control) {
    if (!control) return false;
    if (control->property("checkable").toBool() || control->property("accessibleCheckable").toBool())
        return true;
    if (QQuickAccessibleAttached* face = accessibleOf(control)) {
        const QAccessible::Role role = face->role();
        if (role == QAccessible::CheckBox || role == QAccessible::RadioButton) return true;
        if (face->checkable()) return true;
    }
    // A disclosure says whether it is open for a screen reader.
    return control->metaObject()->indexOfProperty("accessibleExpanded") >= 0;
}

bool PressGate::busy(QQuickItem* control) const {
    return control && std::any_of(busy_.cbegin(), busy_.cend(),
                                  [control](const QPointer<QQuickItem>& held) { return held == control; });
}

bool PressGate::eventFilter(QObject* watched, QEvent* event) {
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
        default:
            return false;
    }
}

bool PressGate::mouseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return false;
    if (event->type() != QEvent::MouseButtonPress) {
        const bool drop = droppingMouse_;
        if (event->type() == QEvent::MouseButtonRelease) {
            droppingMouse_ = false;
            if (!drop) pressing(last_.control);
        }
        return drop;
    }
    const QPointF at = event->scenePosition();
    QQuickItem* control = controlAt(window_, at);
    const quint64 time = event->timestamp();
    // The first press's control may be gone already (a row collapsed under it): that it was on a
    // control is enough for the press that lands where it was.
    const bool soon =
        last_.onControl && withinDoubleClick(last_.time, time) &&
        (at - last_.at).manhattanLength() <= QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const bool sameToggle = control && control == last_.control && isToggle(control);
    const bool changedThere =
        resting_.known && resting_.changedMs &&
        withinDoubleClick(*resting_.changedMs, static_cast<quint64>(clock_.elapsed())) &&
        (at - resting_.at).manhattanLength() <= QGuiApplication::styleHints()->mouseDoubleClickDistance();
    resting_ = {};
    // What took the control's place drops the second press too, be it no control (a row that
    // moved up when a question under the pointer folded away).
    if ((soon && !sameToggle) || (control && (busy(control) || changedThere))) {
        droppingMouse_ = true;
        return true;
    }
    last_ = Press{control, at, time, control != nullptr};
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
            resting_.control = controlAt(window_, resting_.at);
            resting_.settled = true;
        },
        Qt::QueuedConnection);
}

void PressGate::frameDrawn() {
    if (!resting_.settled || !window_) return;
    QQuickItem* control = controlAt(window_, resting_.at);
    if (control == resting_.control) return;
    resting_.control = control;
    if (control) resting_.changedMs = static_cast<quint64>(clock_.elapsed());
}

bool PressGate::keyEvent(QKeyEvent* event) {
    if (!pressesKey(event->key()) || !window_) return false;
    if (event->type() == QEvent::KeyRelease) {
        if (event->isAutoRepeat()) return droppingKey_ == event->key();
        if (droppingKey_ == event->key()) {
            droppingKey_ = 0;
            return true;
        }
        // A space clicks as it is let go.
        if (event->key() == Qt::Key_Space) pressing(controlOf(window_->activeFocusItem()));
        return false;
    }
    QQuickItem* control = controlOf(window_->activeFocusItem());
    if (busy(control)) {
        droppingKey_ = event->key();
        return true;
    }
    // Return and Enter click as they are pressed.
    if (event->key() != Qt::Key_Space && !event->isAutoRepeat()) pressing(control);
    return false;
}

void PressGate::pressing(QQuickItem* control) {
    pressing_ = control;
    if (!control) return;
    // The press is handled once the event has been delivered; an act started later is not its.
    QMetaObject::invokeMethod(
        this,
        [this, control = QPointer<QQuickItem>(control)] {
            if (pressing_ == control) pressing_.clear();
        },
        Qt::QueuedConnection);
}

void PressGate::started(int act) {
    if (!pressing_) return;
    busy_.insert(act, pressing_);
    showBusy(pressing_, true);
}

void PressGate::ended(int act) {
    const QPointer<QQuickItem> control = busy_.take(act);
    if (control && !busy(control)) showBusy(control, false);
}

void PressGate::showBusy(QQuickItem* control, bool busy) {
    // Only a control that draws the busy look has the property.
    if (control->metaObject()->indexOfProperty("busy") >= 0) control->setProperty("busy", busy);
}

}  // namespace plimsy
