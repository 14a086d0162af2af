/*
 * Remembers the last cell's people; the returned reference shows new contents after a rebuild.
 */
#include "signals/orbit-map/mac_map_cell_people_cache.h"

namespace plimsy {

const std::vector<MacPersonRow>& MacMapCellPeopleCache::people(const MacMapCell& cell,
                                                               const std::vector<MacPersonRow>& rows,
                                                               const std::string& rowsToken) {
    if (cell_ && *cell_ == cell && token_ && *token_ == rowsToken) return cached_;
    cached_ = cell.people(rows);
    // The keys change only after the list is built, so they always describe it.
    cell_ = cell;
    token_ = rowsToken;
    ++builds_;
    return cached_;
}

}  // namespace plimsy
