/*
 * Holds a directory of towns and finds them by the start of their name or by exact name. The
 * constructor sorts the places by population and then files their positions into buckets by the
 * first character of the key. Lookups scan a single bucket, so their matches come out largest
 * first without another sort. The directory is decoded from JSON, and the bundled one is loaded
 * once and shared.
 */
#include "people/places/town_search.h"

#include <algorithm>
#include <unordered_map>

#include "people/base/json_coding.h"
#include "people/base/unicode.h"
#include "people/model/member_tag.h"
#include "people/places/area_code_index.h"

namespace plimsy {

namespace {

// The first user-perceived character of a non-empty key.
std::string firstKeyCharacter(const std::string& key) {
    // An ASCII character not followed by a combining mark (keys hold no line breaks).
    if (static_cast<unsigned char>(key[0]) < 0x80 &&
        (key.size() == 1 || static_cast<unsigned char>(key[1]) < 0x80))
        return key.substr(0, 1);
    // Here the first character may span several bytes or carry combining marks; it is kept whole,
    // so a letter with a mark gets a different bucket from the bare letter.
    std::vector<std::size_t> bounds = unicode::graphemeBoundaries(key);
    return key.substr(0, bounds.size() > 1 ? bounds[1] : key.size());
}

}  // namespace

// The key is made from the member, as name_ has already been moved from; this needs name to be
// declared before key.
TownSearch::Place::Place(std::string name_, std::string state_, std::int64_t population_)
    : name(std::move(name_)), state(std::move(state_)), population(population_), key(MemberTag::key(name)) {}

std::vector<TownSearch::Match> TownSearch::Result::all() const {
    std::vector<Match> out = top;
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

TownSearch::TownSearch(std::vector<Place> places) : places_(std::move(places)) {
    // Sorting must come before the loop below, because the buckets store positions in this order.
    std::stable_sort(places_.begin(), places_.end(),
                     [](const Place& a, const Place& b) { return a.population > b.population; });
    std::unordered_map<std::string, std::unordered_set<std::string>> statesByKey;
    for (std::uint32_t i = 0; i < places_.size(); ++i) {
        const Place& place = places_[i];
        statesByKey[place.key].insert(place.state);
        if (!place.key.empty()) buckets_[firstKeyCharacter(place.key)].push_back(i);
    }
    // A name found in two or more states is marked as shared, which makes label() add the state.
    for (const auto& [key, states] : statesByKey)
        if (states.size() >= 2) shared_.insert(key);
}

// Throws TownListError if the schema text or the rows are missing, if any row is not an array, or
// if the schema differs. A row that is an array but has too few or mistyped fields is only
// skipped.
TownSearch TownSearch::decode(std::string_view bytes) {
    json::Json file = json::decode(bytes);
    const json::Json* rows = nullptr;
    const json::Json* schemaText = nullptr;
    if (file.is_object()) {
        auto schemaIt = file.find("schema");
        auto placesIt = file.find("places");
        if (schemaIt != file.end() && schemaIt->is_string()) schemaText = &*schemaIt;
        if (placesIt != file.end() && placesIt->is_array()) rows = &*placesIt;
    }
    if (!schemaText || !rows ||
        !std::all_of(rows->begin(), rows->end(), [](const json::Json& row) { return row.is_array(); }))
        throw TownListError("not a town list");
    if (schemaText->get<std::string>() != schema)
        throw TownListError("schema " + schemaText->get<std::string>());
    std::vector<Place> places;
    places.reserve(rows->size());
    for (const json::Json& row : *rows) {
        if (row.size() < 3 || !row[0].is_string() || !row[1].is_string() || !row[2].is_number_integer())
            continue;
        // An unsigned number above INT64_MAX would not fit the signed population, so its row is
        // skipped.
        if (row[2].is_number_unsigned() &&
            row[2].get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            continue;
        places.emplace_back(row[0].get<std::string>(), row[1].get<std::string>(), row[2].get<std::int64_t>());
    }
    return TownSearch(std::move(places));
}

const TownSearch& TownSearch::empty() {
    static const TownSearch search;
    return search;
}

// The list is read on the first call. A missing or undecodable resource gives an empty directory,
// which then stays for the life of the process.
const TownSearch& TownSearch::bundled() {
    static const TownSearch search = [] {
        std::optional<std::string> bytes = places_detail::readResource("us_towns.json");
        if (!bytes) return TownSearch();
        try {
            return decode(*bytes);
        } catch (const std::exception&) {
            return TownSearch();
        }
    }();
    return search;
}

const std::vector<std::uint32_t>* TownSearch::bucketOf(const std::string& key) const {
    if (key.empty()) return nullptr;
    auto it = buckets_.find(firstKeyCharacter(key));
    return it == buckets_.end() ? nullptr : &it->second;
}

// Matches are ranked as preferred towns, then exact names, then longer names; within each rank the
// larger town leads. Text that cleans to nothing gives an empty result.
TownSearch::Result TownSearch::search(std::string_view text, const std::vector<std::string>& preferred,
                                      const std::optional<std::string>& preferredState, int limit) const {
    std::optional<std::string> cleaned = MemberTag::clean(text);
    if (!cleaned) return {};
    std::string query = MemberTag::key(*cleaned);
    const std::vector<std::uint32_t>* bucket = bucketOf(query);
    if (!bucket) return {};
    std::unordered_set<std::string> preferredKeys;
    for (const std::string& name : preferred)
        if (std::optional<std::string> clean = MemberTag::clean(name))
            preferredKeys.insert(MemberTag::key(*clean));

    std::vector<Match> first;
    std::vector<Match> exact;
    std::vector<Match> prefix;
    for (std::uint32_t position : *bucket) {
        const Place& place = places_[position];
        if (!place.key.starts_with(query)) continue;
        // With a preferred state given, a preferred name in another state is ranked like any other
        // match.
        bool isPreferred =
            preferredKeys.contains(place.key) && (!preferredState || place.state == *preferredState);
        Match match{place, label(place), isPreferred};
        if (isPreferred) {
            first.push_back(std::move(match));
        } else if (place.key == query) {
            exact.push_back(std::move(match));
        } else {
            prefix.push_back(std::move(match));
        }
    }
    first.insert(first.end(), std::make_move_iterator(exact.begin()), std::make_move_iterator(exact.end()));
    first.insert(first.end(), std::make_move_iterator(prefix.begin()), std::make_move_iterator(prefix.end()));
    // The limit only splits the matches: 12 matches with a limit of 5 give 5 in top and 7 in more.
    // A limit below 1 puts them all in more.
    std::size_t n = limit < 1 ? 0 : std::min(first.size(), static_cast<std::size_t>(limit));
    Result result;
    result.top.assign(std::make_move_iterator(first.begin()),
                      std::make_move_iterator(first.begin() + static_cast<long>(n)));
    result.more.assign(std::make_move_iterator(first.begin() + static_cast<long>(n)),
                       std::make_move_iterator(first.end()));
    return result;
}

std::string TownSearch::label(const Place& place) const {
    if (shared_.contains(place.key)) return place.name + ", " + place.state;
    return place.name;
}

// Compares whole keys, so "York" does not find "New York"; the result runs from the largest place
// down, and callers use its front as the top place.
std::vector<TownSearch::Place> TownSearch::townsNamed(std::string_view name) const {
    std::string key = MemberTag::key(name);
    std::vector<Place> out;
    const std::vector<std::uint32_t>* bucket = bucketOf(key);
    if (!bucket) return out;
    for (std::uint32_t position : *bucket)
        if (places_[position].key == key) out.push_back(places_[position]);
    return out;
}

// Unlike search, this finds the part anywhere in the whole text; a part that cleans to nothing
// matches nothing.
bool TownSearch::matchesAnyPart(std::string_view whole, std::string_view part) {
    std::optional<std::string> cleaned = MemberTag::clean(part);
    if (!cleaned) return false;
    return MemberTag::key(whole).find(MemberTag::key(*cleaned)) != std::string::npos;
}

}  // namespace plimsy
