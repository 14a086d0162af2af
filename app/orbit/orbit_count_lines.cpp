/*
 * Words the count lines afresh on each call from the page's own data, reached through pointers, so
 * nothing here can go stale. Every pointer a getter reads must be set, as none is checked. The
 * text itself comes from the shared copy helpers.
 */
#include "app/orbit/orbit_count_lines.h"

#include "signals/grid/mac_added.h"
#include "signals/grid/mac_orbit_grid.h"
#include "signals/placing/mac_placing.h"
#include "signals/shell/mac_nav_words.h"

namespace plimsy {

OrbitCountLines::OrbitCountLines(Needs needs, QObject* parent) : QObject(parent), needs_(std::move(needs)) {}

QString OrbitCountLines::peopleSubtitle() const {
    const auto people = static_cast<std::int64_t>(needs_.placing->people().size());
    // With an added-within filter set, the subtitle uses the added total; otherwise it uses the
    // unplaced total.
    if (needs_.filter->addedWithin) {
        return QString::fromStdString(
            MacAddedCopy::peopleCount(people, *needs_.addedTotal, *needs_.filter->addedWithin));
    }
    return QString::fromStdString(
        MacNavWords::peopleCount(static_cast<int>(people), static_cast<int>(*needs_.unplacedTotal)));
}

QString OrbitCountLines::peopleCountLine() const {
    return QString::fromStdString(
        MacOrbitGrid::countLine(static_cast<std::int64_t>(needs_.placing->people().size()),
                                static_cast<std::int64_t>(needs_.shown->size())));
}

QString OrbitCountLines::mapCountLine() const {
    // Same total as the grid's line, but counted against the map's own shown rows.
    return QString::fromStdString(
        MacOrbitGrid::countLine(static_cast<std::int64_t>(needs_.placing->people().size()),
                                static_cast<std::int64_t>(needs_.mapShown->size())));
}

QString OrbitCountLines::placeLabel() const {
    return QString::fromStdString(MacNavWords::placePeople(
        static_cast<int>(*needs_.unplacedTotal), static_cast<int>(needs_.placing->selection().size())));
}

}  // namespace plimsy
