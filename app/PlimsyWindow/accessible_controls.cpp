#include "app/PlimsyWindow/accessible_controls.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtQml/qqml.h>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qaccessiblequickview_p.h>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/PlimsyWindow/press_gate.h"

namespace plimsy {

namespace {

// The role an item names for itself over the one Qt gives it, if any.
QAccessible::Role namedRole(const QQuickItem* item) {
    bool ok = false;
    const int role = item->property("accessibleRole").toInt(&ok);
    return ok && role > 0 ? static_cast<QAccessible::Role>(role) : QAccessible::NoRole;
}

// A button's label as it is spoken: without the " ›" that marks a link onwards or the " ▾" that
// marks a menu at its end, nor the "✓ " that marks an action done, which a screen reader would
// spell out by their long names. The drawn label keeps them.
QString withoutDrawnSigns(QString label) {
    if (label.endsWith(QStringLiteral(" \u203a")) || label.endsWith(QStringLiteral(" \u25be")))
        label = label.chopped(2).trimmed();
    if (label.startsWith(QStringLiteral("\u2713 "))) label = label.mid(2);
    return label;
}

// What a popup is called: its own `accessibleName`, else its title (a menu's, a sheet's headline).
QString popupName(const QObject* popup) {
    const QString named = popup->property("accessibleName").toString();
    return named.isEmpty() ? popup->property("title").toString() : named;
}

class AccessibleControl : public QAccessibleQuickItem {
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    QAccessible::Role role() const override {
        if (const QAccessible::Role named = namedRole(item()); named != QAccessible::NoRole) return named;
        return QAccessibleQuickItem::role();
    }

    // A description that only repeats the name (a text field is described by its placeholder
    // whenever accessibility starts) is left out; a sheet shown as a popup is named by its own
    // `accessibleName`, as the popup's item has no name of its own.
    QString text(QAccessible::Text kind) const override {
        const QString words = QAccessibleQuickItem::text(kind);
        if (kind == QAccessible::Description) {
            // A text field's placeholder is written over its description whenever accessibility
            // starts: a field that is described keeps its words in `accessibleDescription`.
            if (const QVariant own = item()->property("accessibleDescription"); own.isValid())
                return own.toString();
            const QString name = QAccessibleQuickItem::text(QAccessible::Name);
            return !words.isEmpty() && (words == name || words == text(QAccessible::Name)) ? QString()
                                                                                           : words;
        }
        if (kind != QAccessible::Name) return words;
        if (words.isEmpty() && item()->inherits("QQuickPopupItem") && item()->parent())
            return popupName(item()->parent());
        const QAccessible::Role role = this->role();
        if (role == QAccessible::Button || role == QAccessible::ButtonMenu || role == QAccessible::Link)
            return withoutDrawnSigns(words);
        return words;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleQuickItem::state();
        const QAccessible::Role role = this->role();
        // States a control's role or its keys imply are read here, not set on it as it is made:
        // Qt sends each state set on an item as a change, and one set before the item's role and
        // name reaches a screen reader as a change of a nameless object.
        if (role == QAccessible::CheckBox || role == QAccessible::RadioButton) state.checkable = true;
        if (item()->activeFocusOnTab()) state.focusable = true;
        if (item()->property("accessibleCheckable").toBool()) state.checkable = true;
        if (item()->property("accessibleSelectable").toBool()) state.selectable = true;
        if (!item()->isEnabled()) {
            state.disabled = true;
            state.focusable = false;
        }
        const QVariant expanded = item()->property("accessibleExpanded");
        if (expanded.metaType() == QMetaType::fromType<bool>()) {
            state.expandable = true;
            state.expanded = expanded.toBool();
            state.collapsed = !expanded.toBool();
        }
        return state;
    }

    // Qt lists an action twice when a control of a role that has it also handles it in QML, and
    // none for a button of some roles (a menu's item): every button a click presses, a screen
    // reader presses too.
    QStringList actionNames() const override {
        QStringList actions = QAccessibleQuickItem::actionNames();
        if (item()->inherits("QQuickAbstractButton") && !actions.contains(pressAction()))
            actions.prepend(pressAction());
        actions.removeDuplicates();
        return actions;
    }

    // A screen reader's press is a click: a button is clicked as Space clicks it, a stop that
    // handles its press in QML runs its handler, each once through the window's press gate. A
    // check box or radio button here is ticked by its owner when pressed: its toggle is its
    // press, never a write to a `checked` of its own.
    void doAction(const QString& action) override {
        const QAccessible::Role role = this->role();
        const bool toggle = action == toggleAction();
        if (action != pressAction() && !toggle) {
            QAccessibleQuickItem::doAction(action);
            return;
        }
        QQuickItem* pressed = item();
        const bool button = pressed->inherits("QQuickAbstractButton");
        const bool tick = role == QAccessible::CheckBox || role == QAccessible::RadioButton;
        if (toggle && !tick && !button) {
            QAccessibleQuickItem::doAction(action);
            return;
        }
        const QString asked = toggle && (tick || button) ? pressAction() : action;
        PressGate::readerPress(pressed, [this, pressed = QPointer<QQuickItem>(pressed), button, asked] {
            if (!pressed) return;
            if (button)
                clickAsSpaceDoes(pressed);
            else
                QAccessibleQuickItem::doAction(asked);
        });
    }

private:
    // Space down and up, sent to the button itself wherever the keys are: the click Qt Quick
    // makes of them (pressed, ticked if it ticks, released, clicked), as from the keyboard.
    static void clickAsSpaceDoes(const QPointer<QQuickItem>& button) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(button, &down);
        if (!button) return;
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(button, &up);
    }
};

// The window, named by its title and not described by it again.
class AccessibleWindow : public QAccessibleQuickWindow {
public:
    using QAccessibleQuickWindow::QAccessibleQuickWindow;

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? QAccessibleQuickWindow::text(t) : QString();
    }
};

// Tells a screen reader each change of a control's `accessibleExpanded`, which Qt reads only when
// asked: a reader hears that what the control opens opened or closed as it happens.
class ExpandedTeller : public QObject {
    Q_OBJECT

public:
    explicit ExpandedTeller(QQuickItem* item) : QObject(item), item_(item) {}

    // Listens to the item's `accessibleExpanded`, when it has one that can change.
    static void watch(QQuickItem* item) {
        const QMetaObject* type = item->metaObject();
        const int index = type->indexOfProperty("accessibleExpanded");
        if (index < 0 || !type->property(index).hasNotifySignal()) return;
        auto* teller = new ExpandedTeller(item);
        const int tell = teller->metaObject()->indexOfSlot("tell()");
        QObject::connect(item, type->property(index).notifySignal(), teller,
                         teller->metaObject()->method(tell));
    }

public Q_SLOTS:
    void tell() {
        // An item still being made has no role or name yet: a screen reader reads whether it is
        // open when it first reads the item.
        if (!QQuickItemPrivate::get(item_)->componentComplete) return;
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(item_, changed);
        QAccessible::updateAccessibility(&event);
    }

private:
    QQuickItem* item_;
};

QAccessibleInterface* accessibleControl(const QString& className, QObject* object) {
    if (className == QLatin1String("QQuickWindow")) {
        auto* window = qobject_cast<QQuickWindow*>(object);
        return window ? new AccessibleWindow(window) : nullptr;
    }
    // A popup's item is a page to Qt Quick Controls, unnamed: here it takes its popup's name.
    if (className != QLatin1String("QQuickItem") && className != QLatin1String("QQuickPopupItem"))
        return nullptr;
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item && className == QLatin1String("QQuickPopupItem")) return new AccessibleControl(item);
    if (!item || !QQuickItemPrivate::get(item)->isAccessible) return nullptr;
    ExpandedTeller::watch(item);
    return new AccessibleControl(item);
}

QAccessible::UpdateHandler earlierHandler = nullptr;

// How many ScreenReaderQuiet live now (the window's thread only).
int quietHeld = 0;

// Whether the item is left out for a screen reader (a control whose keyboard stop stands in for it).
bool leftOut(const QAccessibleEvent* event) {
    auto* item = qobject_cast<QQuickItem*>(event->object());
    if (!item) return false;
    const auto* attached = qobject_cast<QQuickAccessibleAttached*>(
        qmlAttachedPropertiesObject<QQuickAccessibleAttached>(item, false));
    return attached && attached->ignored();
}

// The AT-SPI bridge of this Qt sends no change of expanded state either: the change is sent to
// the accessibility bus here, as the bridge sends a change of checked state, from the object's
// path under the application's root.
void tellExpandedOnTheBus(QAccessibleInterface* face) {
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    auto* bridge = platform ? dynamic_cast<QSpiAccessibleBridge*>(platform->accessibility()) : nullptr;
    if (!bridge || !face || !face->isValid()) return;
    QDBusConnection bus = bridge->dBusConnection();
    if (!bus.isConnected()) return;
    const QString path =
        QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(face));
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"));
    application.endStructure();
    QDBusMessage change = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("StateChanged"));
    change << QStringLiteral("expanded") << (face->state().expanded ? 1 : 0) << 0
           << QVariant::fromValue(QDBusVariant(0)) << QVariant::fromValue(application);
    bus.send(change);
}

// Every accessibility event on its way to the screen reader. The AT-SPI bridge of this Qt drops a
// change of expanded state (sent to the bus above) and a change of selected state (a page shown, a Setup row
// chosen), but tells a selection event as exactly that change: the change is followed by one.
void tellScreenReader(QAccessibleEvent* event) {
    if (quietHeld > 0) return;
    // A change of state of a control left out is told by the stop that stands in for it.
    if (event->type() == QAccessible::StateChanged && leftOut(event)) return;
    if (earlierHandler) {
        earlierHandler(event);
    } else if (QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility* bridge = platform->accessibility())
            bridge->notifyAccessibilityUpdate(event);
    }
    if (event->type() != QAccessible::StateChanged) return;
    const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    if ((changed.expanded || changed.collapsed) && QAccessible::isActive())
        tellExpandedOnTheBus(event->accessibleInterface());
    if (!changed.selected) return;
    if (QAccessibleInterface* face = event->accessibleInterface()) {
        QAccessibleEvent selection(face, QAccessible::Selection);
        QAccessible::updateAccessibility(&selection);
    }
}

}  // namespace

void installAccessibleControls() {
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleControl);
        earlierHandler = QAccessible::installUpdateHandler(&tellScreenReader);
        return true;
    }();
    (void)installed;
}

ScreenReaderQuiet::ScreenReaderQuiet() {
    ++quietHeld;
}

ScreenReaderQuiet::~ScreenReaderQuiet() {
    --quietHeld;
}

}  // namespace plimsy

#include "accessible_controls.moc"
