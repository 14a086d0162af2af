#include "signals/orbit-map/mac_orbit_map_layout_cache.h"

namespace plimsy {

const MacOrbitMapLayout& MacOrbitMapLayoutCache::layout(const std::vector<MacPersonRow>& rows,
                                                        const std::string& rowsToken,
                                                        std::optional<Layer> type, std::optional<Ring> ring,
                                                        double width, double height,
                                                        const MacOrbitMapMetrics& metrics) {
    Key key{rowsToken, type, ring, width, height, metrics};
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->key != key) continue;
        entries_.splice(entries_.begin(), entries_, entry);
        return entries_.front().layout;
    }
    // New rows make every kept layout stale.
    if (!entries_.empty() && entries_.front().key.rows != key.rows) entries_.clear();
    if (entries_.size() >= kept) entries_.pop_back();
    entries_.push_front({std::move(key), MacOrbitMapLayout::build(rows, type, ring, width, height, metrics)});
    ++builds_;
    return entries_.front().layout;
}

}  // namespace plimsy
