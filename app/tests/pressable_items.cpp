/*
 * Walks a window's item tree for items that take a press, works out a scene point where a press
 * reaches one, and presses it with made-up mouse events, key events or accessibility actions. The
 * tree walk and the press points share one test of what takes a press, PressGate, so the two
 * agree. Time is shared through the press clock: a HandClock replaces it while it lives, and the
 * pressing functions move that clock on between events instead of sleeping. A caller makes the
 * HandClock first, scrolls an item into view before asking for its point, and gives an item the
 * keys before pressing any.
 */
#include "app/tests/pressable_items.h"

#include <gtest/gtest.h>

#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QAccessible>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>

#include "app/PlimsyWindow/press_gate.h"
#include "app/core/press_interval.h"
#include "tools/testsupport/quick_wait.h"

namespace plimsy::testing {

HandClock::HandClock() {
    // The clock installed here reads now_ through this object at each call, so pass() takes effect
    // at once. What it replaced is kept for the destructor.
    before_ = setPressClockForTests([this] { return now_; });
}

HandClock::~HandClock() {
    // Puts the earlier clock back before now_ goes away, since the installed one points into this
    // object. Nested hands must therefore end in the reverse order of their making.
    setPressClockForTests(std::move(before_));
}

quint64 HandClock::interval() {
    return static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

namespace {

const char* const linkSchemes[] = {"http", "https", "file", "mailto"};

}  // namespace

OpenedLinks::OpenedLinks() {
    // Qt finds the handler by the name "open", so that method must stay a slot taking a QUrl.
    // Links of a scheme outside the list still go to the desktop.
    for (const char* scheme : linkSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

OpenedLinks::~OpenedLinks() {
    for (const char* scheme : linkSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

namespace {

bool takesPointer(QQuickItem* item) {
    // A list's own press drags it; the window's overlay is the dimmer under a popup.
    if (item->inherits("QQuickFlickable") || item->inherits("QQuickOverlay")) return false;
    return PressGate::takesPresses(item);
}

bool takesKeys(QQuickItem* item) {
    if (item->activeFocusOnTab()) return true;
    // The false asks for key handlers without making them; otherwise asking would attach some, and
    // each item asked would count as taking keys from then on.
    return qmlAttachedPropertiesObject<QQuickKeysAttached>(item, false) != nullptr;
}

// `culled`: the item lies in a row a list keeps for reuse, shown but not drawn, which the window
// delivers no press to.
void collect(QQuickItem* item, const QList<QQuickItem*>& leftOut, QList<PressableItem>& found,
             bool culled = false) {
    // A hidden, disabled or left-out item ends the walk of its whole branch, not just its own
    // entry.
    if (!item->isVisible() || !item->isEnabled() || leftOut.contains(item)) return;
    // The flag sits on the culled row itself, so it is handed down for the row's children to know.
    // A culled item can still be found by its keys.
    culled = culled || QQuickItemPrivate::get(item)->culled;
    const bool pointer = !culled && takesPointer(item);
    const bool keys = takesKeys(item);
    if (pointer || keys) found << PressableItem{item, pointer, keys, kindOf(item)};
    for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
        collect(child, leftOut, found, culled);
}

QString typeOf(const QObject* object) {
    // Kept by meta-object, so each type's name is cut once however many items share it.
    static QHash<const QMetaObject*, QString> types;
    auto known = types.find(object->metaObject());
    if (known != types.end()) return *known;
    QString type = QString::fromLatin1(object->metaObject()->className());
    // A QML file's type: "CardButton_QMLTYPE_12" is a CardButton.
    if (const qsizetype cut = type.indexOf(QLatin1String("_QML")); cut > 0) type.truncate(cut);
    types.insert(object->metaObject(), type);
    return type;
}

QQuickAccessibleAttached* accessibleOf(QQuickItem* item) {
    return qobject_cast<QQuickAccessibleAttached*>(
        qmlAttachedPropertiesObject<QQuickAccessibleAttached>(item, false));
}

// The part of the item drawn in its window and every clipping ancestor, in scene coordinates.
QRectF drawnRect(QQuickItem* item) {
    QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    // Starts at the parent, as an item's own clipping cannot cut its own bounds. Bounds that do
    // not meet leave an empty rectangle, which pressPoint turns into no point.
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at->clip()) rect &= at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
    if (QQuickWindow* window = item->window()) rect &= QRectF(0, 0, window->width(), window->height());
    return rect;
}

bool landsOn(QQuickItem* item, QPointF at) {
    QQuickItem* top = PressGate::itemAt(item->window(), at);
    // A child on top still counts as the item, but a parent or a sibling on top does not.
    return top && (top == item || item->isAncestorOf(top));
}

void send(QQuickWindow& window, QEvent::Type type, QPointF at, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, window.mapToGlobal(at), button, buttons, Qt::NoModifier);
    // Stamped 0, the event carries no time of its own; the gap between two presses exists on the
    // hand's clock.
    event.setTimestamp(0);
    // Delivered before the call returns, so handlers see the clock as it stood before the caller's
    // next pass().
    QCoreApplication::sendEvent(&window, &event);
}

void sendKey(QQuickWindow& window, QEvent::Type type, Qt::Key key) {
    // Any key other than Space and Tab carries a carriage return, which suits Return and Enter but
    // not a letter key.
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ")
                         : key == Qt::Key_Tab ? QString()
                                              : QStringLiteral("\r");
    QKeyEvent event(type, key, Qt::NoModifier, text);
    event.setTimestamp(0);
    QCoreApplication::sendEvent(&window, &event);
}

bool pressableByReader(QAccessibleInterface* face) {
    QAccessibleActionInterface* actions = face->actionInterface();
    if (!actions) return false;
    const QStringList names = actions->actionNames();
    return names.contains(QAccessibleActionInterface::pressAction()) ||
           names.contains(QAccessibleActionInterface::toggleAction());
}

void deepestAt(QAccessibleInterface* face, QPoint global, QAccessibleInterface*& found, int depth = 0) {
    if (!face || depth > 200) return;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        // An invisible object is skipped with all that lies under it.
        if (!child || child->state().invisible) continue;
        // An object may lie outside its parent's bounds (a row's chip made by a loader): every
        // branch is searched.
        if (child->rect().contains(global) && pressableByReader(child) &&
            qobject_cast<QQuickItem*>(child->object()))
            found = child;
        // The walk goes on after a match, and `found` keeps the latest: a match inside a child
        // replaces the child, and one in a later branch replaces an earlier one.
        deepestAt(child, global, found, depth + 1);
    }
}

}  // namespace

QList<PressableItem> pressableItems(QQuickItem* root, const QList<QQuickItem*>& leftOut) {
    QList<PressableItem> found;
    if (root) collect(root, leftOut, found);
    return found;
}

bool bringIntoView(QQuickItem* item) {
    bool moved = false;
    // Goes from the innermost pane outwards, and maps the item anew for each, so an outer pane is
    // placed by where the inner one has just put the item.
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
        if (!at->inherits("QQuickFlickable")) continue;
        auto* content = qvariant_cast<QQuickItem*>(at->property("contentItem"));
        if (!content) continue;
        const QRectF rect = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const qreal y = at->property("contentY").toReal();
        const qreal x = at->property("contentX").toReal();
        const qreal height = at->height();
        const qreal width = at->width();
        qreal toY = y;
        qreal toX = x;
        // An item partly out of view is centred, not just brought to the edge. In a view 400 high
        // at contentY 0, an item from 900 to 940 has its middle at 920, so contentY becomes 720.
        // One near the top would give a negative value and gets 0.
        if (rect.top() < y || rect.bottom() > y + height)
            toY = std::max<qreal>(0, rect.center().y() - height / 2);
        if (rect.left() < x || rect.right() > x + width)
            toX = std::max<qreal>(0, rect.center().x() - width / 2);
        if (toY != y) at->setProperty("contentY", toY);
        if (toX != x) at->setProperty("contentX", toX);
        moved = moved || toY != y || toX != x;
    }
    return moved;
}

QString kindOf(QQuickItem* item) {
    // A few items of one type side by side (a line's mouse area for its ring stops, and the one
    // for the line) are told apart by their place among them.
    // The rows of a list (many of one type side by side) share their kind.
    QString kind;
    // An item with an identifier needs no place, as its kind is that identifier alone.
    if (item->objectName().isEmpty() && item->parentItem()) {
        int place = 0;
        int alike = 0;
        for (const QList<QQuickItem*> children = item->parentItem()->childItems(); auto* sibling : children) {
            if (sibling->metaObject() != item->metaObject()) continue;
            if (sibling == item) place = alike;
            ++alike;
        }
        // Seven or more alike count as list rows and get no place; the third of three gets "#2".
        // Hidden siblings count too, so showing or hiding one does not change the others' kinds.
        if (alike > 1 && alike <= 6) kind = QLatin1Char('#') + QString::number(place);
    }
    // The second of two unnamed mouse areas in a plain item under "list" becomes
    // "#1QQuickMouseArea<QQuickItem<list". With no identifier on the way, the path runs up to the
    // root.
    for (QQuickItem* at = item; at; at = at->parentItem()) {
        if (at != item) kind += QLatin1Char('<');
        if (!at->objectName().isEmpty()) return kind + at->objectName();
        kind += typeOf(at);
    }
    return kind;
}

QString nameOf(QQuickItem* item) {
    QString words;
    if (QQuickAccessibleAttached* face = accessibleOf(item)) words = face->name();
    // A mouse area often has no words of its own, so those of the control around it are used; the
    // search stops at the parent.
    if (words.isEmpty() && item->parentItem())
        if (QQuickAccessibleAttached* face = accessibleOf(item->parentItem())) words = face->name();
    const QString id = item->objectName().isEmpty() ? typeOf(item) : item->objectName();
    return id + QStringLiteral(" in ") +
           (item->parentItem()
                ? (item->parentItem()->objectName().isEmpty() ? typeOf(item->parentItem())
                                                              : item->parentItem()->objectName())
                : QString()) +
           QStringLiteral(" \"") + words + QLatin1Char('"');
}

std::optional<QPointF> pressPoint(QQuickItem* item) {
    if (!item || !item->window() || !item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return std::nullopt;
    const QRectF rect = drawnRect(item);
    if (rect.isEmpty()) return std::nullopt;
    // The middle first, then the middle of each part of a grid over what is drawn.
    if (landsOn(item, rect.center())) return rect.center();
    // Four more points along the middle line, for an item whose centre is covered: drawn from x
    // 100 to 300, it is tried at 120, 160, 240 and 280.
    for (const qreal fy : {0.5})
        for (const qreal fx : {0.1, 0.3, 0.7, 0.9}) {
            const QPointF at(rect.left() + fx * rect.width(), rect.top() + fy * rect.height());
            if (landsOn(item, at)) return at;
        }
    return std::nullopt;
}

QList<QPointF> partPoints(QQuickItem* item) {
    QList<QPointF> points;
    const std::optional<QPointF> own = pressPoint(item);
    if (!own || !item->parentItem()) return points;
    const QRectF rect = drawnRect(item);
    for (const QList<QQuickItem*> children = item->parentItem()->childItems(); auto* sibling : children) {
        if (sibling == item || !sibling->isVisible() || sibling->width() <= 0) continue;
        QQuickAccessibleAttached* face = accessibleOf(sibling);
        if (!face || face->role() == QAccessible::NoRole || face->role() == QAccessible::Grouping) continue;
        const QPointF middle = drawnRect(sibling).center();
        // The sibling must be narrower than the item, which leaves out one spanning its full
        // width. The press must also still reach the item, which leaves out a sibling that takes
        // presses itself.
        if (rect.contains(middle) && drawnRect(sibling).width() < rect.width() && landsOn(item, middle))
            points << middle;
    }
    if (points.isEmpty()) points << *own;
    return points;
}

void pressTwiceByMouse(QQuickWindow& window, HandClock& hand, QPointF at,
                       const std::function<void()>& between) {
    send(window, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    // Ten intervals set this press apart from whatever was pressed before, so the pair starts
    // afresh.
    hand.pass(10 * HandClock::interval());
    send(window, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    hand.pass(20);
    send(window, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    // The hand's clock stands still during this wait, so a slow frame does not widen the gap
    // between the presses.
    EXPECT_TRUE(waitForFrame(window));
    if (between) between();
    // With an interval of 400, the second press comes 133 after the first release and 153 after
    // the first press, well inside a double click.
    hand.pass(HandClock::interval() / 3);
    send(window, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(window, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    hand.pass(20);
    send(window, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void pressOnceByMouse(QQuickWindow& window, HandClock& hand, QPointF at) {
    send(window, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    // The same long gap as before a double press, so two calls in a row count as separate presses.
    // No frame is awaited here; that is left to the caller.
    hand.pass(10 * HandClock::interval());
    send(window, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    hand.pass(20);
    send(window, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

bool giveKeys(QQuickItem* item) {
    if (!item || !item->window()) return false;
    item->forceActiveFocus(Qt::TabFocusReason);
    QQuickItem* keys = item->window()->activeFocusItem();
    // A focus scope passes the keys on to an item inside it, so a descendant holding them counts
    // as success.
    return keys && (keys == item || item->isAncestorOf(keys));
}

void pressTwiceByKey(QQuickWindow& window, HandClock& hand, Qt::Key key,
                     const std::function<void()>& between) {
    hand.pass(10 * HandClock::interval());
    sendKey(window, QEvent::KeyPress, key);
    hand.pass(20);
    sendKey(window, QEvent::KeyRelease, key);
    EXPECT_TRUE(waitForFrame(window));
    if (between) between();
    hand.pass(HandClock::interval() / 3);
    // Goes to whatever has the keys by now: if the first press or `between` moved them, the second
    // press lands on the new holder.
    sendKey(window, QEvent::KeyPress, key);
    hand.pass(20);
    sendKey(window, QEvent::KeyRelease, key);
}

void pressOnceByKey(QQuickWindow& window, HandClock& hand, Qt::Key key) {
    hand.pass(10 * HandClock::interval());
    sendKey(window, QEvent::KeyPress, key);
    hand.pass(20);
    sendKey(window, QEvent::KeyRelease, key);
}

QQuickItem* readerPressableAt(QQuickWindow& window, QPointF scenePoint) {
    QAccessibleInterface* found = nullptr;
    // Accessible bounds are in whole screen pixels, so the scene point is turned into a global one
    // and rounded first.
    deepestAt(QAccessible::queryAccessibleInterface(&window), window.mapToGlobal(scenePoint).toPoint(),
              found);
    return found ? qobject_cast<QQuickItem*>(found->object()) : nullptr;
}

void readerPress(QQuickItem* item) {
    QAccessibleInterface* face = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    QAccessibleActionInterface* actions = face ? face->actionInterface() : nullptr;
    if (!actions) return;
    const QStringList names = actions->actionNames();
    // Press is taken when both are offered. Toggle is asked for otherwise without a further check,
    // so the item should be one that readerPressableAt can return.
    actions->doAction(names.contains(QAccessibleActionInterface::pressAction())
                          ? QAccessibleActionInterface::pressAction()
                          : QAccessibleActionInterface::toggleAction());
}

}  // namespace plimsy::testing
