// TownAreas::groups: the user's towns grouped into their own area, the rest of the home state,
// metro areas with two or more of the user's towns, and everything else.
#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "people/base/unicode.h"
#include "people/model/member_tag.h"
#include "people/places/area_code_towns.h"
#include "people/places/place_text.h"
#include "people/places/town_areas.h"
#include "people/places/town_search.h"
#include "people/places/us_states.h"

namespace plimsy::TownAreas {

namespace {

using OptionalState = std::optional<std::string>;

// One distinct town of the user's, while groups are formed.
struct PlacedTown {
    // The spelling that created the record; later spellings of the same town only add to ids.
    std::string name;
    std::string key;
    OptionalState state;
    // The id of the metro that claims the town, set only when the state is known.
    OptionalState metro;
    // Each city text merged here with its head count, in input order.
    std::vector<std::pair<std::string, std::int64_t>> ids;

    std::int64_t people() const {
        std::int64_t sum = 0;
        for (const auto& id : ids) sum += id.second;
        return sum;
    }
};

// Which metro claims a town of a state, and in which states the tables list a town name.
class TownTables {
public:
    // Metros are recorded before statewide entries, and the order counts: the first metro to list
    // a town of a state keeps it, and the first state recorded for a name is the last resort of
    // resolveTownState. Statewide entries pass a null metro, so they add known states but claim no
    // town.
    TownTables(const AreaCodeIndex& index, const AreaCodeTowns& codeTowns) {
        for (const AreaCodeIndex::Metro& metro : index.metros()) {
            record(metro.city, metro.state, &metro.id);
            for (const std::string& text : metro.towns) {
                ParsedTown parsed = parse(text);
                record(parsed.name, parsed.state.value_or(metro.state), &metro.id);
            }
            recordCodes(metro.codes, codeTowns, &metro.id);
        }
        for (const AreaCodeIndex::Statewide& entry : index.statewide()) {
            std::string stateCode = unicode::uppercased(entry.id);
            for (const std::string& text : entry.towns) {
                ParsedTown parsed = parse(text);
                record(parsed.name, parsed.state.value_or(stateCode), nullptr);
            }
            recordCodes(entry.codes, codeTowns, nullptr);
        }
        // The map points at the index's own entries, so the index must outlive these tables.
        for (const AreaCodeIndex::Metro& metro : index.metros()) metrosByID_.try_emplace(metro.id, &metro);
    }

    OptionalState metroOf(const std::string& state, const std::string& key) const {
        auto it = metroOfStateTown_.find(state + "|" + key);
        if (it == metroOfStateTown_.end()) return std::nullopt;
        return it->second;
    }

    const std::vector<std::string>& knownStates(const std::string& key) const {
        // A shared empty list lets the lookup return a reference without adding an entry for an
        // unknown key.
        static const std::vector<std::string> none;
        auto it = statesOfKey_.find(key);
        return it == statesOfKey_.end() ? none : it->second;
    }

    const AreaCodeIndex::Metro* metro(const std::string& id) const {
        auto it = metrosByID_.find(id);
        return it == metrosByID_.end() ? nullptr : it->second;
    }

private:
    void record(const std::string& name, const std::string& state, const std::string* metroID) {
        std::string key = MemberTag::key(name);
        // try_emplace leaves an earlier claim in place, so a town listed by two metros belongs to
        // the first.
        if (metroID) metroOfStateTown_.try_emplace(state + "|" + key, *metroID);
        std::vector<std::string>& states = statesOfKey_[key];
        if (std::find(states.begin(), states.end(), state) == states.end()) states.push_back(state);
    }

    void recordCodes(const std::vector<std::string>& codes, const AreaCodeTowns& codeTowns,
                     const std::string* metroID) {
        for (const std::string& code : codes) {
            auto it = codeTowns.codes.find(code);
            if (it == codeTowns.codes.end()) continue;
            // The state comes from the area code, not from the metro, so a metro reaching across a
            // state line claims each town under the state of its code.
            for (const AreaCodeTowns::Town& town : it->second.towns)
                record(town.name, it->second.state, metroID);
        }
    }

    std::unordered_map<std::string, std::string> metroOfStateTown_;
    std::unordered_map<std::string, std::vector<std::string>> statesOfKey_;
    std::unordered_map<std::string, const AreaCodeIndex::Metro*> metrosByID_;
};

// The state of a town: the typed one; else the preferred one when the tables list the name
// there or the directory's place there is at least a fiftieth of the top place; else the state
// of the first place in a state the tables list, the first such state, or the top place's.
OptionalState resolveTownState(const std::string& name, const OptionalState& typed,
                               const OptionalState& preferred, const TownTables& tables,
                               const TownSearch& search) {
    // A typed state is trusted as it stands, even if neither the tables nor the directory lists
    // the town there.
    if (typed) return typed;
    const std::vector<std::string>& known = tables.knownStates(MemberTag::key(name));
    std::vector<TownSearch::Place> places = search.townsNamed(name);
    if (preferred) {
        if (std::find(known.begin(), known.end(), *preferred) != known.end()) return preferred;
        auto there = std::find_if(places.begin(), places.end(),
                                  [&](const TownSearch::Place& place) { return place.state == *preferred; });
        // townsNamed returns the largest place first, so front() is the top place. With a top
        // place of 500,000 people, one of 10,000 in the preferred state is enough (10,000 * 50 =
        // 500,000), while one of 9,999 is not.
        if (there != places.end() && there->population * 50 >= places.front().population) return preferred;
    }
    if (!known.empty()) {
        for (const TownSearch::Place& place : places)
            if (std::find(known.begin(), known.end(), place.state) != known.end()) return place.state;
        // The directory has no such town in a state the tables list, so the state recorded first
        // decides.
        return known.front();
    }
    if (places.empty()) return std::nullopt;
    return places.front().state;
}

// The state most of the user's people are in, counting only towns whose state is typed or
// the only one the directory and the tables know for the name.
OptionalState homeStateGuess(const std::vector<CityCount>& towns, const TownTables& tables,
                             const TownSearch& search) {
    std::map<std::string, std::int64_t> tally;
    for (const CityCount& town : towns) {
        ParsedTown parsed = parse(town.city);
        if (parsed.state) {
            tally[*parsed.state] += town.people;
            continue;
        }
        std::set<std::string> states;
        for (const TownSearch::Place& place : search.townsNamed(parsed.name)) states.insert(place.state);
        for (const std::string& state : tables.knownStates(MemberTag::key(parsed.name))) states.insert(state);
        // A name known in two states, or in none, adds nothing: guessing here could tip the home
        // state, which then steers how the other untyped towns are resolved.
        if (states.size() == 1) tally[*states.begin()] += town.people;
    }
    OptionalState best;
    std::int64_t bestPeople = 0;
    // The map walks codes in ascending order, so a tie keeps the code that sorts first.
    for (const auto& [state, people] : tally) {
        // Testing best first lets a state win with a tally of zero; an empty tally gives no home
        // state.
        if (!best || people > bestPeople) {
            best = state;
            bestPeople = people;
        }
    }
    return best;
}

std::string townAreaStateName(const std::string& code) {
    return USStates::name(code).value_or(code);
}

Town makeGroupedTown(const PlacedTown& placed,
                     const std::map<std::string, std::set<std::string>>& statesPerName) {
    Town town;
    town.name = placed.name;
    // A record without a state counts as an empty state in statesPerName. A name held once under
    // IL and once with no state therefore has two entries: the first gets ", IL" and the second
    // stays bare. at() needs the key of every pooled town to be in the map already.
    if (placed.state && statesPerName.at(placed.key).size() >= 2) town.name += ", " + *placed.state;
    std::vector<std::pair<std::string, std::int64_t>> ids = placed.ids;
    // Town::id() is the first id, so this sort makes the text with the most people the town's
    // identity. With "Springfield" at 3 and "Springfield, IL" at 5, the id is "Springfield, IL"
    // and the town has 8 people. Ties keep input order.
    std::stable_sort(ids.begin(), ids.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [id, people] : ids) {
        town.ids.push_back(id);
        town.people += people;
    }
    town.state = placed.state;
    return town;
}

}  // namespace

// Works in three stages: settle the user's own town and home state, merge the typed towns into one
// pool, then let each group claim records from that pool. A claimed record is marked as taken, so
// the order in which groups are formed decides where a town lands: own area, rest of state,
// metros, and last everything left.
std::vector<Group> groups(const std::vector<CityCount>& towns, const std::optional<std::string>& myCity,
                          const AreaCodeIndex& index, const AreaCodeTowns& codeTowns,
                          const TownSearch& search) {
    TownTables tables(index, codeTowns);

    // The user's own town, and the home state.
    OptionalState ownName;
    OptionalState ownState;
    OptionalState ownMetro;
    OptionalState homeState;
    if (myCity) {
        ParsedTown parsed = parse(*myCity);
        if (!parsed.name.empty()) {
            ownName = parsed.name;
            // No preferred state is passed, because the home state is itself derived from this
            // answer.
            ownState = resolveTownState(parsed.name, parsed.state, std::nullopt, tables, search);
        }
    }
    if (ownState) {
        homeState = ownState;
        ownMetro = tables.metroOf(*ownState, MemberTag::key(*ownName));
    } else {
        // Without a resolved own state, the home state comes from the user's towns. It only helps
        // to place untyped names below; ownState stays empty.
        homeState = homeStateGuess(towns, tables, search);
    }

    // One record per state and town key, in the order of first appearance.
    std::vector<PlacedTown> pool;
    std::unordered_map<std::string, std::size_t> byMergeKey;
    for (const CityCount& count : towns) {
        ParsedTown parsed = parse(count.city);
        if (parsed.name.empty()) continue;
        // The home state is the preference here, so an untyped name leans towards the user's own
        // state.
        OptionalState state = resolveTownState(parsed.name, parsed.state, homeState, tables, search);
        std::string key = MemberTag::key(parsed.name);
        // pool.size() is the index the new record will get, and it is stored only if the merge key
        // is new. "Springfield IL" and an untyped "Springfield" resolved to IL share one key, so
        // the second adds its count to the first's record.
        auto [it, isNew] = byMergeKey.try_emplace(state.value_or("") + "|" + key, pool.size());
        if (isNew) {
            OptionalState metro = state ? tables.metroOf(*state, key) : std::nullopt;
            pool.push_back(PlacedTown{parsed.name, key, state, metro, {}});
        }
        pool[it->second].ids.emplace_back(count.city, count.people);
    }

    std::map<std::string, std::set<std::string>> statesPerName;
    // This needs the finished pool: whether a name requires its state added depends on all the
    // towns, not just those of one group.
    for (const PlacedTown& placed : pool) statesPerName[placed.key].insert(placed.state.value_or(""));

    std::vector<bool> taken(pool.size(), false);
    // Returns the indexes of the untaken records that match and marks them as taken, so no later
    // group can show them again.
    auto takeWhere = [&](auto&& wanted) {
        std::vector<std::size_t> picked;
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (taken[i] || !wanted(pool[i])) continue;
            taken[i] = true;
            picked.push_back(i);
        }
        return picked;
    };
    auto groupOf = [&](std::string id, std::string name, Group::Kind kind,
                       const std::vector<std::size_t>& picked) {
        Group group{std::move(id), std::move(name), kind, {}};
        for (std::size_t i : picked) group.towns.push_back(makeGroupedTown(pool[i], statesPerName));
        std::stable_sort(group.towns.begin(), group.towns.end(), [](const Town& a, const Town& b) {
            // The larger town comes first; equal counts follow the user's locale, as these names
            // are shown together.
            if (a.people != b.people) return a.people > b.people;
            return placetext::localizedCaseInsensitiveBefore(a.name, b.name);
        });
        return group;
    };

    std::vector<Group> out;
    OptionalState restState;
    auto ownFromMetro = [&](const AreaCodeIndex::Metro& metro) {
        out.push_back(groupOf("own", areaName(metro), Group::Kind::own,
                              takeWhere([&](const PlacedTown& p) { return p.metro == metro.id; })));
    };
    if (ownName && ownMetro && tables.metro(*ownMetro)) {
        ownFromMetro(*tables.metro(*ownMetro));
        // The rest of the state follows the user's own state, which can differ from the metro's
        // state when the metro crosses a state line.
        restState = ownState;
    } else if (ownName) {
        std::string ownKey = MemberTag::key(*ownName);
        out.push_back(
            groupOf("own", *ownName + " area", Group::Kind::own, takeWhere([&](const PlacedTown& p) {
                        // Outside a known metro, the own area is just the user's town. A record of
                        // the same name without a state is accepted too, but one in another state
                        // is not.
                        return p.key == ownKey && (!p.state || p.state == ownState);
                    })));
        restState = ownState;
    } else {
        // With no own city, the area holding the most of the user's people stands in for it. A
        // town counts for its metro, else for its state if that has a statewide entry; other towns
        // do not compete.
        std::map<std::string, std::int64_t> tally;
        for (const PlacedTown& placed : pool) {
            if (placed.metro) {
                tally["metro:" + *placed.metro] += placed.people();
            } else if (placed.state) {
                bool statewide = std::any_of(
                    index.statewide().begin(), index.statewide().end(),
                    [&](const auto& entry) { return unicode::uppercased(entry.id) == *placed.state; });
                if (statewide) tally["state:" + *placed.state] += placed.people();
            }
        }
        std::optional<std::string> top;
        std::int64_t topPeople = 0;
        for (const auto& [area, people] : tally) {
            // Only a larger count replaces the top, so a tie keeps the key that sorts first:
            // "metro:" goes before "state:", and among metros the lower id wins.
            if (!top || people > topPeople) {
                top = area;
                topPeople = people;
            }
        }
        if (top && top->starts_with("metro:")) {
            if (const AreaCodeIndex::Metro* metro = tables.metro(top->substr(6))) {
                ownFromMetro(*metro);
                restState = metro->state;
            }
        } else if (top) {
            // Both prefixes, "metro:" and "state:", are six characters long, so the same cut
            // yields the id or the state code. restState stays empty, because this group already
            // takes every town of the state.
            std::string state = top->substr(6);
            out.push_back(groupOf("own", townAreaStateName(state), Group::Kind::own,
                                  takeWhere([&](const PlacedTown& p) { return p.state == state; })));
        }
    }

    // This runs before the metro groups, so a town in the home state lands here even if another
    // metro claims it.
    if (restState) {
        out.push_back(groupOf("state", "Rest of " + townAreaStateName(*restState), Group::Kind::restOfState,
                              takeWhere([&](const PlacedTown& p) { return p.state == restState; })));
    }

    // Metro groups: metros holding at least minMetroTowns of the towns left.
    std::vector<std::string> metroOrder;
    std::map<std::string, std::size_t> metroTowns;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        if (taken[i] || !pool[i].metro) continue;
        // Counts distinct towns, not people. The old value is zero only on first sight, which puts
        // each metro into metroOrder once.
        if (metroTowns[*pool[i].metro]++ == 0) metroOrder.push_back(*pool[i].metro);
    }
    std::vector<Group> metroGroups;
    for (const std::string& id : metroOrder) {
        const AreaCodeIndex::Metro* metro = tables.metro(id);
        // A metro with a single town left is passed over without taking it, so that town falls
        // through to "Elsewhere".
        if (metroTowns[id] < minMetroTowns || !metro) continue;
        metroGroups.push_back(groupOf("metro:" + id, areaName(*metro), Group::Kind::metro,
                                      takeWhere([&](const PlacedTown& p) { return p.metro == id; })));
    }
    std::stable_sort(metroGroups.begin(), metroGroups.end(), [](const Group& a, const Group& b) {
        if (a.people() != b.people()) return a.people() > b.people();
        // Equal counts fall back to the plain order, which does not depend on the locale.
        return placetext::plainBefore(a.name, b.name);
    });
    out.insert(out.end(), metroGroups.begin(), metroGroups.end());

    // Must be the last claim, since it accepts every record still untaken.
    out.push_back(groupOf("elsewhere", "Elsewhere", Group::Kind::elsewhere,
                          takeWhere([](const PlacedTown&) { return true; })));

    // Groups are pushed even when nothing matched, so the result need not begin with "own".
    std::erase_if(out, [](const Group& group) { return group.towns.empty(); });
    return out;
}

}  // namespace plimsy::TownAreas
