#include "app/PlimsyWindow/focus_in_view.h"

#include <algorithm>
#include <cmath>

namespace plimsy {

namespace {

constexpr qreal kMargin = 8;

// Along one axis of a pane's view `size` long, an item at [start, end) from the view's start. An
// item that takes the keys for more than a line of it (a grid or a map, which show their own
// focused row or place) is a block: it is in view while any of it is, its start showing where it
// fits, so that the page keeps its title and toolbar in sight above it. Anything else, a row of
// a list, a button or a field, is in view when it is whole.
struct Span {
    qreal start;
    qreal end;
    qreal size;

    bool fits() const { return end - start + 2 * kMargin <= size; }
    bool block() const { return end - start > size / 3; }
    bool inView() const {
        if (!fits()) return start < size && end > 0;
        if (block()) return start >= 0 && start < size;
        return start >= -0.5 && end <= size + 0.5;
    }
};

// The scroll position that brings the span into view, moving the least; `at` is the position now,
// [least, most] the positions the pane can take. What is longer than the view is brought in to
// fill it from the side it lies on.
qreal showing(qreal at, const Span& span, qreal least, qreal most) {
    qreal to = at;
    if (span.inView()) return at;
    if (!span.fits())
        to = span.start >= span.size ? at + span.start - kMargin : at + span.end - span.size + kMargin;
    else if (span.start < 0)
        to = at + span.start - kMargin;
    else
        to = at + span.end - span.size + kMargin;
    return std::clamp(to, least, std::max(least, most));
}

}  // namespace

FocusInView::FocusInView(QQuickWindow* window, QObject* owner) : QObject(owner), window_(window) {
    connect(window, &QQuickWindow::activeFocusItemChanged, this, [this] {
        if (!window_) return;
        QQuickItem* item = window_->activeFocusItem();
        if (!item || item == window_->contentItem()) return;
        showOwing(item);
        watched_ = item;
        watchedPlaces_ = placesOf(item);
        watchedInSight_ = true;
        // A control that shows as it takes the keys (a field opened in its place, a button
        // back in place of the field) has its place in its column once the frame lays it out:
        // if that left it out of sight, it is shown again then, before the frame is drawn.
        if (!layoutPending_) {
            layoutPending_ = true;
            connect(
                window_, &QQuickWindow::afterAnimating, this,
                [this] {
                    layoutPending_ = false;
                    QQuickItem* now = window_ ? window_->activeFocusItem() : nullptr;
                    if (now && now != window_->contentItem() && !inSight(now)) showOwing(now);
                },
                Qt::SingleShotConnection);
        }
    });
    // Drawn on a thread of its own, a frame's end is seen here on the window's thread.
    connect(window, &QQuickWindow::frameSwapped, this, &FocusInView::keepInSight, Qt::QueuedConnection);
}

FocusInView::Places FocusInView::placesOf(QQuickItem* item) {
    Places places;
    for (QQuickItem* pane = item->parentItem(); pane; pane = pane->parentItem()) {
        if (!pane->inherits("QQuickFlickable")) continue;
        auto* content = pane->property("contentItem").value<QQuickItem*>();
        if (!content) continue;
        places.emplace_back(pane, item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height())));
    }
    return places;
}

void FocusInView::keepInSight() {
    QQuickItem* item = window_ ? window_->activeFocusItem() : nullptr;
    if (!item || item == window_->contentItem()) {
        watched_ = nullptr;
        return;
    }
    if (item != watched_) owed_ = false;
    Places places = placesOf(item);
    // A scroll moves a pane's content, not the item within it: only a layout changes a place.
    const bool movedOutOfSight = item == watched_ && places != watchedPlaces_ && watchedInSight_;
    if (owed_ && scrollsOf(item) != owedScrolls_) owed_ = false;
    if ((movedOutOfSight || owed_) && !inSight(item)) {
        showOwing(item);
        places = placesOf(item);
    }
    if (inSight(item)) owed_ = false;
    watched_ = item;
    watchedPlaces_ = std::move(places);
    watchedInSight_ = inSight(item);
}

std::vector<QPointF> FocusInView::scrollsOf(QQuickItem* item) {
    std::vector<QPointF> scrolls;
    for (QQuickItem* pane = item->parentItem(); pane; pane = pane->parentItem())
        if (pane->inherits("QQuickFlickable"))
            scrolls.emplace_back(pane->property("contentX").toReal(), pane->property("contentY").toReal());
    return scrolls;
}

void FocusInView::showOwing(QQuickItem* item) {
    show(item);
    owed_ = !inSight(item);
    if (owed_) owedScrolls_ = scrollsOf(item);
}

void FocusInView::showAgain() {
    if (!window_) return;
    connect(
        window_, &QQuickWindow::frameSwapped, this,
        [this] {
            QQuickItem* item = window_ ? window_->activeFocusItem() : nullptr;
            if (item && item != window_->contentItem()) showOwing(item);
        },
        Qt::SingleShotConnection);
}

bool FocusInView::inSight(QQuickItem* item) {
    for (QQuickItem* pane = item->parentItem(); pane; pane = pane->parentItem()) {
        if (!pane->inherits("QQuickFlickable")) continue;
        const QRectF box = item->mapRectToItem(pane, QRectF(0, 0, item->width(), item->height()));
        if (!Span{box.top(), box.bottom(), pane->height()}.inView() ||
            !Span{box.left(), box.right(), pane->width()}.inView())
            return false;
    }
    return true;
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
            const qreal to = showing(y, Span{box.top(), box.bottom(), pane->height()}, originY,
                                     originY + contentHeight - pane->height());
            if (std::abs(to - y) > 0.5) pane->setProperty("contentY", to);
        }
        if (contentWidth > pane->width()) {
            const qreal x = pane->property("contentX").toReal();
            const qreal originX = pane->property("originX").toReal();
            const qreal to = showing(x, Span{box.left(), box.right(), pane->width()}, originX,
                                     originX + contentWidth - pane->width());
            if (std::abs(to - x) > 0.5) pane->setProperty("contentX", to);
        }
    }
}

}  // namespace plimsy
