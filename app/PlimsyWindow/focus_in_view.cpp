#include "app/PlimsyWindow/focus_in_view.h"

#include <algorithm>
#include <cmath>

namespace plimsy {

namespace {

constexpr qreal kMargin = 8;

// The scroll position along one axis that shows [start, end) of a viewport `size` long, moving
// the least; `at` is the position now, [least, most] the positions the pane can take.
qreal showing(qreal at, qreal start, qreal end, qreal size, qreal least, qreal most) {
    qreal to = at;
    if (end - start + 2 * kMargin > size || start < 0)
        to = at + start - kMargin;
    else if (end > size)
        to = at + end - size + kMargin;
    return std::clamp(to, least, std::max(least, most));
}

}  // namespace

FocusInView::FocusInView(QQuickWindow* window, QObject* owner) : QObject(owner), window_(window) {
    connect(window, &QQuickWindow::activeFocusItemChanged, this, [this] {
        if (!window_) return;
        QQuickItem* item = window_->activeFocusItem();
        if (!item || item == window_->contentItem()) return;
        show(item);
        // A control that shows as it takes the keys (a field opened in its place, a button
        // back in place of the field) has its place in its column once the frame lays it out:
        // shown again then, before the frame is drawn.
        if (!layoutPending_) {
            layoutPending_ = true;
            connect(
                window_, &QQuickWindow::afterAnimating, this,
                [this] {
                    layoutPending_ = false;
                    QQuickItem* now = window_ ? window_->activeFocusItem() : nullptr;
                    if (now && now != window_->contentItem()) show(now);
                },
                Qt::SingleShotConnection);
        }
    });
}

void FocusInView::showAgain() {
    if (!window_) return;
    connect(
        window_, &QQuickWindow::frameSwapped, this,
        [this] {
            QQuickItem* item = window_ ? window_->activeFocusItem() : nullptr;
            if (item && item != window_->contentItem()) show(item);
        },
        Qt::SingleShotConnection);
}

void FocusInView::show(QQuickItem* item) {
    for (QQuickItem* pane = item->parentItem(); pane; pane = pane->parentItem()) {
        if (!pane->inherits("QQuickFlickable")) continue;
        const QRectF box = item->mapRectToItem(pane, QRectF(0, 0, item->width(), item->height()));
        const qreal contentWidth = pane->property("contentWidth").toReal();
        const qreal contentHeight = pane->property("contentHeight").toReal();
        if (contentHeight > pane->height()) {
            const qreal y = pane->property("contentY").toReal();
            const qreal originY = pane->property("originY").toReal();
            const qreal to = showing(y, box.top(), box.bottom(), pane->height(), originY,
                                     originY + contentHeight - pane->height());
            if (std::abs(to - y) > 0.5) pane->setProperty("contentY", to);
        }
        if (contentWidth > pane->width()) {
            const qreal x = pane->property("contentX").toReal();
            const qreal originX = pane->property("originX").toReal();
            const qreal to = showing(x, box.left(), box.right(), pane->width(), originX,
                                     originX + contentWidth - pane->width());
            if (std::abs(to - x) > 0.5) pane->setProperty("contentX", to);
        }
    }
}

}  // namespace plimsy
