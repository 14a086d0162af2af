#include "app/orbit/grid/people_grid_row.h"

#include <QAccessible>
#include <QQuickWindow>

#include <algorithm>
#include <utility>

#include "app/orbit/grid/grid_line.h"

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

void PeopleGridRow::tellTicked() {
    if (!QAccessible::isActive() || !holdsGridKeys()) return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

int PeopleGridRow::focusedLine() const {
    for (int i = 0; i < lines_.size(); ++i)
        if (GridLine::unpack(lines_[i]).focused) return i;
    return -1;
}

void PeopleGridRow::setLines(const QList<int>& lines) {
    if (lines_ == lines) return;
    const bool countChanged = lines_.size() != lines.size();
    const int wasFocused = focusedLine();
    lines_ = lines;
    lineSlots_.show(lines_);
    const bool businessPlaced = std::ranges::any_of(lines_, [](int packed) {
        const GridLine line = GridLine::unpack(packed);
        return line.layer == Layer::business && line.ring >= 0;
    });
    const bool businessMoved = std::exchange(businessPlaced_, businessPlaced) != businessPlaced;
    Q_EMIT linesChanged();
    if (countChanged) Q_EMIT lineCountChanged();
    if (businessMoved) Q_EMIT businessPlacedChanged();
    // The keys moved from one of the row's lines to another: the row stays the focused one, so
    // it is told again, named by the line now first. Once the rebind has written every role.
    const int focused = focusedLine();
    if (wasFocused >= 0 && focused >= 0 && focused != wasFocused)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (property("focused").toBool()) tellKeysHere();
            },
            Qt::QueuedConnection);
}

}  // namespace plimsy
