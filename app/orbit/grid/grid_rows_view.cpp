#include "app/orbit/grid/grid_rows_view.h"

// Qt's private headers still say `emit`, a keyword this build turns off.
#define emit
#include <QtQuick/private/qquickitemview_p_p.h>
#undef emit

namespace plimsy {

namespace {

// The list's own way of letting go of the rows outside a stretch of it (the one its refill uses
// after filling) is a protected member of its private part; a pointer to it named through a
// derived class is the lawful way to reach it. The class is never made.
struct RowsOutside : QQuickItemViewPrivate {
    static constexpr auto release = &RowsOutside::removeNonVisibleItems;
};

}  // namespace

GridRowsView::GridRowsView(QQuickItem* parent) : QQuickListView(parent) {}

// The sanitizer's check of the private part's dynamic type would need that type's identity,
// which the Qt library does not export.
__attribute__((no_sanitize("vptr"))) void GridRowsView::viewportMoved(Qt::Orientations orientations) {
    QQuickItemViewPrivate* d = QQuickItemViewPrivate::get(this);
    // Only a plain scroll of a top-to-bottom list that reuses its rows: inside a layout, a refill
    // or a clearing the list is mid-way through its own bookkeeping.
    const bool scrolled = (orientations & Qt::Vertical) && isComponentComplete() && reuseItems() &&
                          orientation() == Vertical && verticalLayoutDirection() == TopToBottom &&
                          !d->inViewportMoved && !d->inLayout && !d->isClearing &&
                          d->visibleItems.size() > 1 && d->model && d->model->isValid();
    if (scrolled) {
        // The stretch the refill that follows fills: the view, with its margins and cache.
        const qreal from = contentY() - displayMarginBeginning() - cacheBuffer();
        const qreal to = contentY() + height() + displayMarginEnd() + cacheBuffer();
        (d->*RowsOutside::release)(from, to);
    }
    QQuickListView::viewportMoved(orientations);
}

}  // namespace plimsy
