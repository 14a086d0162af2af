/*
 * Counts the tags, cities and companies on the rows and turns the counts into capped filter lists
 * plus a city book. Values that fold to one key share a Tally, whose most used spelling becomes
 * the shown name. Cities take extra steps in a fixed order: stateless keys join their stated town,
 * phone spellings follow those joins, and labels are built from the merged tallies. The city book
 * then answers lookups through the same fold, so its maps hold keys and not raw texts. A separate
 * signature hashes the row fields that are read here, so a caller can tell whether the lists would
 * change.
 */
#include "signals/grid/mac_grid_options.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <unordered_map>

#include "people/base/unicode.h"
#include "people/sync/records/sync_phone_records.h"
#include "signals/cards/city_fold.h"
#include "signals/cards/mac_person_row.h"

namespace plimsy {

namespace grid_options_detail {

// The counts in `spellings` add up to `people`; countInto and the city merge raise both together.
struct Tally {
    std::map<std::string, std::int64_t> spellings;
    std::int64_t people = 0;
};

using TallyMap = std::map<std::string, Tally>;

// Only spaces and tabs go, so a line break at either end stays part of the spelling. Text of
// nothing else gives an empty string, which countInto skips.
std::string trimSpacesTabs(std::string_view text) {
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    std::size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(start, end - start + 1));
}

// The trimmed text, not the raw one, is both folded and counted, so "Work " and "Work" are one
// spelling.
template <typename KeyOf>
void countInto(TallyMap& map, std::string_view value, KeyOf& keyOf) {
    std::string trimmed = trimSpacesTabs(value);
    if (trimmed.empty()) return;
    Tally& tally = map[keyOf(trimmed)];
    tally.spellings[trimmed] += 1;
    tally.people += 1;
}

// Most counted; then fewer characters; then first in plain text order.
std::optional<std::string> winner(const std::map<std::string, std::int64_t>& spellings) {
    const std::string* best = nullptr;
    std::int64_t bestCount = 0;
    std::size_t bestLength = 0;
    for (const auto& [spelling, count] : spellings) {
        // Length is in Unicode scalars, not bytes, so an accented letter does not count as longer.
        // With "NYC" and "New York" at 3 each, "NYC" wins by 3 to 8. The strict comparisons leave
        // a full tie with the earlier spelling in the map's order.
        std::size_t length = unicode::toScalars(spelling).size();
        if (!best || count > bestCount || (count == bestCount && length < bestLength)) {
            best = &spelling;
            bestCount = count;
            bestLength = length;
        }
    }
    if (!best) return std::nullopt;
    return *best;
}

// Many rows share a spelling: each distinct spelling is folded once per pass.
class KeyMemo {
public:
    explicit KeyMemo(std::string (*make)(std::string_view)) : make_(make) {}
    // The returned reference points into `keys_` and stays valid while more texts are added, since
    // an unordered_map never moves its elements on a rehash.
    const std::string& operator()(const std::string& text) {
        auto found = keys_.find(text);
        if (found == keys_.end()) found = keys_.emplace(text, make_(text)).first;
        return found->second;
    }

private:
    std::string (*make_)(std::string_view);
    std::unordered_map<std::string, std::string> keys_;
};

std::string foldKeyOfText(std::string_view text) {
    return SyncPersonLabels::foldKey(text);
}
std::string cityKeyOfText(std::string_view text) {
    return MacCityFold::key(text);
}

std::vector<MacGridOptions::Value> listOf(const std::map<std::string, MacGridOptions::Value>& values,
                                          std::size_t cap) {
    std::vector<MacGridOptions::Value> list;
    list.reserve(values.size());
    for (const auto& [key, value] : values) list.push_back(value);
    std::ranges::sort(list, [](const MacGridOptions::Value& a, const MacGridOptions::Value& b) {
        if (a.people != b.people) return a.people > b.people;
        return unicode::localizedStandardCompare(a.name, b.name) < 0;
    });
    // Cut only after sorting, so the entries dropped are those with the fewest people.
    if (list.size() > cap) list.resize(cap);
    return list;
}

std::map<std::string, MacGridOptions::Value> valuesOf(const TallyMap& map) {
    std::map<std::string, MacGridOptions::Value> values;
    for (const auto& [key, tally] : map) {
        if (auto name = winner(tally.spellings)) values[key] = {*name, tally.people};
    }
    return values;
}

// Changes ASCII letters alone, whatever the locale; the bytes of other UTF-8 characters pass
// through.
std::string upperAscii(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return text;
}

}  // namespace grid_options_detail

using namespace grid_options_detail;

std::string MacCityBook::entry(std::string_view city) const {
    std::string key = MacCityFold::key(city);
    if (auto found = into.find(key); found != into.end()) return found->second;
    return key;
}

// Blank text gives an empty label before any lookup; a city the book doesn't know gets the fold's
// own label.
std::string MacCityBook::label(std::string_view city) const {
    if (unicode::trimWhitespace(city).empty()) return {};
    if (auto found = shown.find(entry(city)); found != shown.end()) return found->second;
    return MacCityFold::label(city);
}

// A stateless city that joined a stated one has the stated key by now, so it is written with its
// state. One that stayed stateless takes the phone's most used spelling, and failing that the text
// as given.
std::string MacCityBook::toWrite(std::string_view city) const {
    std::string key = entry(city);
    if (!MacCityFold::isStateless(key)) {
        if (auto found = shown.find(key); found != shown.end()) return found->second;
    }
    if (auto found = phoneSpelling.find(key); found != phoneSpelling.end()) return found->second;
    return std::string(city);
}

namespace MacOrbitGrid {

MacGridOptions options(const std::vector<MacPersonRow>& rows, std::size_t cap) {
    TallyMap tags;
    TallyMap cities;
    TallyMap phoneCities;
    TallyMap companies;
    // Stated card cities of rows that also have a phone city. They can settle a stateless city's
    // state even when `cities` has no such key.
    std::set<std::string> cardStateKeys;
    KeyMemo foldKeyOf(&foldKeyOfText);
    KeyMemo cityKeyOf(&cityKeyOfText);
    for (const MacPersonRow& row : rows) {
        for (const auto& tag : row.tags) countInto(tags, tag, foldKeyOf);
        countInto(cities, row.city(), cityKeyOf);
        if (row.phoneCity) {
            countInto(phoneCities, *row.phoneCity, cityKeyOf);
            if (!row.cardCity.empty()) {
                const std::string& cardKey = cityKeyOf(row.cardCity);
                if (!MacCityFold::isStateless(cardKey)) cardStateKeys.insert(cardKey);
            }
        }
        countInto(companies, row.company, foldKeyOf);
    }

    // A stateless city joins the one stated city of its town, if there is exactly one.
    MacCityBook book;
    // Gathered first because the merge erases from `cities`, which must not happen while walking
    // it.
    std::vector<std::string> stateless;
    for (const auto& [key, tally] : cities) {
        if (MacCityFold::isStateless(key)) stateless.push_back(key);
    }
    // A copy of the keys from before any merge, so the outcome for one key does not depend on
    // which keys were merged earlier.
    std::set<std::string> keysBefore;
    for (const auto& [key, tally] : cities) keysBefore.insert(key);
    for (const std::string& key : stateless) {
        std::string townPart = MacCityFold::town(key);
        std::set<std::string> candidates;
        for (const std::string& other : keysBefore) {
            if (other != key && MacCityFold::town(other) == townPart) candidates.insert(other);
        }
        for (const std::string& other : cardStateKeys) {
            if (other != key && MacCityFold::town(other) == townPart) candidates.insert(other);
        }
        // With Texas as the only stated Austin, plain "Austin" joins it. With a Minnesota one as
        // well there are two candidates and it stays on its own. The set counts a key found in
        // both loops once.
        if (candidates.size() != 1) continue;
        const std::string& target = *candidates.begin();
        Tally moved = std::move(cities[key]);
        cities.erase(key);
        // Creates the tally when the target is known only from `cardStateKeys`; it then holds just
        // the moved counts.
        Tally& into = cities[target];
        for (const auto& [spelling, count] : moved.spellings) into.spellings[spelling] += count;
        into.people += moved.people;
        book.into[key] = target;
    }

    // Phone spellings are regrouped under the merged keys, so this has to follow the merge. A
    // stateless key's counts add to those of its stated key, and the winner is chosen from the
    // sum.
    std::map<std::string, std::map<std::string, std::int64_t>> phoneByTarget;
    for (const auto& [key, tally] : phoneCities) {
        auto mapped = book.into.find(key);
        auto& spellings = phoneByTarget[mapped == book.into.end() ? key : mapped->second];
        for (const auto& [spelling, count] : tally.spellings) spellings[spelling] += count;
    }
    for (const auto& [key, spellings] : phoneByTarget) {
        if (auto spelling = winner(spellings)) book.phoneSpelling[key] = *spelling;
    }

    std::map<std::string, MacGridOptions::Value> cityValues;
    for (const auto& [key, tally] : cities) {
        // Votes are by town word alone, so spellings that differ only in the state support the
        // same word: "Austin, TX" 3 times and "Austin" twice give "Austin" 5.
        std::map<std::string, std::int64_t> towns;
        for (const auto& [spelling, count] : tally.spellings)
            towns[MacCityFold::parse(spelling).town] += count;
        std::string townWord = winner(towns).value_or("");
        // From a key such as "austin|tx" this takes "tx", for the label "Austin, TX". A key
        // without a town drops its state and shows the town word alone.
        std::string state = key.substr(key.find('|') + 1);
        if (MacCityFold::town(key).empty()) state.clear();
        std::string label = state.empty() ? townWord : townWord + ", " + upperAscii(state);
        // Joined stateless keys are gone from `cities` and get no label here; lookups reach theirs
        // through `entry`.
        book.shown[key] = label;
        cityValues[key] = {label, tally.people};
    }

    MacGridOptions options;
    options.tags = listOf(valuesOf(tags), cap);
    options.cities = listOf(cityValues, cap);
    options.companies = listOf(valuesOf(companies), cap);
    // The book covers all the cities, also those that the cap left out of the list.
    options.cityBook = std::move(book);
    return options;
}

std::size_t optionsSignature(const std::vector<MacPersonRow>& rows) {
    std::size_t seed = std::hash<std::size_t>{}(rows.size());
    // The running seed enters into each step, so the order of rows and tags counts, not just their
    // contents.
    auto mix = [&seed](std::size_t value) {
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    std::hash<std::string> text;
    for (const MacPersonRow& row : rows) {
        mix(row.tags.size());
        for (const auto& tag : row.tags) mix(text(tag));
        mix(text(row.city()));
        // Tells a row without a phone city from one whose phone city is empty.
        mix(row.phoneCity ? 1 : 0);
        if (row.phoneCity) mix(text(*row.phoneCity));
        mix(text(row.cardCity));
        mix(text(row.company));
    }
    return seed;
}

}  // namespace MacOrbitGrid

}  // namespace plimsy
