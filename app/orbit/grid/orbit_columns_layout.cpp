/*
 * Gives each visible child, in child order, the column slot of the same position in a plan made
 * from the column names and the zoom. New names or zoom make a new plan; a change of size,
 * children, visibility or a cell's implicit height only lays out again. All of these meet in
 * layOut, which waits for the component to be complete and turns calls made during its own work
 * into another pass.
 */
#include "app/orbit/grid/orbit_columns_layout.h"

#include <algorithm>

namespace plimsy {

OrbitColumnsLayout::OrbitColumnsLayout(QQuickItem* parent) : QQuickItem(parent), plan_(planFor({})) {
    setImplicitWidth(plan_.leastWidth() - 2 * plan_.side);
}

MacGridColumnPlan OrbitColumnsLayout::planFor(const QStringList& columns, double zoom) {
    std::vector<MacGridColumn> shown;
    for (const QString& name : columns) {
        // Names that fromRaw does not know are left out, and the slots close up.
        if (auto column = MacGridColumnRules::fromRaw(name.toStdString())) shown.push_back(*column);
    }
    MacGridColumnPlan plan = MacGridColumnPlan::standard(shown);
    if (zoom != 1) {
        // Scales these widths and the columns' only; the side keeps its size. The plan is fresh on
        // each call, so zooms do not pile up: 1.5 and then 2 gives twice the width, not three
        // times.
        for (double* width : {&plan.check, &plan.person, &plan.type, &plan.room, &plan.tagsLeast})
            *width *= zoom;
        for (MacGridColumnPlan::Column& column : plan.columns) column.width *= zoom;
    }
    return plan;
}

void OrbitColumnsLayout::replan() {
    plan_ = planFor(columns_, zoom_);
    setImplicitWidth(plan_.leastWidth() - 2 * plan_.side);
    layOut();
    // Also sent after a new zoom, since setZoom comes through here.
    Q_EMIT columnsChanged();
}

void OrbitColumnsLayout::setColumns(const QStringList& columns) {
    if (columns == columns_) return;
    columns_ = columns;
    replan();
}

void OrbitColumnsLayout::setZoom(double zoom) {
    // A zoom of zero or less is ignored and the last one stays.
    if (zoom <= 0 || zoom == zoom_) return;
    zoom_ = zoom;
    replan();
}

void OrbitColumnsLayout::setCentered(bool centered) {
    if (centered == centered_) return;
    centered_ = centered;
    // Only the cells' heights on the row depend on this, so the plan is kept.
    layOut();
    Q_EMIT centeredChanged();
}

void OrbitColumnsLayout::watch(QQuickItem* child) {
    // Widths need no watching, as the plan sets them; a cell's height comes from the cell, and
    // hiding one shifts the later cells a slot forward.
    connect(child, &QQuickItem::implicitHeightChanged, this, &OrbitColumnsLayout::layOut,
            Qt::UniqueConnection);
    connect(child, &QQuickItem::visibleChanged, this, &OrbitColumnsLayout::layOut, Qt::UniqueConnection);
}

void OrbitColumnsLayout::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemChildAddedChange && value.item) {
        watch(value.item);
        layOut();
    } else if (change == ItemChildRemovedChange) {
        layOut();
    }
    QQuickItem::itemChange(change, value);
}

void OrbitColumnsLayout::geometryChange(const QRectF& next, const QRectF& old) {
    QQuickItem::geometryChange(next, old);
    // A mere move of the layout leaves its cells, placed relative to it, where they belong.
    if (next.size() != old.size()) layOut();
}

void OrbitColumnsLayout::componentComplete() {
    QQuickItem::componentComplete();
    // The first real layout: calls made while QML was still setting properties and adding children
    // returned early.
    layOut();
}

void OrbitColumnsLayout::layOut() {
    if (!isComponentComplete()) return;
    // Setting a cell's width can wrap its text, change its implicit height and call back here
    // through watch(). The nested call only leaves a note, so a pass is never entered twice.
    if (layingOut_) {
        layOutAgain_ = true;
        return;
    }
    layingOut_ = true;
    // A few passes settle any row; cells whose heights keep trading places must not hang it.
    for (int pass = 0; pass < 4; ++pass) {
        // Cleared before the pass, so that only a change made during it asks for another.
        layOutAgain_ = false;
        layOutOnce();
        if (!layOutAgain_) break;
    }
    layingOut_ = false;
}

void OrbitColumnsLayout::layOutOnce() {
    // Without a width of its own the layout is as wide as the least width less both sides.
    const double rowWidth = width() > 0 ? width() : plan_.leastWidth() - 2 * plan_.side;
    const std::vector<MacGridColumnPlan::Slot> slots = plan_.slots(rowWidth);
    // Hidden cells are the columns not drawn: they take no slot.
    QList<QQuickItem*> cells;
    for (const QList<QQuickItem*> children = childItems(); auto* child : children) {
        if (child->isVisible() && !child->inherits("QQuickRepeater")) cells.push_back(child);
    }
    double height = 0;
    // Cells beyond the last slot keep their size and place, and slots beyond the last cell stay
    // empty.
    const auto count = std::min<qsizetype>(cells.size(), static_cast<qsizetype>(slots.size()));
    for (qsizetype index = 0; index < count; ++index) {
        QQuickItem* cell = cells[index];
        // Width comes before any height is read, because a cell that wraps knows its height only
        // once it has its width.
        cell->setWidth(slots[static_cast<std::size_t>(index)].width);
        height = std::max(height, cell->implicitHeight() > 0 ? cell->implicitHeight() : cell->height());
    }
    setImplicitHeight(height);
    // Read after the implicit height is set, which also changes height() when the layout has no
    // height of its own.
    const double rowHeight = this->height() > 0 ? this->height() : height;
    for (qsizetype index = 0; index < count; ++index) {
        QQuickItem* cell = cells[index];
        const double cellHeight = cell->implicitHeight() > 0 ? cell->implicitHeight() : cell->height();
        cell->setHeight(cellHeight);
        cell->setX(slots[static_cast<std::size_t>(index)].x);
        // A cell 24 high in a row of 40 stands at (40 - 24) / 2 = 8 when centered, else at the
        // top.
        cell->setY(centered_ ? (rowHeight - cellHeight) / 2 : 0);
    }
}

}  // namespace plimsy
