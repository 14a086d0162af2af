/*
 * Lays out its visible children as equal cells and reports the space they need as its implicit
 * size. Changes to the spacings, the available width, the set of children or a child's implicit
 * size or visibility all lead to relayout(), which measures, chooses row or column, places the
 * cells and then announces what changed.
 */
#include "app/composeviews/equal_buttons.h"

#include <algorithm>

namespace plimsy {

EqualButtons::EqualButtons(QQuickItem* parent) : QQuickItem(parent) {}

void EqualButtons::setRowSpacing(qreal spacing) {
    if (qFuzzyCompare(spacing, rowSpacing_)) return;
    rowSpacing_ = spacing;
    relayout();
}

void EqualButtons::setStackSpacing(qreal spacing) {
    if (qFuzzyCompare(spacing, stackSpacing_)) return;
    stackSpacing_ = spacing;
    relayout();
}

void EqualButtons::setAvailable(qreal width) {
    // The comparison is relative, so one is added to both sides: near a width of 0 the tolerance
    // would otherwise shrink to nothing.
    if (qFuzzyCompare(width + 1, available_ + 1)) return;
    available_ = width;
    relayout();
}

QSizeF EqualButtons::sizeFor(int n, QSizeF cell, qreal spacing, bool stacked) {
    // Three cells of 80 by 30 have two gaps: a row with spacing 12 is 264 by 30, a column with
    // spacing 8 is 80 by 106. No cells means no gaps, not a negative one.
    const qreal gaps = spacing * std::max(n - 1, 0);
    if (stacked) return {cell.width(), cell.height() * n + gaps};
    return {cell.width() * n + gaps, cell.height()};
}

void EqualButtons::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange) {
        watch(data.item);
        relayout();
    } else if (change == ItemChildRemovedChange) {
        disconnect(data.item, nullptr, this, nullptr);
        relayout();
    }
}

void EqualButtons::componentComplete() {
    QQuickItem::componentComplete();
    relayout();
}

void EqualButtons::watch(QQuickItem* child) {
    connect(child, &QQuickItem::implicitWidthChanged, this, &EqualButtons::relayout);
    connect(child, &QQuickItem::implicitHeightChanged, this, &EqualButtons::relayout);
    connect(child, &QQuickItem::visibleChanged, this, &EqualButtons::relayout);
}

void EqualButtons::relayout() {
    // Moving and sizing children can set off the signals that lead back here; the flag stops that
    // nested run.
    if (laying_) return;
    laying_ = true;
    QList<QQuickItem*> shown;
    for (const QList<QQuickItem*> children = childItems(); auto* child : children)
        if (child->isVisible()) shown.append(child);
    qreal w = 0;
    qreal h = 0;
    for (auto* child : shown) {
        w = std::max(w, child->implicitWidth());
        h = std::max(h, child->implicitHeight());
    }
    const int n = static_cast<int>(shown.size());
    const QSizeF row = sizeFor(n, {w, h}, rowSpacing_, false);
    // Always judged by the row's width, even when stacked now, so the choice does not flip back
    // and forth. A row of 264 stacks at 200 available and returns at 264.
    const bool stacked = available_ >= 0 && row.width() > available_;
    const qreal spacing = stacked ? stackSpacing_ : rowSpacing_;
    qreal x = 0;
    qreal y = 0;
    for (auto* child : shown) {
        child->setPosition({x, y});
        child->setSize({w, h});
        if (stacked)
            y += h + spacing;
        else
            x += w + spacing;
    }
    const QSizeF size = sizeFor(n, {w, h}, spacing, stacked);
    setImplicitSize(size.width(), size.height());
    const bool changed = stacked != stacked_ || w != cellWidth_ || h != cellHeight_;
    stacked_ = stacked;
    cellWidth_ = w;
    cellHeight_ = h;
    // Cleared before the signal, so a handler that changes a spacing or the width gets a fresh
    // layout.
    laying_ = false;
    if (changed) Q_EMIT layoutChanged();
}

}  // namespace plimsy
