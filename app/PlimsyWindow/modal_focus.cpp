#include "app/PlimsyWindow/modal_focus.h"

#include <QTimer>

namespace plimsy {

namespace {

bool isPopupLayer(const QQuickItem* item) { return item->inherits("QQuickPopupItem"); }

bool isModalSheet(const QQuickItem* item) { return !isPopupLayer(item) && item->property("modal").toBool(); }

bool inside(const QQuickItem* layer, const QQuickItem* item) { return item && (layer == item || layer->isAncestorOf(item)); }

// A layer is open while it is shown; a popover's layer leaves the window's items when it closes.
bool isOpen(const QQuickItem* layer) { return layer && layer->isVisible() && layer->window(); }

}  // namespace

ModalFocus::ModalFocus(QQuickWindow* window) : QObject(window), window_(window) {
    connect(window, &QQuickWindow::activeFocusItemChanged, this, &ModalFocus::focusMoved);
    last_ = window->activeFocusItem();
}

QQuickItem* ModalFocus::layerOf(QQuickItem* item) {
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (isPopupLayer(at) || isModalSheet(at)) return at;
    return nullptr;
}

bool ModalFocus::isStop(const QQuickItem* item) {
    return item && (item->activeFocusOnTab() || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

void ModalFocus::focusMoved() {
    if (!window_ || moving_) return;
    QQuickItem* now = window_->activeFocusItem();
    QQuickItem* before = last_;
    last_ = now;

    // Layers that have closed give the keys back to what had them before, once the layer's own
    // closing has finished moving the focus.
    while (!opened_.isEmpty() && !isOpen(opened_.back().layer)) {
        const Opened closed = opened_.takeLast();
        const QQuickItem* stillIn = opened_.isEmpty() ? nullptr : opened_.back().layer.data();
        if (closed.opener && (!stillIn || inside(stillIn, closed.opener))) giveBack(closed.opener);
    }

    // A modal sheet that shows keeps the keys.
    for (qsizetype i = opened_.size() - 1; i >= 0; --i) {
        QQuickItem* layer = opened_[i].layer;
        if (isModalSheet(layer) && isOpen(layer) && !inside(layer, now)) {
            keepInside(layer, now, before);
            return;
        }
        if (isModalSheet(layer)) break;
    }

    // The keys went into a layer not yet known: remember where they came from.
    if (QQuickItem* layer = layerOf(now)) {
        bool known = false;
        for (const Opened& open : opened_) known = known || open.layer == layer;
        if (!known) opened_.append(Opened{layer, before && !inside(layer, before) ? before : nullptr});
        // A layer given the keys as a whole (none of its items asks for them) hands them to its
        // first stop.
        if (now == layer)
            if (QQuickItem* first = now->nextItemInFocusChain(true); first && first != now && inside(layer, first)) {
                moving_ = true;
                first->forceActiveFocus(Qt::TabFocusReason);
                moving_ = false;
                last_ = window_->activeFocusItem();
            }
    }
}

void ModalFocus::keepInside(QQuickItem* layer, QQuickItem* now, QQuickItem* before) {
    // Tab past the last stop comes round to the first; Shift+Tab before the first to the last.
    const bool forward = !(before && inside(layer, before) && before->nextItemInFocusChain(false) == now);
    QQuickItem* first = layer->nextItemInFocusChain(true);
    if (!inside(layer, first) || first == layer) first = nullptr;
    QQuickItem* target = first;
    if (!forward && first) {
        for (QQuickItem* at = first; inside(layer, at) && at != layer;) {
            target = at;
            QQuickItem* next = at->nextItemInFocusChain(true);
            if (!next || next == first) break;
            at = next;
        }
    }
    moving_ = true;
    if (target)
        target->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    else
        layer->forceActiveFocus(Qt::OtherFocusReason);
    moving_ = false;
    last_ = window_->activeFocusItem();
}

void ModalFocus::giveBack(const QPointer<QQuickItem>& opener) {
    // Queued: a popover sets the window's content focus after it has left the window.
    QTimer::singleShot(0, this, [this, opener] {
        if (!opener || !opener->window() || !opener->isVisible() || !opener->isEnabled()) return;
        if (QQuickItem* now = window_ ? window_->activeFocusItem() : nullptr; now && layerOf(now)) return;
        opener->forceActiveFocus(Qt::PopupFocusReason);
    });
}

}  // namespace plimsy
