#include "app/PlimsyWindow/accessible_controls.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QAccessible>
#include <QQuickItem>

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

class AccessibleControl : public QAccessibleQuickItem {
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    QAccessible::Role role() const override {
        if (const QAccessible::Role named = namedRole(item()); named != QAccessible::NoRole) return named;
        return QAccessibleQuickItem::role();
    }

    QString text(QAccessible::Text kind) const override {
        const QString words = QAccessibleQuickItem::text(kind);
        if (kind != QAccessible::Name) return words;
        const QAccessible::Role role = this->role();
        if (role == QAccessible::Button || role == QAccessible::ButtonMenu || role == QAccessible::Link)
            return withoutDrawnSigns(words);
        return words;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleQuickItem::state();
        const QAccessible::Role role = this->role();
        if (role == QAccessible::CheckBox || role == QAccessible::RadioButton) state.checkable = true;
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

    // A check box or radio button here is ticked by its owner when pressed: its toggle is its
    // press, never a write to a `checked` of its own.
    void doAction(const QString& action) override {
        const QAccessible::Role role = this->role();
        if (action == toggleAction() && (role == QAccessible::CheckBox || role == QAccessible::RadioButton)) {
            QAccessibleQuickItem::doAction(pressAction());
            return;
        }
        QAccessibleQuickItem::doAction(action);
    }
};

QAccessibleInterface* accessibleControl(const QString& className, QObject* object) {
    if (className != QLatin1String("QQuickItem")) return nullptr;
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item || !QQuickItemPrivate::get(item)->isAccessible) return nullptr;
    return new AccessibleControl(item);
}

QAccessible::UpdateHandler earlierHandler = nullptr;

// Every accessibility event on its way to the screen reader. The AT-SPI bridge of this Qt drops a
// change of selected state (a page shown, a Setup row chosen), but tells a selection event as
// exactly that change: the change is followed by one.
void tellScreenReader(QAccessibleEvent* event) {
    if (earlierHandler) {
        earlierHandler(event);
    } else if (QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility* bridge = platform->accessibility())
            bridge->notifyAccessibilityUpdate(event);
    }
    if (event->type() != QAccessible::StateChanged) return;
    if (!static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().selected) return;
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

}  // namespace plimsy
