/*
 * Derives the map's lists and layout from the page's rows, which it reaches through the pointers
 * in needs_. The shown token stands for the content of the shown list: the caches here are keyed
 * by it, so a changed list under an old token could give stale results. The lists are handed out
 * as references, and a later rebuild replaces what they refer to.
 */
#include "app/orbit/orbit_map_rows.h"

#include "signals/navigation/mac_panes.h"

namespace plimsy {

OrbitMapRows::OrbitMapRows(Needs needs, QObject* parent) : QObject(parent), needs_(std::move(needs)) {}

void OrbitMapRows::setMapCell(const std::optional<MacMapCell>& cell) {
    if (cell_ == cell) return;
    cell_ = cell;
    // Done before the signal, so listeners to it already find the ticks emptied.
    needs_.clearSelection();
    Q_EMIT mapCellChanged();
}

const std::vector<MacPersonRow>& OrbitMapRows::mapRows() {
    const std::vector<std::size_t>& shown = *needs_.shown;
    // rowsToken_ starts empty, so the size is compared too: an empty token with rows shown still
    // builds them.
    if (rowsToken_ == *needs_.shownToken && rows_.size() == shown.size()) return rows_;
    rows_.clear();
    rows_.reserve(shown.size());
    for (std::size_t index : shown) rows_.push_back(needs_.lightCopy(index));
    rowsToken_ = *needs_.shownToken;
    return rows_;
}

const MacOrbitMapLayout& OrbitMapRows::mapLayout(double width, double height,
                                                 const MacOrbitMapMetrics& metrics) {
    // Laid out over the page's own rows, which stay as they are for the call: copying them
    // first would cost more than the layout.
    std::vector<const MacPersonRow*> rows;
    rows.reserve(needs_.shown->size());
    for (std::size_t index : *needs_.shown) rows.push_back(&(*needs_.people)[index]);
    return layouts_.layoutOver(rows, *needs_.shownToken, needs_.filter->type(), needs_.filter->ring(), width,
                               height, metrics);
}

const std::vector<MacPersonRow>& OrbitMapRows::cellPeople(const MacMapCell& cell) {
    const std::vector<MacPersonRow>& rows = mapRows();
    return cells_.people(cell, rows, *needs_.shownToken);
}

const std::vector<std::string>& OrbitMapRows::mapListNames() {
    // Both halves count: opening or closing a cell changes whose names are wanted even under the
    // same rows.
    if (namesKey_ && namesKey_->first == *needs_.shownToken && namesKey_->second == cell_) return names_;
    std::vector<std::string> names;
    if (cell_) {
        for (const MacPersonRow& row : cellPeople(*cell_)) names.push_back(row.name);
    } else {
        // Reads the page's rows directly, so naming the unplaced makes no light copies.
        for (std::size_t index : *needs_.shown) {
            const MacPersonRow& row = (*needs_.people)[index];
            if (row.isUnplaced()) names.push_back(row.name);
        }
    }
    names_ = MacPaneRule::longestNames(names, 8);
    namesKey_ = std::make_pair(*needs_.shownToken, cell_);
    return names_;
}

}  // namespace plimsy
