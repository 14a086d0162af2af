#include "app/orbit/grid/people_grid_row.h"

namespace plimsy {

PeopleGridRow::PeopleGridRow(QQuickItem* parent) : QQuickItem(parent) {}

void PeopleGridRow::setLines(const QList<int>& lines) {
    if (lines_ == lines) return;
    const bool countChanged = lines_.size() != lines.size();
    lines_ = lines;
    lineSlots_.show(lines_);
    Q_EMIT linesChanged();
    if (countChanged) Q_EMIT lineCountChanged();
}

}  // namespace plimsy
