// The grid filters' option lists, kept until the rows change. The owner hands in a token (a
// UUID text, `newUuidString()`) that it renews whenever its rows change; the cache trusts it
// completely and never looks at the rows while the token stays the same.
// Lives in a page model on the GUI thread; no lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "signals/grid/mac_grid_options.h"

namespace plimsy {

struct MacPersonRow;

class MacGridOptionsCache {
public:
    // The options of the rows with the standard cap of 40 entries per list; built only when
    // the token differs from the one of the cached options (or on the first call).
    const MacGridOptions& options(const std::vector<MacPersonRow>& rows, const std::string& rowsToken);

    // Takes `options`, made elsewhere of the rows under `rowsToken`, as the options of that token;
    // hands back the options it held.
    MacGridOptions take(std::string rowsToken, MacGridOptions options);

    std::int64_t builds() const { return builds_; }
    const std::optional<std::string>& token() const { return token_; }
    const MacGridOptions& cached() const { return cached_; }

private:
    std::optional<std::string> token_;
    MacGridOptions cached_;
    std::int64_t builds_ = 0;
};

}  // namespace plimsy
