/*
 * Unpacks a packed line once per change, so the getters read ready fields; any negative entry
 * leaves a default line.
 */
#include "app/orbit/grid/placement_line_item.h"

namespace plimsy {

PlacementLineItem::PlacementLineItem(QQuickItem* parent) : QQuickItem(parent) {}

void PlacementLineItem::setEntry(int entry) {
    if (entry_ == entry) return;
    entry_ = entry;
    line_ = entry >= 0 ? GridLine::unpack(entry) : GridLine();
    Q_EMIT entryChanged();
}

}  // namespace plimsy
