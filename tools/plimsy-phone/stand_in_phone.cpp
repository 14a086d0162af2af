#include "tools/plimsy-phone/stand_in_phone.h"

#include <cstdio>
#include <vector>

namespace plimsy {

SyncDeltaResult StandInPhone::applyDelta(const SyncDelta& delta, const std::string&, Date) {
    SyncDeltaResult result;
    result.rows = delta.bundle ? static_cast<std::int64_t>(delta.bundle->rows.size()) : 0;
    std::printf("pulled: %lld rows%s\n", static_cast<long long>(result.rows),
                delta.full ? " (a full read)" : "");
    return result;
}

std::optional<SyncMacChangesAck> StandInPhone::applyMacChanges(const SyncMacChanges& changes,
                                                               const std::map<std::string, std::string>&,
                                                               const std::string&, Date) {
    SyncMacChangesAck ack;
    ack.upTo = changes.upTo;
    std::vector<SyncPlacement>& placements = side_.push.items.placements;
    for (const SyncPlacement& placed : changes.placements) {
        std::printf("  the desktop placed %s: ring %s\n", placed.id.c_str(),
                    std::string(rawValue(placed.ring)).c_str());
        std::erase_if(placements, [&](const SyncPlacement& kept) { return kept.id == placed.id; });
        placements.push_back(placed);
        ++ack.applied;
    }
    for (const SyncTombstone& removed : changes.removed) {
        std::printf("  the desktop removed %s\n", removed.id.c_str());
        const auto before = placements.size();
        std::erase_if(placements, [&](const SyncPlacement& kept) { return kept.id == removed.id; });
        if (placements.size() < before) {
            ++ack.applied;
        } else {
            ++ack.unmatched;
        }
    }
    // Labels, reasons and contexts are shown and acknowledged; the phone's own copy of them is
    // not kept here.
    const auto note = [&](const char* what, std::size_t count) {
        if (count == 0) return;
        std::printf("  the desktop edited %zu %s (acknowledged, not kept)\n", count, what);
        ack.applied += static_cast<std::int64_t>(count);
    };
    note("labels", changes.labels ? changes.labels->size() : 0);
    note("reasons", changes.reasons ? changes.reasons->size() : 0);
    note("contexts", changes.contexts ? changes.contexts->size() : 0);
    if (changes.newCrews && !changes.newCrews->empty())
        std::printf("  the desktop made %zu new crews (not kept)\n", changes.newCrews->size());
    std::fflush(stdout);
    return ack;
}

void StandInPhone::applyReconnect(const SyncReconnectFromMac& fromMac, Date) {
    if (!fromMac.acts.empty())
        std::printf("  the desktop sent %zu Reconnect acts (not kept)\n", fromMac.acts.size());
    std::fflush(stdout);
}

}  // namespace plimsy
