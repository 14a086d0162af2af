#include "signals/reconnect/mac_reconnect_facts_cache.h"

namespace plimsy {

const std::vector<MacReconnectRowFacts>& MacReconnectFactsCache::update(const MacSharedRows* rows,
                                                                        const MacRowsChange& change) {
    const std::size_t size = rows ? rows->size() : 0;
    // The positions cover every change from `since` on, so they cover those from the revision
    // kept too, as long as it lies between.
    const bool kept = revision_ && change.since && change.positions && *change.since <= *revision_ &&
                      *revision_ <= change.revision && facts_.size() == size;
    if (kept) {
        lastRead_ = 0;
        rows->visitAt(*change.positions, [&](std::size_t position, const MacPersonRow& row) {
            facts_[position] = MacReconnectRowFacts::of(row);
            ++lastRead_;
        });
    } else {
        facts_ = rows ? MacReconnectRowFacts::of(*rows) : std::vector<MacReconnectRowFacts>{};
        lastRead_ = facts_.size();
    }
    revision_ = change.revision;
    return facts_;
}

}  // namespace plimsy
