// The answers to one placing card: place, change the pull or business kind, take the
// suggestions, skip, put off, bring to the front, take back from the excluded, or mark as me.
#include <algorithm>

#include "people/orbit/orbit_pipeline.h"
#include "people/repository/orbit_error.h"
#include "people/store/in_memory_orbit_repository.h"

namespace plimsy {

// Adds a placement or moves an existing one to another ring, keeping its pull and, for business,
// its kind. It also ends a put-off. A skip mark stays, and weekSoFar allows for that.
Placement InMemoryOrbitRepository::place(const std::string& personID, Layer layer, Ring ring) {
    std::lock_guard lock(mutex_);
    checkPlaceable(personID);
    const auto old = storedPlacement(personID, layer);
    std::optional<Pull> pull;
    // Providers have no pull. In the other layers the old pull is kept, and a new placement starts
    // at hold.
    if (layer != Layer::providers) pull = old && old->pull() ? *old->pull() : Pull::hold;
    std::optional<BusinessKind> kind;
    if (layer == Layer::business && old) kind = old->businessKind();
    // Must come before the row is written, because afterwards the person would already count as
    // placed and the date would never be set. Someone whose placements were all removed gets a new
    // date here.
    if (placedLayers(personID).empty()) firstPlacedAt_[personID] = now_();
    auto placement = Placement::raw(personID, layer, ring, pull, kind);
    rows_[rowKey(personID, layer)] = placement;
    deferredAt_.erase(personID);
    return placement;
}

// Changes the pull and keeps the ring and the business kind. No pull given means hold, and for
// providers the given value is ignored. There must already be a placement in the layer, or this
// throws.
Placement InMemoryOrbitRepository::setPull(const std::string& personID, Layer layer,
                                           std::optional<Pull> pull) {
    std::lock_guard lock(mutex_);
    checkPlaceable(personID);
    const auto old = storedPlacement(personID, layer);
    if (!old) throw OrbitError::unknownPerson(personID);
    std::optional<Pull> newPull;
    if (layer != Layer::providers) newPull = pull.value_or(Pull::hold);
    auto placement = Placement::raw(personID, layer, old->ring(), newPull, old->businessKind());
    rows_[rowKey(personID, layer)] = placement;
    return placement;
}

// Removing a placement that does not exist does nothing, as long as the person is known.
// firstPlacedAt_ keeps its date.
void InMemoryOrbitRepository::remove(const std::string& personID, Layer layer) {
    std::lock_guard lock(mutex_);
    checkKnown(personID);
    rows_.erase(rowKey(personID, layer));
}

// Passing no kind clears it, unlike place, which carries the old one over. Ring and pull stay as
// they were.
Placement InMemoryOrbitRepository::setBusinessKind(const std::string& personID,
                                                   std::optional<BusinessKind> kind) {
    std::lock_guard lock(mutex_);
    checkPlaceable(personID);
    const auto old = storedPlacement(personID, Layer::business);
    if (!old) throw OrbitError::unknownPerson(personID);
    auto placement = Placement::raw(personID, Layer::business, old->ring(), old->pull(), kind);
    rows_[rowKey(personID, Layer::business)] = placement;
    return placement;
}

// Returns only the placements made by this call, so the list is empty when each suggested layer
// was already filled.
std::vector<Placement> InMemoryOrbitRepository::accept(const std::string& personID) {
    std::lock_guard lock(mutex_);
    checkPlaceable(personID);
    if (placedLayers(personID).empty()) firstPlacedAt_[personID] = now_();
    std::vector<Placement> placed;
    const auto found = cards_.find(personID);
    if (found != cards_.end()) {
        for (const auto& suggestion : found->second.suggestions) {
            const auto key = rowKey(personID, suggestion.layer);
            // A placement already there wins over the suggestion, so taking the suggestions never
            // moves anyone. With a family row in place and two layers suggested, only the free one
            // is added.
            if (rows_.contains(key)) continue;
            std::optional<Pull> pull;
            if (suggestion.layer != Layer::providers) pull = suggestion.pull.value_or(Pull::hold);
            auto placement = Placement::raw(personID, suggestion.layer, suggestion.ring, pull, std::nullopt);
            rows_[key] = placement;
            placed.push_back(std::move(placement));
        }
    }
    // Someone put off stays put off when nothing new was placed.
    if (!placed.empty()) deferredAt_.erase(personID);
    return placed;
}

void InMemoryOrbitRepository::skip(const std::string& personID) {
    std::lock_guard lock(mutex_);
    checkKnown(personID);
    skipped_.insert(personID);
}

// Putting a person off again replaces the earlier time, which moves them to the top of the
// deferred list.
void InMemoryOrbitRepository::deferPerson(const std::string& personID) {
    std::lock_guard lock(mutex_);
    checkKnown(personID);
    deferredAt_[personID] = now_();
}

// Lifts a skip as well as a put-off, and does nothing when neither is set.
void InMemoryOrbitRepository::undefer(const std::string& personID) {
    std::lock_guard lock(mutex_);
    checkKnown(personID);
    deferredAt_.erase(personID);
    skipped_.erase(personID);
}

std::vector<DeferredEntry> InMemoryOrbitRepository::deferred() {
    std::lock_guard lock(mutex_);
    std::vector<DeferredEntry> entries;
    for (const auto& [id, at] : deferredAt_) {
        const auto excluded = exclusions_.find(id);
        // Only people excluded as the member are hidden. Someone excluded for another reason stays
        // in the list.
        if (excluded != exclusions_.end() && excluded->second.reason == ExclusionReason::selfHandle) continue;
        const auto found = cards_.find(id);
        if (found == cards_.end()) continue;
        entries.push_back({id, found->second.displayName, at});
    }
    // The latest put-off comes first. Equal times are ordered by id, so the list is the same on
    // every call.
    std::sort(entries.begin(), entries.end(), [](const DeferredEntry& a, const DeferredEntry& b) {
        if (a.deferredAt != b.deferredAt) return a.deferredAt > b.deferredAt;
        return a.personID < b.personID;
    });
    return entries;
}

// Without a seed, erasing the exclusion is enough. With one, the choice is recorded in the seed
// and the pipeline runs again to apply it.
void InMemoryOrbitRepository::restore(const std::string& personID) {
    std::lock_guard lock(mutex_);
    checkKnown(personID);
    if (!seed_) {
        exclusions_.erase(personID);
        return;
    }
    // A person is in restored or in markedSelf, not in both; markAsMe makes the opposite change.
    // Both sets must be updated before the pipeline runs.
    seed_->restored.insert(personID);
    seed_->markedSelf.erase(personID);
    rerunPipeline();
}

void InMemoryOrbitRepository::markAsMe(const std::string& personID) {
    std::lock_guard lock(mutex_);
    checkKnown(personID);
    // The member has no place among their own people, so the placements in all layers go, along
    // with any skip or put-off. A later restore does not bring them back.
    for (const auto layer : allLayers) rows_.erase(rowKey(personID, layer));
    skipped_.erase(personID);
    deferredAt_.erase(personID);
    if (!seed_) {
        const auto found = cards_.find(personID);
        exclusions_[personID] = ExcludedEntry{
            personID, found == cards_.end() ? std::string() : found->second.displayName,
            ExclusionReason::selfHandle, std::string(OrbitPipeline::markedAsMeRuleID), std::nullopt};
        return;
    }
    seed_->markedSelf.insert(personID);
    seed_->restored.erase(personID);
    rerunPipeline();
}

void InMemoryOrbitRepository::placeFirst(const std::string& personID) {
    std::lock_guard lock(mutex_);
    checkKnown(personID);
    skipped_.erase(personID);
    deferredAt_.erase(personID);
    // Taking out the earlier entry first keeps each id in the list once. With a, b, c in the list,
    // bringing c to the front gives c, a, b, so the latest call leads.
    std::erase(placeFirstIDs_, personID);
    placeFirstIDs_.insert(placeFirstIDs_.begin(), personID);
}

}  // namespace plimsy
