#include "app/PlimsyWindow/modal_focus.h"

#include <QDebug>
#include <QKeyEvent>
#include <QTimer>

namespace plimsy {

namespace {

bool isPopupLayer(const QQuickItem* item) {
    return item->inherits("QQuickPopupItem");
}

// A menu puts the keys on its own items as it opens (the choice in force, else its first item),
// in the order it lists them, which is not always the order its items were made in: items put in
// front of those it was made with come last in the focus chain.
bool placesItsOwnKeys(const QQuickItem* layer) {
    return isPopupLayer(layer) && layer->parent() && layer->parent()->inherits("QQuickMenu");
}

// The first item of a menu that takes the keys, in the menu's order, or null.
QQuickItem* firstMenuItem(const QQuickItem* layer) {
    QObject* menu = layer->parent();
    const int count = menu->property("count").toInt();
    for (int index = 0; index < count; ++index) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
        // A menu item, not a divider.
        if (item && item->isVisible() && item->isEnabled() && item->property("highlighted").isValid())
            return item;
    }
    return nullptr;
}

bool isModalSheet(const QQuickItem* item) {
    return !isPopupLayer(item) && item->property("modal").toBool();
}

bool inside(const QQuickItem* layer, const QQuickItem* item) {
    return item && (layer == item || layer->isAncestorOf(item));
}

// A layer is open while it is shown; a popover's layer leaves the window's items when it closes.
bool isOpen(const QQuickItem* layer) {
    return layer && layer->isVisible() && layer->window();
}

}  // namespace

ModalFocus::ModalFocus(QQuickWindow* window, QObject* owner) : QObject(owner), window_(window) {
    connect(window, &QQuickWindow::activeFocusItemChanged, this, &ModalFocus::focusMoved);
    window->installEventFilter(this);
    last_ = window->activeFocusItem();
}

QQuickItem* ModalFocus::modalSheetShown() const {
    for (qsizetype i = opened_.size() - 1; i >= 0; --i)
        if (isModalSheet(opened_[i].layer) && isOpen(opened_[i].layer)) return opened_[i].layer;
    return nullptr;
}

bool ModalFocus::eventFilter(QObject* watched, QEvent* event) {
    // Tab past a modal sheet's last stop comes round to its first, Shift+Tab before its first to
    // its last: decided before the key is delivered, so the keys never visit the page behind.
    if (watched != window_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    QQuickItem* layer = modalSheetShown();
    QQuickItem* at = window_->activeFocusItem();
    if (!layer || !inside(layer, at)) return false;
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    if (inside(layer, at->nextItemInFocusChain(forward))) return false;
    QQuickItem* target = forward ? firstStop(layer) : lastStop(layer);
    if (!target) return false;
    target->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QQuickItem* ModalFocus::firstStop(QQuickItem* layer) {
    if (placesItsOwnKeys(layer)) return firstMenuItem(layer);
    QQuickItem* first = layer->nextItemInFocusChain(true);
    return inside(layer, first) && first != layer ? first : nullptr;
}

QQuickItem* ModalFocus::lastStop(QQuickItem* layer) {
    QQuickItem* first = firstStop(layer);
    QQuickItem* last = first;
    for (QQuickItem* at = first; at && inside(layer, at) && at != layer;) {
        last = at;
        QQuickItem* next = at->nextItemInFocusChain(true);
        if (!next || next == first) break;
        at = next;
    }
    return last;
}

QQuickItem* ModalFocus::layerOf(QQuickItem* item) {
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (isPopupLayer(at) || isModalSheet(at)) return at;
    return nullptr;
}

bool ModalFocus::byKeys(const QQuickItem* item) {
    // A control says whether its focus came from the keys; the style's other stops take focus
    // only from them.
    const QVariant visual = item->property("visualFocus");
    return visual.isValid() ? visual.toBool() : true;
}

bool ModalFocus::isStop(const QQuickItem* item) {
    return item && (item->activeFocusOnTab() || item->inherits("QQuickTextInput") ||
                    item->inherits("QQuickTextEdit"));
}

void ModalFocus::focusMoved() {
    if (!window_ || moving_) return;
    QQuickItem* now = window_->activeFocusItem();
    QQuickItem* before = last_;
    const bool beforeByKeys = lastByKeys_;
    // The keys handed back to the control that had them from the keyboard by a focus scope around
    // it (the window's own, as a popup finishes closing) never left it for the user: it keeps
    // its ring.
    if (now && now == keyed_ && before && before->isAncestorOf(now) && !byKeys(now))
        now->setProperty("focusReason", QVariant::fromValue(Qt::TabFocusReason));
    if (now && now != window_->contentItem() && !now->isAncestorOf(keyed_))
        keyed_ = byKeys(now) ? now : nullptr;
    last_ = now;
    lastByKeys_ = now && byKeys(now);
    disconnect(hidden_);
    if (now && now != window_->contentItem())
        hidden_ = connect(now, &QQuickItem::visibleChanged, this, &ModalFocus::focusedHidden);

    // A modal sheet that shows keeps the keys.
    for (qsizetype i = opened_.size() - 1; i >= 0; --i) {
        QQuickItem* layer = opened_[i].layer;
        if (isModalSheet(layer) && isOpen(layer) && !inside(layer, now)) {
            keepInside(layer);
            return;
        }
        if (isModalSheet(layer)) break;
    }

    // The keys went into a layer not yet known: remember where they came from.
    if (QQuickItem* layer = layerOf(now)) {
        bool known = false;
        for (const Opened& open : opened_) known = known || open.layer == layer;
        if (!known) {
            const bool outside = before && !inside(layer, before);
            opened_.append(Opened{layer, outside ? before : nullptr, outside && beforeByKeys});
            connect(layer, &QQuickItem::visibleChanged, this, [this, layer = QPointer<QQuickItem>(layer)] {
                if (!isOpen(layer)) closed(layer);
            });
            connect(layer, &QObject::destroyed, this, [this] { closed(nullptr); });
        }
        // A layer given the keys as a whole (none of its items asks for them) hands them to its
        // first stop: at once as it opens; queued when one of its own items gave them up, which
        // may be an item leaving it (a row its list drops) with its neighbours: one of those
        // given the keys while the window still takes them from the first would be dropped with
        // it behind the window's back, leaving the window holding a deleted item.
        if (now == layer && !(placesItsOwnKeys(layer) && !inside(layer, before))) {
            if (inside(layer, before))
                QTimer::singleShot(0, this, [this, layer = QPointer<QQuickItem>(layer)] {
                    if (window_ && layer && isOpen(layer) && window_->activeFocusItem() == layer)
                        toFirstStop(layer);
                });
            else
                toFirstStop(layer);
        }
    }
}

void ModalFocus::toFirstStop(QQuickItem* layer) {
    QQuickItem* first = firstStop(layer);
    if (!first) return;
    moving_ = true;
    first->forceActiveFocus(Qt::TabFocusReason);
    moving_ = false;
    last_ = window_->activeFocusItem();
}

void ModalFocus::focusedHidden() {
    // Queued: whatever hid the control may give the keys somewhere itself as it goes on.
    QTimer::singleShot(0, this, [this, hidden = QPointer<QQuickItem>(last_)] {
        if (!window_ || !hidden || hidden != window_->activeFocusItem() || hidden->isVisible()) return;
        // A sheet or popover that closed gives the keys back to its opener; within one still open
        // the next stop is one of its own.
        QQuickItem* layer = layerOf(hidden);
        if (layer && !isOpen(layer)) return;
        QQuickItem* next = hidden->nextItemInFocusChain(true);
        if (layer && !inside(layer, next)) next = firstStop(layer);
        if (next && next != hidden && next->isVisible()) next->forceActiveFocus(Qt::TabFocusReason);
    });
}

void ModalFocus::closed(QQuickItem* layer) {
    // Layers that have closed (or gone) give the keys back to what had them before.
    for (qsizetype i = opened_.size() - 1; i >= 0; --i) {
        if (opened_[i].layer && opened_[i].layer != layer && isOpen(opened_[i].layer)) continue;
        const Opened gone = opened_.takeAt(i);
        if (gone.layer) disconnect(gone.layer, nullptr, this, nullptr);
        if (gone.opener) giveBack(gone.opener, gone.layer, gone.byKeys);
    }
}

void ModalFocus::keepInside(QQuickItem* layer) {
    // Queued: the focus is not moved again while the window is still moving it.
    QTimer::singleShot(0, this, [this, layer = QPointer<QQuickItem>(layer)] {
        if (!window_ || !layer || !isOpen(layer) || inside(layer, window_->activeFocusItem())) return;
        if (QQuickItem* first = firstStop(layer))
            first->forceActiveFocus(Qt::OtherFocusReason);
        else
            layer->forceActiveFocus(Qt::OtherFocusReason);
    });
}

void ModalFocus::giveBack(const QPointer<QQuickItem>& opener, const QPointer<QQuickItem>& layer, bool keys) {
    // Queued: a popover moves the window's focus as it finishes closing. The keys go back unless
    // something else took them meanwhile (a click on another control, another sheet).
    QTimer::singleShot(0, this, [this, opener, layer, keys] {
        if (!window_ || !opener || !opener->window() || !opener->isVisible() || !opener->isEnabled()) return;
        QQuickItem* now = window_->activeFocusItem();
        if (now != opener) {
            const bool lost =
                !now || now == window_->contentItem() || (layer && inside(layer, now)) || !isStop(now);
            if (!lost || (now && layerOf(now) && layerOf(now) != layer.data())) return;
            opener->forceActiveFocus(keys ? Qt::TabFocusReason : Qt::PopupFocusReason);
        }
        // Opened from the keyboard, the opener shows its ring again, also when the popover gave
        // it the keys back itself (as a popup does, by no key).
        if (keys && opener->hasActiveFocus() && !byKeys(opener))
            opener->setProperty("focusReason", QVariant::fromValue(Qt::TabFocusReason));
    });
}

}  // namespace plimsy
