/*
 * Builds lists of city names in which spellings with the same MemberTag::key count as one name.
 * The flat list only cleans and merges its sources in order. The two-part list carries a set of
 * taken keys from step to step: the area's towns go in first, then the user's cities that were
 * kept, so the directory towns chosen last repeat none of them.
 */
#include "people/places/member_cities.h"

#include <algorithm>
#include <unordered_set>

#include "people/model/member_tag.h"
#include "people/places/town_search.h"

namespace plimsy {

std::vector<std::string> MemberCities::list(const std::vector<std::string>& first,
                                            const std::optional<std::string>& myCity,
                                            const std::vector<CityCount>& inUse,
                                            const std::vector<std::string>& then) {
    // The order of appending is the priority: the first spelling of a key is kept, and a later
    // repeat changes neither its text nor its position.
    std::vector<std::string> candidates = first;
    if (myCity) candidates.push_back(*myCity);
    for (const CityCount& count : inUse) candidates.push_back(count.city);
    candidates.insert(candidates.end(), then.begin(), then.end());
    std::vector<std::string> out;
    std::unordered_set<std::string> keys;
    for (const std::string& candidate : candidates) {
        std::optional<std::string> cleaned = MemberTag::clean(candidate);
        if (!cleaned || !keys.insert(MemberTag::key(*cleaned)).second) continue;
        out.push_back(std::move(*cleaned));
    }
    return out;
}

OtherTowns::Lists OtherTowns::lists(const std::vector<CityCount>& inUse, const AreaCodeIndex::Area* outside,
                                    const std::vector<std::string>& areaTowns,
                                    const std::optional<std::string>& state, const AreaCodeIndex& index,
                                    const TownSearch& search, std::int64_t yoursLimit,
                                    std::int64_t biggestLimit) {
    std::unordered_set<std::string> taken;
    for (const std::string& town : areaTowns)
        if (std::optional<std::string> cleaned = MemberTag::clean(town))
            taken.insert(MemberTag::key(*cleaned));
    if (outside) {
        for (const std::string& town : outside->towns()) taken.insert(MemberTag::key(town));
        if (const AreaCodeIndex::Metro* metro = outside->metro()) taken.insert(MemberTag::key(metro->city));
    }

    Lists lists;
    for (const CityCount& count : inUse) {
        std::string key = MemberTag::key(count.city);
        if (key.empty() || taken.contains(key)) continue;
        if (outside) {
            // Kind and id are compared together, so a metro and a statewide entry with equal ids
            // stay apart.
            const AreaCodeIndex::Area* area = index.areaForCity(count.city);
            if (area && area->isMetro() == outside->isMetro() && area->id() == outside->id()) continue;
        }
        lists.yours.push_back(count);
    }
    std::stable_sort(lists.yours.begin(), lists.yours.end(),
                     [](const CityCount& a, const CityCount& b) { return a.people > b.people; });
    // A negative limit counts as zero; cast unclamped, -1 would become the largest size and cut
    // nothing.
    lists.yours.resize(
        std::min(lists.yours.size(), static_cast<std::size_t>(std::max<std::int64_t>(yoursLimit, 0))));
    // Only cities that survived the cut are taken, so one dropped by the limit can still appear
    // among the biggest.
    for (const CityCount& count : lists.yours) taken.insert(MemberTag::key(count.city));

    const std::size_t most = static_cast<std::size_t>(std::max<std::int64_t>(biggestLimit, 0));
    for (const TownSearch::Place& place : search.places()) {
        if (lists.biggest.size() >= most) break;
        if (state && place.state == *state) continue;
        // The state test runs before this insert, so a town skipped for its state does not block a
        // same-named town elsewhere.
        if (!taken.insert(place.key).second) continue;
        lists.biggest.push_back(search.label(place));
    }
    return lists;
}

}  // namespace plimsy
