/*
 * Condenses the differences between two lists of group-thread shapes into two counts, and turns
 * those counts into a short text or JSON. Both lists are indexed by id and the union of the ids is
 * walked once, so each id is judged a single time. The forms near the end name the stored keys,
 * and the hash functions cover the same fields that equality compares.
 */
#include "people/headstart/refresh_changes.h"

#include <map>
#include <set>

#include "people/base/number_format.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {

// The map holds pointers into the caller's vector, so it must not outlive that vector or be used
// after the vector changes. Assigning through [] lets a repeated id replace the earlier pointer.
std::map<std::string, const RefreshChanges::Shape*> indexById(
    const std::vector<RefreshChanges::Shape>& shapes) {
    std::map<std::string, const RefreshChanges::Shape*> index;
    for (const RefreshChanges::Shape& shape : shapes) index[shape.id] = &shape;
    return index;
}

}  // namespace

RefreshChanges RefreshChanges::between(const std::vector<Shape>& before, const std::vector<Shape>& after) {
    auto old = indexById(before);
    auto now = indexById(after);
    std::set<std::string> ids;
    for (const auto& [id, shape] : old) ids.insert(id);
    for (const auto& [id, shape] : now) ids.insert(id);

    RefreshChanges changes;
    for (const std::string& id : ids) {
        auto was = old.find(id);
        auto is = now.find(id);
        // Each id comes from at least one of the maps, so a miss here means was is valid, and the
        // next branch relies on the reverse. A pinned thread that appears or vanishes counts in
        // both totals.
        if (is == now.end()) {
            ++changes.threads;
            if (was->second->pinned) ++changes.stars;
        } else if (was == old.end()) {
            ++changes.threads;
            if (is->second->pinned) ++changes.stars;
        } else {
            const Shape& a = *was->second;
            const Shape& b = *is->second;
            if (a.pinned != b.pinned) ++changes.stars;
            // A thread going from "Trip" with 4 members to "Trips" with 5 adds 1 to threads, not
            // 2; a pin change on it is counted separately.
            bool renamed = a.name && b.name && *a.name != *b.name;
            if (renamed || a.members != b.members) ++changes.threads;
        }
    }
    return changes;
}

std::optional<std::string> RefreshChanges::line(const std::string& locale) const {
    if (threads >= 1) {
        std::string out = formatWholeNumber(threads, locale) + " group " +
                          (threads == 1 ? "thread" : "threads") + " changed";
        if (stars >= 1) out += " \u00B7 " + formatWholeNumber(stars, locale) + " \u2605";
        return out;
    }
    if (stars >= 1) return formatWholeNumber(stars, locale) + " \u2605 changed";
    return std::nullopt;
}

namespace {

const recordform::Form<RefreshChanges> changesForm{
    {"threads", &RefreshChanges::threads, recordform::integer},
    {"stars", &RefreshChanges::stars, recordform::integer},
};

const recordform::Form<RefreshChanges::Shape> shapeForm{
    {"id", &RefreshChanges::Shape::id, recordform::text},
    {"name", &RefreshChanges::Shape::name, recordform::text},
    {"members", &RefreshChanges::Shape::members, recordform::integer},
    {"pinned", &RefreshChanges::Shape::pinned, recordform::flag},
};

}  // namespace

PLIMSY_RECORD_JSON(RefreshChanges, changesForm)

PLIMSY_RECORD_JSON(RefreshChanges::Shape, shapeForm)

}  // namespace plimsy

std::size_t std::hash<plimsy::RefreshChanges>::operator()(
    const plimsy::RefreshChanges& value) const noexcept {
    std::size_t seed = std::hash<std::int64_t>{}(value.threads);
    return seed ^
           (std::hash<std::int64_t>{}(value.stars) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::size_t std::hash<plimsy::RefreshChanges::Shape>::operator()(
    const plimsy::RefreshChanges::Shape& value) const noexcept {
    std::size_t seed = std::hash<std::string>{}(value.id);
    auto mix = [&seed](std::size_t v) { seed ^= v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    // The added 1 keeps a present name whose hash is 0 from mixing in the same value as an absent
    // name.
    mix(value.name ? 1 + std::hash<std::string>{}(*value.name) : 0);
    mix(std::hash<std::int64_t>{}(value.members));
    mix(value.pinned ? 1 : 0);
    return seed;
}
