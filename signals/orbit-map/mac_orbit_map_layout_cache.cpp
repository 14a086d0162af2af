/*
 * Answers a request for a map layout from a short list ordered by last use, and builds one only
 * when no kept key equals the request. Both public entry points pack their inputs into a key and a
 * deferred build, then share one lookup, so a layout made through one is returned by the other for
 * equal inputs. The kept entries all share one rows token, which is why comparing the front
 * entry's token is enough to tell that the list is stale.
 */
#include "signals/orbit-map/mac_orbit_map_layout_cache.h"

#include "signals/cards/mac_person_row.h"

namespace plimsy {

const MacOrbitMapLayout& MacOrbitMapLayoutCache::layout(const std::vector<MacPersonRow>& rows,
                                                        const std::string& rowsToken,
                                                        std::optional<Layer> type, std::optional<Ring> ring,
                                                        double width, double height,
                                                        const MacOrbitMapMetrics& metrics) {
    return find({rowsToken, type, ring, width, height, metrics},
                [&] { return MacOrbitMapLayout::build(rows, type, ring, width, height, metrics); });
}

const MacOrbitMapLayout& MacOrbitMapLayoutCache::layoutOver(
    const std::vector<const MacPersonRow*>& rows, const std::string& rowsToken, std::optional<Layer> type,
    std::optional<Ring> ring, double width, double height, const MacOrbitMapMetrics& metrics) {
    return find({rowsToken, type, ring, width, height, metrics},
                [&] { return MacOrbitMapLayout::buildOver(rows, type, ring, width, height, metrics); });
}

const MacOrbitMapLayout& MacOrbitMapLayoutCache::find(Key key,
                                                      const std::function<MacOrbitMapLayout()>& build) {
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->key != key) continue;
        // Splicing relinks the node without copying the layout, and puts it where key() and
        // cached() look for the last call.
        entries_.splice(entries_.begin(), entries_, entry);
        return entries_.front().layout;
    }
    // New rows make every kept layout stale.
    if (!entries_.empty() && entries_.front().key.rows != key.rows) entries_.clear();
    // With 8 layouts kept, the ninth distinct key under one token drops the back entry.
    if (entries_.size() >= kept) entries_.pop_back();
    // The build works from the caller's arguments, not from the key, so the key can be moved
    // first.
    entries_.push_front({std::move(key), build()});
    ++builds_;
    return entries_.front().layout;
}

}  // namespace plimsy
