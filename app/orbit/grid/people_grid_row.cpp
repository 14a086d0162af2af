#include "app/orbit/grid/people_grid_row.h"

#include <QAccessible>
#include <QQuickWindow>

namespace plimsy {

PeopleGridRow::PeopleGridRow(QQuickItem* parent) : QQuickItem(parent) {
    // The row's accessible name is the person and their placing (PeopleGridFrame).
    const auto renamed = [this] {
        if (!QAccessible::isActive()) return;
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    };
    connect(this, &PeopleGridRow::nameChanged, this, renamed);
    connect(this, &PeopleGridRow::linesChanged, this, renamed);
}

bool PeopleGridRow::holdsGridKeys() const {
    const QQuickItem* at = window() ? window()->activeFocusItem() : nullptr;
    return at && at->isAncestorOf(this);
}

void PeopleGridRow::tellKeysHere() {
    if (!QAccessible::isActive() || !holdsGridKeys()) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void PeopleGridRow::setLines(const QList<int>& lines) {
    if (lines_ == lines) return;
    const bool countChanged = lines_.size() != lines.size();
    lines_ = lines;
    lineSlots_.show(lines_);
    Q_EMIT linesChanged();
    if (countChanged) Q_EMIT lineCountChanged();
}

}  // namespace plimsy
