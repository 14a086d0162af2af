// The people of the map cell whose panel is open, kept until the cell or the rows change. The
// owner renews the rows token (a UUID text) whenever its rows change; the cache trusts it and
// never looks at the rows while the token and the cell stay the same.
// Lives in a page model on the GUI thread; no lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "signals/cards/mac_person_row.h"
#include "signals/orbit-map/mac_map_cell.h"

namespace plimsy {

class MacMapCellPeopleCache {
public:
    // The cell's people (`MacMapCell::people`), rebuilt only when the cell or the token differ
    // from the cached ones (or on the first call).
    const std::vector<MacPersonRow>& people(const MacMapCell& cell, const std::vector<MacPersonRow>& rows,
                                            const std::string& rowsToken);

    std::int64_t builds() const { return builds_; }
    const std::optional<std::string>& token() const { return token_; }
    const std::optional<MacMapCell>& cell() const { return cell_; }
    const std::vector<MacPersonRow>& cached() const { return cached_; }

private:
    std::optional<std::string> token_;
    std::optional<MacMapCell> cell_;
    std::vector<MacPersonRow> cached_;
    std::int64_t builds_ = 0;
};

}  // namespace plimsy
