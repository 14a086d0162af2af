/*
 * Holds only the constructor, as moc generates the access to the MEMBER properties.
 */
#include "app/orbit/grid/label_cell_item.h"

namespace plimsy {

LabelCellItem::LabelCellItem(QQuickItem* parent) : QQuickItem(parent) {}

}  // namespace plimsy
