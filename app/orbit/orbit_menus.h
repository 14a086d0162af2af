// The option lists the filter, tag and city editors offer (tags, cities and companies with
// their people, and the city book), kept once per process in the grid's options cache and built
// again only when the placing state's labels token changes. Window thread only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "signals/grid/mac_grid_options_cache.h"

namespace plimsy {

struct MacPersonRow;

class OrbitMenus {
public:
    static OrbitMenus& shared();

    // The options of these rows; the rows under the same token are the same rows.
    const MacGridOptions& options(const std::vector<MacPersonRow>& rows, const std::string& token) {
        return cache_.options(rows, token);
    }
    // The options made of the rows under `token` elsewhere; hands back those it held.
    MacGridOptions take(std::string token, MacGridOptions options) {
        return cache_.take(std::move(token), std::move(options));
    }
    std::int64_t builds() const { return cache_.builds(); }

private:
    MacGridOptionsCache cache_;
};

}  // namespace plimsy
