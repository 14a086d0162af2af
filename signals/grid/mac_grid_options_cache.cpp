/*
 * Holds one set of options at a time, replaced by a build here or by one handed in through `take`,
 * which leaves `builds_` alone.
 */
#include "signals/grid/mac_grid_options_cache.h"

#include <utility>

#include "signals/cards/mac_person_row.h"

namespace plimsy {

const MacGridOptions& MacGridOptionsCache::options(const std::vector<MacPersonRow>& rows,
                                                   const std::string& rowsToken) {
    if (token_ && *token_ == rowsToken) return cached_;
    cached_ = MacOrbitGrid::options(rows, MacGridOptions::cap);
    // Set after the build, so a build that throws leaves the old token with its old options.
    token_ = rowsToken;
    ++builds_;
    return cached_;
}

MacGridOptions MacGridOptionsCache::take(std::string rowsToken, MacGridOptions options) {
    token_ = std::move(rowsToken);
    return std::exchange(cached_, std::move(options));
}

}  // namespace plimsy
