/*
 * Turns people who lack a city into rounds, each tied to an area and a short list of suggested
 * cities. The builders share one walk: placeablePhone gives a candidate's area, a candidate with a
 * city adds to the name counts, and one without may join the round's people. Counted names then
 * lead the suggestions, the area's own towns follow, and order sorts the people. skippedRound also
 * reads the round history, keyed by round id and then by person.
 */
#include "people/places/city_rounds.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "people/base/unicode.h"
#include "people/model/member_tag.h"
#include "people/places/city_pull.h"
#include "people/places/place_text.h"

namespace plimsy {

// The prefix gives a round for the user's own city an id apart from that of its area, so the two
// can have separate histories. Spellings with the same city key share the id.
std::string CityRound::id() const {
    if (ownCity) return "own:" + cityKey(*ownCity);
    return area.id();
}

std::optional<std::string> CityRound::rightCity() const {
    if (ownCity) return ownCity;
    // The metro's city has to come from the area, since the suggestions function leaves it out of
    // its list. An area without a metro falls back to the first suggestion, and with none there is
    // no answer.
    if (const AreaCodeIndex::Metro* metro = area.metro()) return metro->city;
    if (suggestions.empty()) return std::nullopt;
    return suggestions.front();
}

std::vector<std::string> CityRound::edgeCities() const {
    std::optional<std::string> right = rightCity();
    const std::optional<std::string> rightComposed =
        right ? std::optional(unicode::nfc(*right)) : std::nullopt;
    std::vector<std::string> out;
    // Comparing composed forms drops the right city even when one spelling uses a precomposed
    // letter and the other a combining mark. Without an own city or a metro, the first suggestion
    // is the right city, so A, B, C leaves B, C.
    for (const std::string& name : suggestions)
        if (!rightComposed || unicode::nfc(name) != *rightComposed) out.push_back(name);
    return out;
}

bool CityRound::isStatewide() const {
    return !ownCity && area.isStatewide();
}

std::string CityRound::placeName() const {
    if (ownCity) return *ownCity;
    if (const AreaCodeIndex::Metro* metro = area.metro()) return metro->city;
    // Relies on an area without a metro being statewide, as the result of statewide() is
    // dereferenced without a test.
    return area.statewide()->state;
}

namespace CityPull {

namespace {

CityRoundPerson cityRoundPersonOf(const CityCandidate& candidate, const PlaceablePhone& phone) {
    return CityRoundPerson{candidate.personID, candidate.displayName, phone.number,       phone.code,
                           candidate.placed,   candidate.lastInTouch, candidate.addresses};
}

// One more person with the city `name`: canonically equal spellings (a precomposed letter or the
// letter with a combining mark) count as one name, kept in its composed form.
void countCity(CityCounts& counts, const std::string& name) {
    ++counts[unicode::nfc(name)];
}

// Counted names, most people first, then name in plain order.
std::vector<std::string> countedNames(const CityCounts& counts) {
    std::vector<std::pair<std::string, std::int64_t>> sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return placetext::plainBefore(a.first, b.first);
    });
    std::vector<std::string> out;
    for (auto& [name, count] : sorted) out.push_back(std::move(name));
    return out;
}

// Areas in the order first met, each with what the walk gathered for it.
template <class Value>
class CityRoundAreasInOrder {
public:
    // Adds an empty entry when the area is new. The returned reference holds until the next new
    // area is added, since the vector may then move its items; the callers here use it within one
    // candidate's step. The map stores indices for the same reason.
    Value& at(const AreaCodeIndex::Area& area) {
        std::string id = area.id();
        auto [it, isNew] = positions_.try_emplace(id, entries_.size());
        if (isNew) entries_.push_back({std::move(id), &area, Value{}});
        return entries_[it->second].value;
    }
    const Value* find(const std::string& id) const {
        auto it = positions_.find(id);
        return it == positions_.end() ? nullptr : &entries_[it->second].value;
    }
    struct Item {
        std::string id;
        const AreaCodeIndex::Area* area;
        Value value;
    };
    std::vector<Item>& items() { return entries_; }

private:
    std::vector<Item> entries_;
    std::unordered_map<std::string, std::size_t> positions_;
};

}  // namespace

std::vector<CityRoundPerson> order(std::vector<CityRoundPerson> people) {
    std::stable_sort(people.begin(), people.end(), [](const CityRoundPerson& a, const CityRoundPerson& b) {
        if (a.placed != b.placed) return a.placed;
        if (a.lastInTouch.has_value() != b.lastInTouch.has_value()) return a.lastInTouch.has_value();
        // By now both have a date or both lack one, so testing a is enough before reading b. The
        // later contact goes first, and two people without a date compare equal and keep their
        // input order.
        return a.lastInTouch && *a.lastInTouch > *b.lastInTouch;
    });
    return people;
}

std::vector<std::string> suggestions(const AreaCodeIndex::Area& area, const CityCounts& counts) {
    std::vector<std::string> names = countedNames(counts);
    names.insert(names.end(), area.towns().begin(), area.towns().end());
    const AreaCodeIndex::Metro* metro = area.metro();
    const std::string metroCity = metro ? unicode::nfc(metro->city) : std::string();
    std::vector<std::string> out;
    std::unordered_set<std::string> taken;
    for (std::string& name : names) {
        // The limit counts kept names, so duplicates and the metro's city use up no place.
        if (out.size() >= suggestionCount) break;
        std::string composed = unicode::nfc(name);
        // The metro's city is left out because rightCity already supplies it. Without a metro the
        // string is empty, hence the test of the pointer first.
        if (metro && composed == metroCity) continue;
        if (!taken.insert(std::move(composed)).second) continue;
        out.push_back(std::move(name));
    }
    return out;
}

std::vector<CityRound> rounds(const std::vector<CityCandidate>& candidates, const AreaCodeIndex& index,
                              std::int64_t threshold, std::int64_t maxRounds) {
    struct Group {
        CityCounts counts;
        std::vector<CityRoundPerson> people;
    };
    CityRoundAreasInOrder<Group> areas;
    for (const CityCandidate& candidate : candidates) {
        std::optional<PlaceablePhone> phone = placeablePhone(candidate.phones, candidate.preferred, index);
        if (!phone) continue;
        Group& group = areas.at(*phone->area);
        if (candidate.city) {
            countCity(group.counts, candidate.city->city);
        } else {
            group.people.push_back(cityRoundPersonOf(candidate, *phone));
        }
    }
    std::vector<typename CityRoundAreasInOrder<Group>::Item*> kept;
    // The emptiness test matters when the threshold is 0 or less: an area met only through people
    // who already have a city would otherwise get a round with nobody in it.
    for (auto& item : areas.items())
        if (!item.value.people.empty() && static_cast<std::int64_t>(item.value.people.size()) >= threshold)
            kept.push_back(&item);
    std::stable_sort(kept.begin(), kept.end(), [](const auto* a, const auto* b) {
        if (a->value.people.size() != b->value.people.size())
            return a->value.people.size() > b->value.people.size();
        return placetext::plainBefore(a->id, b->id);
    });
    if (kept.size() > static_cast<std::size_t>(std::max<std::int64_t>(maxRounds, 0)))
        kept.resize(static_cast<std::size_t>(std::max<std::int64_t>(maxRounds, 0)));
    std::vector<CityRound> out;
    for (auto* item : kept) {
        out.push_back(CityRound{*item->area, order(std::move(item->value.people)),
                                suggestions(*item->area, item->value.counts), std::nullopt});
    }
    return out;
}

// Takes in areas with at least one placeable person lacking a city, in candidate order and with no
// threshold, unlike rounds. The own round goes first, and its area's id may still follow, since
// the two ids differ.
std::vector<std::string> roundIDs(const std::vector<CityCandidate>& candidates, const CityRound* ownRound,
                                  const AreaCodeIndex& index) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    if (ownRound) {
        out.push_back(ownRound->id());
        seen.insert(out.back());
    }
    for (const CityCandidate& candidate : candidates) {
        if (candidate.city) continue;
        std::optional<PlaceablePhone> phone = placeablePhone(candidate.phones, candidate.preferred, index);
        if (!phone) continue;
        std::string id = phone->area->id();
        if (seen.insert(id).second) out.push_back(std::move(id));
    }
    return out;
}

std::optional<CityRound> ownCityRound(std::string_view myCity, const std::vector<CityCandidate>& candidates,
                                      const std::vector<LabeledPhone>& ownPhones,
                                      const AreaCodeIndex& index) {
    std::optional<std::string> cleaned = MemberTag::clean(myCity);
    if (!cleaned) return std::nullopt;
    const AreaCodeIndex::Area* area = index.areaForCity(*cleaned);
    // The city decides the area when the index knows it; otherwise the user's own phone does. With
    // neither there is no round.
    if (!area) {
        std::optional<PlaceablePhone> own = placeablePhone(ownPhones, std::nullopt, index);
        if (!own) return std::nullopt;
        area = own->area;
    }
    std::string areaID = area->id();
    CityCounts counts;
    std::vector<CityRoundPerson> people;
    for (const CityCandidate& candidate : candidates) {
        std::optional<PlaceablePhone> phone = placeablePhone(candidate.phones, candidate.preferred, index);
        if (!phone || phone->area->id() != areaID) continue;
        if (candidate.city) {
            countCity(counts, candidate.city->city);
        } else {
            people.push_back(cityRoundPersonOf(candidate, *phone));
        }
    }
    if (people.empty()) return std::nullopt;

    std::vector<std::string> names = countedNames(counts);
    // Unlike the suggestions function, this offers the metro's city, because the right city here
    // is the user's own and the metro may be another place. When they are the same, the key test
    // below drops it.
    if (const AreaCodeIndex::Metro* metro = area->metro()) names.push_back(metro->city);
    names.insert(names.end(), area->towns().begin(), area->towns().end());
    std::string ownKey = cityKey(*cleaned);
    std::vector<std::string> offered;
    std::unordered_set<std::string> taken;
    for (std::string& name : names) {
        if (offered.size() >= suggestionCount) break;
        if (cityKey(name) == ownKey || !taken.insert(unicode::nfc(name)).second) continue;
        offered.push_back(std::move(name));
    }
    return CityRound{*area, order(std::move(people)), std::move(offered), std::move(cleaned)};
}

std::optional<CityRound> skippedRound(const std::vector<CityCandidate>& candidates,
                                      const RoundHistory& history, const CityRound* ownRound,
                                      const AreaCodeIndex& index) {
    struct Tally {
        CityCounts counts;
        std::int64_t bucket = 0;
    };
    // A round without history and a person without entries in it both give null, so the skip rule
    // sees the two cases alike.
    auto entriesOf = [&history](const std::string& roundID,
                                const std::string& personID) -> const std::vector<RoundEntry>* {
        auto round = history.find(roundID);
        if (round == history.end()) return nullptr;
        auto person = round->second.find(personID);
        return person == round->second.end() ? nullptr : &person->second;
    };

    CityRoundAreasInOrder<Tally> areas;
    std::vector<CityRoundPerson> bucketPeople;
    std::optional<std::string> ownAreaID =
        ownRound ? std::optional<std::string>(ownRound->area.id()) : std::nullopt;
    for (const CityCandidate& candidate : candidates) {
        std::optional<PlaceablePhone> phone = placeablePhone(candidate.phones, candidate.preferred, index);
        if (!phone) continue;
        if (candidate.city) {
            countCity(areas.at(*phone->area).counts, candidate.city->city);
            continue;
        }
        std::vector<std::string> roundIDs{phone->area->id()};
        // Someone in the own round's area may have been skipped under either id, so both histories
        // are looked at.
        if (ownRound && *ownAreaID == roundIDs.front()) roundIDs.push_back(ownRound->id());
        RoundNews news = candidate.news();
        for (const std::string& roundID : roundIDs) {
            if (RoundSkipRule::state(entriesOf(roundID, candidate.personID), news) != RoundSkip::bucket)
                continue;
            bucketPeople.push_back(cityRoundPersonOf(candidate, *phone));
            ++areas.at(*phone->area).bucket;
            // One matching history is enough; without the break, a person skipped under both ids
            // would be listed and counted twice.
            break;
        }
    }
    // Past this point some area has a bucket above 0, so the loop below is sure to set top before
    // it is dereferenced.
    if (bucketPeople.empty()) return std::nullopt;

    typename CityRoundAreasInOrder<Tally>::Item* top = nullptr;
    for (auto& item : areas.items()) {
        if (item.value.bucket == 0) continue;
        // With buckets of 4, 4 and 2, the first two tie and the id that sorts first wins. That
        // area supplies the suggestions, though the people may come from other areas as well.
        if (!top || item.value.bucket > top->value.bucket ||
            (item.value.bucket == top->value.bucket && placetext::plainBefore(item.id, top->id)))
            top = &item;
    }

    std::vector<CityRoundPerson> ordered = order(std::move(bucketPeople));
    std::vector<CityRoundPerson> people;
    std::vector<CityRoundPerson> skippedAgain;
    const std::string skippedID(skippedRoundID);
    for (CityRoundPerson& person : ordered) {
        RoundSkip there = RoundSkipRule::state(entriesOf(skippedID, person.personID), person.news());
        // The round of skipped people has a history of its own. Those who are fresh or answered in
        // it go first and the rest follow; both parts keep the sequence that order gave them.
        bool first = there == RoundSkip::fresh || there == RoundSkip::answered;
        (first ? people : skippedAgain).push_back(std::move(person));
    }
    people.insert(people.end(), std::make_move_iterator(skippedAgain.begin()),
                  std::make_move_iterator(skippedAgain.end()));
    return CityRound{*top->area, std::move(people), suggestions(*top->area, top->value.counts), std::nullopt};
}

std::optional<CityRound> round(const std::vector<std::string>& chosen,
                               const std::vector<CityCandidate>& candidates, const AreaCodeIndex& index) {
    struct Group {
        CityCounts counts;
        std::int64_t chosen = 0;
    };
    std::unordered_set<std::string> wanted(chosen.begin(), chosen.end());
    CityRoundAreasInOrder<Group> areas;
    std::vector<CityRoundPerson> people;
    for (const CityCandidate& candidate : candidates) {
        std::optional<PlaceablePhone> phone = placeablePhone(candidate.phones, candidate.preferred, index);
        if (!phone) continue;
        // A chosen person who already has a city adds to the counts but doesn't join the round.
        // Chosen ids without a placeable phone drop out above.
        if (candidate.city) {
            countCity(areas.at(*phone->area).counts, candidate.city->city);
        } else if (wanted.contains(candidate.personID)) {
            people.push_back(cityRoundPersonOf(candidate, *phone));
            ++areas.at(*phone->area).chosen;
        }
    }
    typename CityRoundAreasInOrder<Group>::Item* top = nullptr;
    for (auto& item : areas.items()) {
        if (item.value.chosen == 0) continue;
        // With 3 chosen people in one area and 2 in another, the first area wins and gives the
        // suggestions, yet all 5 people are in the round.
        if (!top || item.value.chosen > top->value.chosen ||
            (item.value.chosen == top->value.chosen && placetext::plainBefore(item.id, top->id)))
            top = &item;
    }
    // No area is set when none of the chosen people both lacks a city and has a placeable phone.
    if (!top) return std::nullopt;
    return CityRound{*top->area, order(std::move(people)), suggestions(*top->area, top->value.counts),
                     std::nullopt};
}

}  // namespace CityPull

}  // namespace plimsy
