/*
 * Builds an ordered list of towns with head counts, filters it by typed text and keeps the counts
 * current as people are given a town or lose it. Both constructors walk their name lists in a
 * fixed order and keep the first cleaned spelling met for a city key; a stable sort then leaves
 * ties in walk order. The lookups go through matches, which returns copies in rail order. pick and
 * unpick change counts in place without sorting again, and towns found by the directory search go
 * into the returned value, not into the rail.
 */
#include "people/places/city_rail.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "people/base/number_format.h"
#include "people/model/member_tag.h"
#include "people/places/city_pull.h"
#include "people/places/place_text.h"
#include "people/places/town_search.h"

namespace plimsy {

namespace {

using RailCountByKey = std::unordered_map<std::string, std::int64_t>;

RailCountByKey railCountByKey(const std::vector<CityCount>& counts) {
    RailCountByKey out;
    for (const CityCount& count : counts) out[cityKey(count.city)] += count.people;
    return out;
}

std::int64_t railCountOf(const RailCountByKey& counts, const std::string& key) {
    auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
}

void addCleanRailKeys(std::unordered_set<std::string>& keys, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (std::optional<std::string> cleaned = MemberTag::clean(name)) keys.insert(cityKey(*cleaned));
}

std::vector<std::string> cityNamesOf(const std::vector<CityCount>& counts) {
    std::vector<std::string> out;
    for (const CityCount& count : counts) out.push_back(count.city);
    return out;
}

// Whether a town's key, or a word of it, starts with the needle.
bool railKeyMatches(const std::string& key, const std::string& needle) {
    // With the key "san jose", the needle "san j" matches here. The needle "jo" fails here but
    // matches after the space, and "ose" matches nowhere, since the middle of a word isn't tried.
    if (key.starts_with(needle)) return true;
    for (std::size_t space = key.find(' '); space != std::string::npos; space = key.find(' ', space + 1))
        if (std::string_view(key).substr(space + 1).starts_with(needle)) return true;
    return false;
}

}  // namespace

std::string_view rawValue(CityRail::Group group) {
    switch (group) {
        case CityRail::Group::area:
            return "area";
        case CityRail::Group::elsewhere:
            return "elsewhere";
        case CityRail::Group::all:
            return "all";
    }
    return "all";
}

std::optional<CityRail::Group> cityRailGroupFromRaw(std::string_view raw) {
    for (CityRail::Group group : {CityRail::Group::area, CityRail::Group::elsewhere, CityRail::Group::all})
        if (rawValue(group) == raw) return group;
    return std::nullopt;
}

std::string CityRail::Town::id() const {
    return cityKey(name);
}

std::string CityRail::Town::label() const {
    if (searched) return name;
    return name + " (" + formatWholeNumber(total) + ")";
}

CityRail::CityRail(const std::vector<std::string>& areaTowns, const std::vector<CityCount>& inUse,
                   const std::vector<std::string>& typedNames, std::optional<std::string> state_)
    : state(std::move(state_)), grouped(false) {
    RailCountByKey counts = railCountByKey(inUse);
    // The known keys are gathered before the walk, because a name is marked typed when neither the
    // area towns nor the in-use cities hold its key.
    std::unordered_set<std::string> known;
    addCleanRailKeys(known, areaTowns);
    addCleanRailKeys(known, cityNamesOf(inUse));
    std::unordered_set<std::string> seen;
    const std::vector<std::string> inUseNames = cityNamesOf(inUse);
    using Names = const std::vector<std::string>*;
    for (Names names : {Names{&areaTowns}, Names{&inUseNames}, Names{&typedNames}}) {
        for (const std::string& name : *names) {
            std::optional<std::string> cleaned = MemberTag::clean(name);
            if (!cleaned) continue;
            std::string key = cityKey(*cleaned);
            if (!seen.insert(key).second) continue;
            std::int64_t count = railCountOf(counts, key);
            towns.push_back(Town{*cleaned, count, count, !known.contains(key), Group::all, false});
        }
    }
    // Stability keeps equal counts in walk order. Area towns A and B with in-use cities B at 3 and
    // C at 5 give C, B, A.
    std::stable_sort(towns.begin(), towns.end(),
                     [](const Town& a, const Town& b) { return a.count > b.count; });
}

CityRail::CityRail(const std::vector<std::string>& areaTowns, const std::vector<CityCount>& areaCounts,
                   const std::vector<CityCount>& inUse, const std::vector<std::string>& others,
                   const std::vector<std::string>& typedNames, std::optional<std::string> state_)
    : state(std::move(state_)), grouped(true) {
    RailCountByKey inUseCounts = railCountByKey(inUse);
    RailCountByKey areaPeople = railCountByKey(areaCounts);
    std::unordered_set<std::string> areaKeys;
    addCleanRailKeys(areaKeys, areaTowns);
    // areaKeys stays separate from known: it alone decides the group further down, while known
    // decides the typed mark.
    std::unordered_set<std::string> known = areaKeys;
    std::vector<std::string> areaCountNames = cityNamesOf(areaCounts);
    std::vector<std::string> inUseNames = cityNamesOf(inUse);
    addCleanRailKeys(known, others);
    addCleanRailKeys(known, inUseNames);
    addCleanRailKeys(known, areaCountNames);
    std::unordered_set<std::string> seen;
    using Names = const std::vector<std::string>*;
    for (Names names : {Names{&areaTowns}, Names{&others}, Names{&areaCountNames}, Names{&inUseNames},
                        Names{&typedNames}}) {
        for (const std::string& name : *names) {
            std::optional<std::string> cleaned = MemberTag::clean(name);
            if (!cleaned) continue;
            std::string key = cityKey(*cleaned);
            if (!seen.insert(key).second) continue;
            std::int64_t count = railCountOf(areaPeople, key);
            // The total may not fall below the count, so the in-use figure is raised when it is
            // lower: 4 people in the area against 3 in use gives a total of 4.
            std::int64_t total = std::max(railCountOf(inUseCounts, key), count);
            towns.push_back(Town{*cleaned, count, total, !known.contains(key),
                                 areaKeys.contains(key) ? Group::area : Group::elsewhere, false});
        }
    }
    std::stable_sort(towns.begin(), towns.end(), [](const Town& a, const Town& b) {
        if (a.group != b.group) return a.group == Group::area;
        if (a.total != b.total) return a.total > b.total;
        return a.count > b.count;
    });
}

std::vector<CityRail::Group> CityRail::groups() const {
    if (grouped) return {Group::area, Group::elsewhere};
    return {Group::all};
}

std::vector<CityRail::Town> CityRail::matches(std::string_view text) const {
    std::optional<std::string> cleaned = MemberTag::clean(text);
    if (!cleaned) return towns;
    std::string needle = cityKey(*cleaned);
    std::vector<Town> out;
    for (const Town& town : towns)
        if (railKeyMatches(town.id(), needle)) out.push_back(town);
    return out;
}

CityRail::Shown CityRail::shown(Group group, std::string_view text, std::int64_t capacity,
                                bool expanded) const {
    std::vector<Town> inGroup;
    for (Town& town : matches(text))
        if (town.group == group) inGroup.push_back(std::move(town));
    std::int64_t count = static_cast<std::int64_t>(inGroup.size());
    if (MemberTag::clean(text) || capacity <= 0 || expanded || count <= capacity)
        return Shown{std::move(inGroup), 0};
    // The count of the rest takes one of the places. With 8 towns and a capacity of 5, 4 towns
    // stay and 4 are reported; with a capacity of 1, no town stays and 8 are reported. The test
    // above leaves a capacity of at least 1, so the size can't be negative.
    inGroup.resize(static_cast<std::size_t>(capacity - 1));
    return Shown{std::move(inGroup), count - (capacity - 1)};
}

std::optional<std::string> CityRail::top(std::string_view text) const {
    std::optional<std::string> cleaned = MemberTag::clean(text);
    // This has to come before matches, which answers blank text with the whole rail and would make
    // its first town the result.
    if (!cleaned) return std::nullopt;
    std::vector<Town> found = matches(*cleaned);
    if (!found.empty()) return found.front().name;
    return cleaned;
}

std::optional<std::string> CityRail::pick(std::string_view text, bool known) {
    std::optional<std::string> cleaned = MemberTag::clean(text);
    if (!cleaned) return std::nullopt;
    std::string key = cityKey(*cleaned);
    for (Town& town : towns) {
        if (town.id() != key) continue;
        ++town.count;
        ++town.total;
        return town.name;
    }
    // The new town goes to the end of the rail. An unknown one starts with a total of 1 and is
    // therefore dashed; a second pick raises the total to 2 and ends that.
    towns.push_back(Town{*cleaned, 1, 1, !known, looseGroup(), false});
    return cleaned;
}

void CityRail::unpick(std::string_view name) {
    std::string key = cityKey(name);
    for (Town& town : towns) {
        if (town.id() != key) continue;
        // At 0 the total is left alone too: a count of 0 with a total of 7 stays 0 and 7. A town
        // that drops to 0 keeps its place on the rail.
        if (town.count <= 0) return;
        --town.count;
        town.total = std::max<std::int64_t>(town.total - 1, 0);
        return;
    }
}

CityRail::Offer CityRail::typed(std::string_view text, const TownSearch& search, std::int64_t limit) const {
    if (!MemberTag::clean(text)) return {};
    std::vector<Town> joined = matches(text);
    std::unordered_set<std::string> railKeys;
    std::vector<std::string> preferred;
    for (const Town& town : joined) {
        railKeys.insert(town.id());
        if (town.group == Group::area) preferred.push_back(town.name);
    }
    // Asks for as many matches as an int can express, because the cut to the limit comes later and
    // the second list needs the rest.
    TownSearch::Result found = search.search(text, preferred, state, std::numeric_limits<int>::max());
    for (const TownSearch::Match& match : found.top) {
        bool otherState = state && match.place.state != *state;
        // A directory town whose key is among the rail's matches is skipped unless the rail has a
        // state and the match lies in another. A rail for Oregon that holds Portland still lets
        // Portland in Maine through; without a state it would be dropped.
        if (railKeys.contains(match.place.key) && !otherState) continue;
        joined.push_back(Town{match.label, 0, 0, false, looseGroup(), true});
    }
    Offer offer;
    std::unordered_set<std::string> seen;
    std::size_t n = static_cast<std::size_t>(std::max<std::int64_t>(limit, 0));
    for (Town& town : joined) {
        // Rail towns come first in joined, so they win over a directory town whose label gives the
        // same key. Duplicates take no place: a limit of 3 with 5 distinct towns gives 3 and 2.
        if (!seen.insert(town.id()).second) continue;
        (offer.towns.size() < n ? offer.towns : offer.more).push_back(std::move(town));
    }
    return offer;
}

std::optional<CityRail::Town> CityRail::top(std::string_view text, const TownSearch& search) const {
    std::optional<std::string> cleaned = MemberTag::clean(text);
    if (!cleaned) return std::nullopt;
    std::vector<Town> found = matches(*cleaned);
    if (!found.empty()) return found.front();
    TownSearch::Result best = search.search(*cleaned, {}, std::nullopt, 1);
    if (!best.top.empty()) {
        const TownSearch::Match& match = best.top.front();
        // Text with the same key as the directory town keeps the plain name; other text, such as
        // the start of a name, gets the match's label.
        std::string name = match.place.key == cityKey(*cleaned) ? match.place.name : match.label;
        return Town{std::move(name), 0, 0, false, looseGroup(), true};
    }
    return Town{*cleaned, 0, 0, true, looseGroup(), false};
}

// The phone decides who is counted, not the city: someone with a number in the area counts under
// their city even when that city lies elsewhere.
std::vector<CityCount> CityRail::areaCounts(const std::vector<CityCandidate>& candidates,
                                            const AreaCodeIndex::Area& area, const AreaCodeIndex& index) {
    std::string areaID = area.id();
    std::vector<CityCount> counts;
    std::unordered_map<std::string, std::size_t> positionOfKey;
    for (const CityCandidate& candidate : candidates) {
        if (!candidate.city) continue;
        std::optional<std::string> cleaned = MemberTag::clean(candidate.city->city);
        if (!cleaned) continue;
        std::optional<CityPull::PlaceablePhone> phone =
            CityPull::placeablePhone(candidate.phones, candidate.preferred, index);
        if (!phone || phone->area->id() != areaID) continue;
        // A new key stores the size before the push, so the push below must follow for the index
        // to point at its row. Sorting waits until the walk is over, as it would make these
        // indices stale.
        auto [it, isNew] = positionOfKey.try_emplace(cityKey(*cleaned), counts.size());
        if (isNew) counts.push_back(CityCount{*cleaned, 0});
        ++counts[it->second].people;
    }
    std::stable_sort(counts.begin(), counts.end(), [](const CityCount& a, const CityCount& b) {
        if (a.people != b.people) return a.people > b.people;
        return placetext::plainBefore(a.city, b.city);
    });
    return counts;
}

}  // namespace plimsy
