/*
 * Builds an index of people by town and by area code, and answers which of them belong to a trip
 * place. The TripBook constructor files each person under a town or, failing that, under a code,
 * never both; pool() and count() depend on this to add the two groups without meeting anyone
 * twice. The maps hold positions in people_, so that vector must keep its order and length once
 * they are filled. TripFilter then works on the finished pool and does not touch the book.
 */
#include "people/plans/trip_book.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "people/base/unicode.h"
#include "people/labels/person_city.h"
#include "people/places/area_code_index.h"
#include "people/places/city_pull.h"
#include "people/places/town_areas.h"
#include "people/repository/picker.h"

namespace plimsy {

TripPerson TripPerson::fromRow(const PickerRow& row, const std::optional<CityCandidate>& candidate,
                               std::vector<std::string> tags, const AreaCodeIndex& index) {
    TripPerson person{row.id,         row.displayName, row.givenName, row.hasPhoto,
                      row.placements, std::nullopt,    std::nullopt,  std::move(tags)};
    // Without a candidate both town and code stay empty, so the book files the person in neither
    // index and no pool contains them.
    if (candidate) {
        if (candidate->city) person.town = candidate->city->city;
        if (auto mobile = CityPull::theMobile(candidate->phones, candidate->preferred, index))
            person.code = mobile->code;
    }
    return person;
}

CrewMember TripPerson::member() const {
    std::string given = givenName;
    if (given.empty()) {
        std::size_t start = displayName.find_first_not_of(' ');
        // For "  Ann Lee" the word starts at 2 and the next space is at 5, so 3 characters are
        // taken. With no later space the length is huge and substr stops at the end of the text; a
        // name of spaces only leaves the given name empty.
        if (start != std::string::npos)
            given = displayName.substr(start, displayName.find(' ', start) - start);
    }
    return {personID, std::nullopt, displayName, given, hasPhoto};
}

const TripPool& TripPool::empty() {
    static const TripPool pool;
    return pool;
}

const TripFilter& TripFilter::standard() {
    static const TripFilter filter{
        std::set<Layer>(allLayers.begin(), allLayers.end()), {Ring::inner, Ring::second}, {}, false};
    return filter;
}

bool TripFilter::admits(const TripPerson& person) const {
    if (!tags.empty()) {
        std::unordered_set<std::string> wanted;
        // Filter tags are turned into keys once, so each tag of the person costs one lookup.
        for (const std::string& tag : tags) wanted.insert(cityKey(tag));
        bool carries = std::any_of(person.tags.begin(), person.tags.end(), [&wanted](const std::string& tag) {
            return wanted.count(cityKey(tag)) > 0;
        });
        if (!carries) return false;
    }
    if (person.placements.empty()) return notPlaced;
    return std::any_of(person.placements.begin(), person.placements.end(),
                       [this](const Placement& placement) {
                           // Type and Ring must match in the same placement: a person with one
                           // placement of a wanted Type in an unwanted Ring, and another the other
                           // way round, does not pass.
                           return layers.count(placement.layer()) && rings.count(placement.ring());
                       });
}

std::vector<TripPoolPerson> TripFilter::apply(const std::vector<TripPoolPerson>& people) const {
    std::vector<TripPoolPerson> out;
    for (const TripPoolPerson& person : people)
        if (admits(person.person)) out.push_back(person);
    return out;
}

TripBook::TripBook(std::vector<TripPerson> people) : people_(std::move(people)) {
    std::map<std::string, OwnTown> towns;
    for (std::size_t i = 0; i < people_.size(); ++i) {
        const TripPerson& person = people_[i];
        // Positions rather than pointers are stored, so a copied book still refers to its own
        // people_.
        byID_[person.personID] = i;
        std::optional<TownAreas::ParsedTown> town;
        if (person.town) {
            town = TownAreas::parse(*person.town);
            // A town text that yields no name counts as no town, which lets the person be filed by
            // area code below.
            if (town->name.empty()) town.reset();
        }
        if (!town) {
            if (person.code) byCode_[*person.code].push_back(i);
            continue;
        }
        std::string key = cityKey(town->name);
        byTown_[key].push_back(i);
        std::string state = town->state ? unicode::uppercased(*town->state) : std::string();
        // Recorded only for a town that names a state; residents() reads a missing entry as "state
        // unknown" and lets the person through.
        if (town->state) townState_[i] = state;
        // The first person under a key and state gives the town's name, and the count starts at 0
        // because the line that adds 1 runs for the first person too.
        auto [entry, isNew] = towns.try_emplace(key + "|" + state, OwnTown{town->name, town->state, 0});
        entry->second.state = town->state;
        entry->second.people += 1;
    }
    for (auto& [key, town] : towns) ownTowns_.push_back(std::move(town));
    // The towns arrive in key order and the stable sort keeps it for equal counts and names, so
    // the list comes out the same each time.
    std::stable_sort(ownTowns_.begin(), ownTowns_.end(), [](const OwnTown& a, const OwnTown& b) {
        if (a.people != b.people) return a.people > b.people;
        return unicode::compareNfc(a.name, b.name) < 0;
    });
}

const TripPerson* TripBook::person(const std::string& personID) const {
    auto found = byID_.find(personID);
    return found == byID_.end() ? nullptr : &people_[found->second];
}

std::vector<std::size_t> TripBook::residents(const TripPlace& place) const {
    std::optional<std::string> wanted = place.state();
    if (wanted) *wanted = unicode::uppercased(*wanted);
    // A set, so that two cities of the place sharing a key do not list their residents twice. Its
    // order is arbitrary, which is why pool() sorts afterwards.
    std::unordered_set<std::string> keys;
    for (const std::string& city : place.cities()) keys.insert(cityKey(city));
    std::vector<std::size_t> out;
    for (const std::string& key : keys) {
        auto found = byTown_.find(key);
        if (found == byTown_.end()) continue;
        for (std::size_t i : found->second) {
            if (wanted) {
                auto state = townState_.find(i);
                // For a place in IL, a resident whose town says MO is dropped, while one whose
                // town has no state stays.
                if (state != townState_.end() && state->second != *wanted) continue;
            }
            out.push_back(i);
        }
    }
    return out;
}

TripPool TripBook::pool(const TripPlace& place) const {
    std::vector<std::pair<std::size_t, std::optional<std::string>>> rows;
    for (std::size_t i : residents(place)) rows.emplace_back(i, std::nullopt);
    TripPool out;
    // Must be taken before the code matches are appended: with 3 residents and 2 people by code,
    // rows grows to 5, live is 3 and byNumber is 5 - 3 = 2.
    out.live = static_cast<std::int64_t>(rows.size());
    std::set<std::string> codes(place.codes().begin(), place.codes().end());
    for (const std::string& code : codes) {
        auto found = byCode_.find(code);
        if (found == byCode_.end() || found->second.empty()) continue;
        for (std::size_t i : found->second) rows.emplace_back(i, code);
        out.codes.push_back(code);
    }
    out.byNumber = static_cast<std::int64_t>(rows.size()) - out.live;
    // Positions are unique here, so sorting by position alone restores book order with no ties.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [i, code] : rows) out.people.push_back({people_[i], std::move(code)});
    std::sort(out.codes.begin(), out.codes.end(),
              [](const std::string& a, const std::string& b) { return unicode::compareNfc(a, b) < 0; });
    return out;
}

std::int64_t TripBook::count(const TripPlace& place) const {
    auto total = static_cast<std::int64_t>(residents(place).size());
    // The set counts a code listed twice only once, as pool() does; the two methods must apply the
    // same rules to agree.
    std::set<std::string> codes(place.codes().begin(), place.codes().end());
    for (const std::string& code : codes) {
        auto found = byCode_.find(code);
        if (found != byCode_.end()) total += static_cast<std::int64_t>(found->second.size());
    }
    return total;
}

}  // namespace plimsy
