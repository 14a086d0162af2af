/*
 * Builds the catalogue of states, metros and cities, each with the area codes it stands for, from
 * the area-code index and the towns table. The constructor does the work: it groups codes by
 * place, drops non-geographic codes and any place left without a code, sorts each list, and last
 * records where each id stands. The lookups afterwards go from an id through that record to an
 * entry, so the lists must not be reordered once it is made.
 */
#include "people/places/area_places.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>

#include "people/base/json_coding.h"
#include "people/base/unicode.h"
#include "people/places/area_code_index.h"
#include "people/places/area_code_towns.h"
#include "people/places/town_areas.h"
#include "people/places/us_states.h"
#include "people/sync/record_form.h"

namespace plimsy {

std::string AreaPlace::title() const {
    // A metro carries a state as well, but its title is the name alone.
    if (kind == Kind::city && state) return name + ", " + *state;
    return name;
}

std::string_view rawValue(AreaPlace::Kind kind) {
    switch (kind) {
        case AreaPlace::Kind::state:
            return "state";
        case AreaPlace::Kind::metro:
            return "metro";
        case AreaPlace::Kind::city:
            return "city";
    }
    // Reached just by a value outside the enumeration.
    return "state";
}

namespace {

using namespace recordform;

const Form<AreaPlace> areaPlaceForm{
    {"kind", &AreaPlace::kind, enumeration<allAreaPlaceKinds>},
    {"id", &AreaPlace::id, text},
    {"name", &AreaPlace::name, text},
    {"state", &AreaPlace::state, text},
};

// Plain text order: by the scalars of the canonically composed texts.
bool placeTextBefore(const std::string& a, const std::string& b) {
    return unicode::compareNfc(a, b) < 0;
}

// The set has already removed repeats. Its byte order can differ from the order of composed texts,
// hence the sort.
std::vector<std::string> geographicSorted(const std::set<std::string>& codes,
                                          const std::unordered_set<std::string>& nonGeographic) {
    std::vector<std::string> out;
    for (const std::string& code : codes)
        if (!nonGeographic.contains(code)) out.push_back(code);
    std::sort(out.begin(), out.end(), placeTextBefore);
    return out;
}

}  // namespace

void to_json(nlohmann::json& json, AreaPlace::Kind value) {
    json = std::string(rawValue(value));
}
void from_json(const nlohmann::json& json, AreaPlace::Kind& value) {
    value = enumeration<allAreaPlaceKinds>.read(json);
}
PLIMSY_RECORD_JSON(AreaPlace, areaPlaceForm)

AreaCodePlaces::AreaCodePlaces(const AreaCodeIndex& index, const AreaCodeTowns& towns) {
    std::unordered_set<std::string> nonGeographic(index.nonGeographic().begin(), index.nonGeographic().end());

    // Codes per state key: the towns table's codes, the metros' and the statewide entries'.
    std::map<std::string, std::set<std::string>> codesByState;
    // Upper-casing makes "or" and "OR" one state.
    for (const auto& [code, entry] : towns.codes) codesByState[unicode::uppercased(entry.state)].insert(code);
    for (const AreaCodeIndex::Metro& metro : index.metros())
        codesByState[unicode::uppercased(metro.state)].insert(metro.codes.begin(), metro.codes.end());
    // Keyed by id, because a statewide entry's id is the state's code while its `state` is the
    // state's name.
    for (const AreaCodeIndex::Statewide& entry : index.statewide())
        codesByState[unicode::uppercased(entry.id)].insert(entry.codes.begin(), entry.codes.end());

    for (const auto& [state, codes] : codesByState) {
        std::vector<std::string> kept = geographicSorted(codes, nonGeographic);
        if (kept.empty()) continue;
        // A key that USStates does not know serves as its own name.
        AreaPlace place{AreaPlace::Kind::state, "state:" + state, USStates::name(state).value_or(state),
                        state};
        states_.push_back(Entry{std::move(place), std::move(kept), std::nullopt});
    }
    // States of equal name stay in key order, the order in which the map was walked.
    std::stable_sort(states_.begin(), states_.end(), [](const Entry& a, const Entry& b) {
        return placeTextBefore(a.place.name, b.place.name);
    });

    for (const AreaCodeIndex::Metro& metro : index.metros()) {
        std::vector<std::string> kept =
            geographicSorted(std::set<std::string>(metro.codes.begin(), metro.codes.end()), nonGeographic);
        if (kept.empty()) continue;
        // The prefix here is "metro:", where AreaCodeIndex::Area::id() writes "city:" for the same
        // metro. In this catalogue "city:" marks a single city, so ids of the two classes are not
        // interchangeable.
        AreaPlace place{AreaPlace::Kind::metro, "metro:" + metro.id, TownAreas::areaName(metro),
                        unicode::uppercased(metro.state)};
        metros_.push_back(Entry{std::move(place), std::move(kept), std::nullopt});
    }
    std::stable_sort(metros_.begin(), metros_.end(), [](const Entry& a, const Entry& b) {
        return placeTextBefore(a.place.name, b.place.name);
    });

    // Cities: one per state key and city key, over the towns table in code order.
    struct CityParts {
        std::set<std::string> codes;
        std::string name;
        std::string state;
        std::optional<std::int64_t> population;
    };
    // Keyed like "OR|portland". A town listed under several codes gathers them all in one entry,
    // and the ordered keys make the later sort's ties repeatable.
    std::map<std::string, CityParts> cityParts;
    for (const auto& [code, entry] : towns.codes) {
        std::string state = unicode::uppercased(entry.state);
        for (const AreaCodeTowns::Town& town : entry.towns) {
            std::string key = cityKey(town.name);
            // Otherwise the blank names of a state would merge into one city.
            if (key.empty()) continue;
            auto [it, isNew] = cityParts.try_emplace(state + "|" + key);
            CityParts& parts = it->second;
            parts.codes.insert(code);
            // The spelling comes from the first code, in map order, that lists the town.
            if (isNew) parts.name = town.name;
            parts.state = state;
            // Keeps the largest figure: 150 under one code and none under another gives 150.
            // Against -1, even a population of 0 replaces a missing one.
            if (town.population && *town.population > parts.population.value_or(-1))
                parts.population = town.population;
        }
    }
    for (auto& [id, parts] : cityParts) {
        std::vector<std::string> kept = geographicSorted(parts.codes, nonGeographic);
        if (kept.empty()) continue;
        AreaPlace place{AreaPlace::Kind::city, "city:" + id, parts.name, parts.state};
        cities_.push_back(Entry{std::move(place), std::move(kept), parts.population});
    }
    // A missing population counts as -1 and so sorts after 0. Equal populations compare by title,
    // which puts "Portland, ME" before "Portland, OR".
    std::stable_sort(cities_.begin(), cities_.end(), [](const Entry& a, const Entry& b) {
        std::int64_t pa = a.population.value_or(-1);
        std::int64_t pb = b.population.value_or(-1);
        if (pa != pb) return pa > pb;
        return placeTextBefore(a.place.title(), b.place.title());
    });

    // Later lists replace earlier entries of the same id.
    for (AreaPlace::Kind kind : allAreaPlaceKinds) {
        // Positions are valid because the sorts are done. The three id prefixes differ, so the
        // repeat that can occur is a metro id used twice in the index; the later one in name order
        // then wins.
        const std::vector<Entry>& list = entries(kind);
        for (std::size_t i = 0; i < list.size(); ++i) byID_[list[i].place.id] = {kind, i};
    }
}

const AreaCodePlaces& AreaCodePlaces::bundled() {
    // The catalogue copies the texts it needs and keeps no reference to either source. If one
    // source failed to load and is empty, the places from the other still appear.
    static const AreaCodePlaces places(AreaCodeIndex::bundled(), AreaCodeTowns::bundled());
    return places;
}

const std::vector<AreaCodePlaces::Entry>& AreaCodePlaces::entries(AreaPlace::Kind kind) const {
    switch (kind) {
        case AreaPlace::Kind::state:
            return states_;
        case AreaPlace::Kind::metro:
            return metros_;
        case AreaPlace::Kind::city:
            return cities_;
    }
    return states_;
}

const AreaCodePlaces::Entry* AreaCodePlaces::entry(std::string_view id) const {
    // The id must match exactly, including the upper-cased state and folded city name in a city's
    // id.
    auto it = byID_.find(std::string(id));
    if (it == byID_.end()) return nullptr;
    return &entries(it->second.first)[it->second.second];
}

// Looks at each place's id and ignores its other fields; an id not in the catalogue adds nothing.
// Picking a state and a city within it gives the shared codes once.
std::vector<std::string> AreaCodePlaces::codes(const std::vector<AreaPlace>& places) const {
    std::set<std::string> gathered;
    for (const AreaPlace& place : places)
        if (const Entry* found = entry(place.id)) gathered.insert(found->codes.begin(), found->codes.end());
    std::vector<std::string> out(gathered.begin(), gathered.end());
    std::sort(out.begin(), out.end(), placeTextBefore);
    return out;
}

}  // namespace plimsy
