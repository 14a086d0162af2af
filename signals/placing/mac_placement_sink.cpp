/*
 * Gives the sinks that do not write to the phone their behaviour. The read-only sink refuses edits
 * by throwing, while the preview sink keeps records in a map under person and Type and logs what
 * it was asked. Its edits and getters share one mutex, and a change that needs an existing
 * placement throws before it logs.
 */
#include "signals/placing/mac_placement_sink.h"

#include "people/sync/sync_person_key.h"

namespace plimsy {

namespace {

const char* placementErrorText(MacPlacementError::Kind kind) {
    return kind == MacPlacementError::Kind::readOnly ? "read only" : "not placed";
}

}  // namespace

MacPlacementError::MacPlacementError(Kind kind) : Error(placementErrorText(kind)), kind_(kind) {}

// The default refuses, so a sink that does not override it, such as the read-only one, cannot set
// kinds.
void MacPlacementSink::setKind(const Keys&, std::optional<BusinessKind>, Date) {
    throw MacPlacementError(MacPlacementError::Kind::readOnly);
}

void MacReadOnlySink::place(const Keys&, Layer, Ring, std::optional<Pull>, Date) {
    throw MacPlacementError(MacPlacementError::Kind::readOnly);
}
void MacReadOnlySink::setPull(const Keys&, Layer, std::optional<Pull>, Date) {
    throw MacPlacementError(MacPlacementError::Kind::readOnly);
}
void MacReadOnlySink::remove(const Keys&, Layer, Date) {
    throw MacPlacementError(MacPlacementError::Kind::readOnly);
}

MacPreviewSink::MacPreviewSink(const std::vector<SyncPlacement>& seed) {
    for (const auto& record : seed) placements_[record.id] = record;
}

MacPreviewSink::MacPreviewSink(const std::vector<MacPersonRow>& rows, Date at) {
    for (const auto& row : rows)
        for (const auto& line : row.lines) {
            // A line without a ring is a Type picked but not placed yet, so it gives no record.
            if (!line.ring) continue;
            SyncPlacement record(row.keys, line.layer, *line.ring, line.pull, at, SyncDevice::phone,
                                 line.kind);
            // Seeds are stored under the record's own id while edits look up placementKey, so an
            // edit finds a seed only where the two texts agree.
            placements_[record.id] = record;
        }
}

std::string MacPreviewSink::person(const Keys& keys) {
    // Keys that yield no person id become "", so such people share one entry for a Type, under a
    // key that begins with "|".
    return SyncPersonKey::id(keys).value_or("");
}

std::string MacPreviewSink::placementKey(const Keys& keys, Layer layer) {
    return person(keys) + "|" + std::string(rawValue(layer));
}

void MacPreviewSink::place(const Keys& keys, Layer layer, Ring ring, std::optional<Pull> pull, Date at) {
    auto key = placementKey(keys, layer);
    std::optional<SyncPlacement> replaced;
    {
        std::lock_guard guard(lock_);
        if (auto found = placements_.find(key); found != placements_.end()) replaced = found->second;
    }
    SyncPlacement record(keys, layer, ring, pull, at, SyncDevice::mac);
    // A placing call carries no kind. Without this step, moving a business placement to another
    // ring would lose the kind it had; a first placement starts with none.
    if (layer == Layer::business && replaced) record.kind = replaced->kind;
    record.id = key;
    std::lock_guard guard(lock_);
    placements_[key] = record;
    // Logs the pull as the record holds it, not the argument.
    log_.push_back(PlaceOp{person(keys), layer, ring, record.pull});
}

void MacPreviewSink::setPull(const Keys& keys, Layer layer, std::optional<Pull> pull, Date at) {
    auto key = placementKey(keys, layer);
    std::lock_guard guard(lock_);
    auto found = placements_.find(key);
    if (found == placements_.end()) throw MacPlacementError(MacPlacementError::Kind::notPlaced);
    // Providers carry no pull, so one passed in is dropped, from the record and the log alike.
    found->second.pull = layer == Layer::providers ? std::nullopt : pull;
    found->second.actedAt = at;
    found->second.device = SyncDevice::mac;
    log_.push_back(SetPullOp{person(keys), layer, found->second.pull});
}

void MacPreviewSink::remove(const Keys& keys, Layer layer, Date) {
    auto key = placementKey(keys, layer);
    std::lock_guard guard(lock_);
    // Removing a placement that is not there is no error, and the request is logged all the same.
    placements_.erase(key);
    log_.push_back(RemoveOp{person(keys), layer});
}

void MacPreviewSink::setKind(const Keys& keys, std::optional<BusinessKind> kind, Date at) {
    auto key = placementKey(keys, Layer::business);
    std::lock_guard guard(lock_);
    auto found = placements_.find(key);
    if (found == placements_.end()) throw MacPlacementError(MacPlacementError::Kind::notPlaced);
    // A reference into the map, so the new record must be complete before the assignment below
    // overwrites what it is built from. Keys, ring and pull carry over; the kind, time and device
    // are new.
    const SyncPlacement& old = found->second;
    SyncPlacement record(old.keys, Layer::business, old.ring, old.pull, at, SyncDevice::mac, kind, true);
    record.id = key;
    found->second = record;
    log_.push_back(SetKindOp{person(keys), kind});
}

std::map<std::string, SyncPlacement> MacPreviewSink::placements() const {
    std::lock_guard guard(lock_);
    return placements_;
}

std::vector<MacPreviewSink::Op> MacPreviewSink::log() const {
    std::lock_guard guard(lock_);
    return log_;
}

}  // namespace plimsy
