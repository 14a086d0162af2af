// The option lists the filter, tag and city editors offer (tags, cities and companies with
// their people, and the city book), kept once per process and built again only when the
// placing state's labels token changes. Window thread only.
#pragma once

#include <string>
#include <vector>

#include "signals/grid/mac_grid_options.h"

namespace plimsy {

struct MacPersonRow;

class OrbitMenus {
public:
    static OrbitMenus& shared();

    // The options of these rows; the rows under the same token are the same rows.
    const MacGridOptions& options(const std::vector<MacPersonRow>& rows, const std::string& token);
    int builds() const { return builds_; }

private:
    std::string token_;
    MacGridOptions options_;
    int builds_ = 0;
};

}  // namespace plimsy
