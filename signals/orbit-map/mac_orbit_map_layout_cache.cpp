#include "signals/orbit-map/mac_orbit_map_layout_cache.h"

namespace plimsy {

const MacOrbitMapLayout& MacOrbitMapLayoutCache::layout(const std::vector<MacPersonRow>& rows,
                                                        const std::string& rowsToken,
                                                        std::optional<Layer> type, std::optional<Ring> ring,
                                                        double width, double height,
                                                        const MacOrbitMapMetrics& metrics) {
    Key key{rowsToken, type, ring, width, height, metrics};
    if (key_ && *key_ == key && cached_) return *cached_;
    cached_ = MacOrbitMapLayout::build(rows, type, ring, width, height, metrics);
    key_ = std::move(key);
    ++builds_;
    return *cached_;
}

}  // namespace plimsy
