#include "app/PlimsyWindow/notice_keys.h"

#include "app/PlimsyWindow/modal_focus.h"

namespace plimsy {

namespace {

bool shownStop(const QQuickItem* item) {
    return item && item->isVisible() && item->isEnabled() && ModalFocus::isStop(item);
}

}  // namespace

NoticeKeys::NoticeKeys(QObject* parent) : QObject(parent) {}

void NoticeKeys::setNotice(QQuickItem* notice) {
    if (notice == notice_) return;
    if (notice_) disconnect(notice_, nullptr, this, nullptr);
    notice_ = notice;
    if (notice_) {
        connect(notice_, &QQuickItem::windowChanged, this, &NoticeKeys::watchWindow);
        // Gone with the keys in it: they go back to the control it follows.
        connect(notice_, &QQuickItem::visibleChanged, this, [this] {
            if (notice_ && !notice_->isVisible() && window_ && inNotice(window_->activeFocusItem()))
                giveBack();
        });
    }
    watchWindow();
    Q_EMIT noticeChanged();
}

void NoticeKeys::watchWindow() {
    QQuickWindow* now = notice_ ? notice_->window() : nullptr;
    if (now == window_) return;
    if (window_) disconnect(window_, nullptr, this, nullptr);
    window_ = now;
    if (!window_) return;
    connect(window_, &QQuickWindow::activeFocusItemChanged, this, &NoticeKeys::focusMoved);
}

bool NoticeKeys::inNotice(const QQuickItem* item) const {
    return item && notice_ && (item == notice_ || notice_->isAncestorOf(item));
}

bool NoticeKeys::usable(const QQuickItem* item) const {
    return item && window_ && item->window() == window_ && shownStop(item) && !inNotice(item) &&
           !ModalFocus::layerOf(const_cast<QQuickItem*>(item));
}

void NoticeKeys::said() {
    if (!window_) return;
    QQuickItem* at = window_->activeFocusItem();
    // Said again from one of its own controls (an Undo that says what it undid): it stays put.
    if (inNotice(at)) return;
    awaiting_ = !usable(at);
    after_ = awaiting_ ? nullptr : at;
}

void NoticeKeys::focusMoved() {
    if (!window_) return;
    QQuickItem* now = window_->activeFocusItem();
    // The keys fell out of the notice to what holds it (its control went): not a move elsewhere,
    // into a popover that opened, say.
    const bool leftNotice =
        inNotice(focused_) && !inNotice(now) &&
        (!now || now == window_->contentItem() || (notice_ && now->isAncestorOf(notice_)));
    disconnect(focusedHidden_);
    focused_ = now;
    if (leftNotice) {
        giveBack();
        return;
    }
    // The control the notice followed went (the act took it away), or the keys were in a sheet
    // or popover: the notice follows where they come to rest.
    if ((awaiting_ || (after_.isNull() && !inNotice(now)) || (after_ && !after_->isVisible())) &&
        usable(now)) {
        after_ = now;
        awaiting_ = false;
    } else if (after_ && !after_->isVisible()) {
        awaiting_ = true;
    }
    // A control of the notice that goes with the keys (Undo, once it has undone) hands them to
    // the notice's next control, else back.
    if (inNotice(now))
        focusedHidden_ =
            connect(now, &QQuickItem::visibleChanged, this, [this, at = QPointer<QQuickItem>(now)] {
                if (!at || at->isVisible() || !window_ || window_->activeFocusItem() != at) return;
                const QList<QQuickItem*> left = stops();
                if (!left.isEmpty())
                    left.last()->forceActiveFocus(Qt::TabFocusReason);
                else
                    giveBack();
            });
}

void NoticeKeys::giveBack() {
    if (usable(after_)) after_->forceActiveFocus(Qt::TabFocusReason);
}

QList<QQuickItem*> NoticeKeys::stops() const {
    QList<QQuickItem*> found;
    if (!notice_ || !notice_->isVisible()) return found;
    for (QQuickItem* at = notice_->nextItemInFocusChain(true);
         at && inNotice(at) && at != notice_ && !found.contains(at) && found.size() < 16;
         at = at->nextItemInFocusChain(true))
        if (shownStop(at)) found << at;
    return found;
}

}  // namespace plimsy
