/*
 * Selects the rows that belong to one map cell by scanning each row's lines.
 */
#include "signals/orbit-map/mac_map_cell.h"

#include "signals/cards/mac_person_row.h"

namespace plimsy {

std::vector<MacPersonRow> MacMapCell::people(const std::vector<MacPersonRow>& rows) const {
    std::vector<MacPersonRow> found;
    for (const MacPersonRow& row : rows) {
        for (const MacLine& line : row.lines) {
            if (line.layer != layer) continue;
            if (line.ring == ring) found.push_back(row);
            // Stops at the first line of this layer, so a row is added at most once.
            break;
        }
    }
    return found;
}

}  // namespace plimsy
