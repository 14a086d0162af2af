#include "app/orbit/grid/people_grid_row.h"

namespace plimsy {

PeopleGridRow::PeopleGridRow(QQuickItem* parent) : QQuickItem(parent) {}

}  // namespace plimsy
