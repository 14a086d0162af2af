/*
 * Turns the conditions of the people grid into the positions of the rows that pass, and carries a
 * single condition into an editable sheet and back. A draft copies one field of a filter as texts,
 * toggles them, and writes that field into a new filter without touching the original. For a pass,
 * the filter is first reduced to folded keys and cutoffs, then run over keys built beforehand from
 * the same rows. An empty set or an absent value means no condition throughout. Different
 * conditions must all hold, while one match is enough among the values of one condition.
 */
#include "signals/grid/mac_grid_filter.h"

#include <algorithm>
#include <cstdio>

#include "people/sync/records/sync_phone_records.h"
#include "signals/cards/city_fold.h"
#include "signals/cards/mac_person_row.h"
#include "signals/grid/mac_grid_keys.h"
#include "signals/linkedin-page/linkedin_list_build.h"
#include "signals/orbit-map/mac_mark_filter.h"

namespace plimsy {

namespace grid_filter_detail {

template <typename Value>
std::optional<Value> onlyMember(const std::set<Value>& values) {
    if (values.size() != 1) return std::nullopt;
    return *values.begin();
}

// The value arrives as the function's own copy, so moving out of it leaves the caller's variable
// alone.
template <typename Value>
void setOnly(std::set<Value>& values, std::optional<Value> value) {
    values.clear();
    if (value) values.insert(std::move(*value));
}

// A decimal whole number: an optional sign, then digits only.
std::optional<std::int64_t> readWhole(std::string_view text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // A lone sign or an empty text has no digits left and gives nothing. The limit of 12 digits,
    // leading zeros included, keeps the multiplication below far inside 64 bits, so no overflow
    // check is needed. "-30" skips the sign, builds 3 then 30, and returns -30.
    if (at == text.size() || text.size() - at > 12) return std::nullopt;
    std::int64_t value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return std::nullopt;
        value = value * 10 + (text[at] - '0');
    }
    return negative ? -value : value;
}

bool isSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace grid_filter_detail

using namespace grid_filter_detail;

namespace MacQuietSinceRules {

// Only an exact span counts: 30 gives oneMonth, 31 gives nothing rather than the nearest span.
std::optional<MacQuietSince> fromRaw(std::int64_t days) {
    for (MacQuietSince span : allCases) {
        if (rawValue(span) == days) return span;
    }
    return std::nullopt;
}

std::string cutoffDay(MacQuietSince span, Date now) {
    // The span is taken off as seconds before the day is cut, so the time of day plays no part
    // beyond choosing the UTC day: twoWeeks from 15 March, 10:00 UTC, lands on 1 March, 10:00, and
    // gives 1 March.
    CivilDate day = civilFromDays(utcDayNumber(now.adding(-static_cast<double>(rawValue(span)) * 86400.0)));
    char text[32];
    // The zero padding matters: the filter pass compares days as texts, and for four-digit years
    // text order equals calendar order only with fixed widths.
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(day.year), day.month,
                  day.day);
    return text;
}

}  // namespace MacQuietSinceRules

namespace MacFilterFields {

std::string_view rawValue(MacFilterField field) {
    switch (field) {
        case MacFilterField::type:
            return "type";
        case MacFilterField::ring:
            return "ring";
        case MacFilterField::company:
            return "company";
        case MacFilterField::city:
            return "city";
        case MacFilterField::quiet:
            return "quiet";
        case MacFilterField::tag:
            return "tag";
        case MacFilterField::added:
            return "added";
        case MacFilterField::linkedIn:
            return "linkedIn";
    }
    // Reached only by a value outside the enum. Leaving out a default case lets the compiler warn
    // when a new field has no case.
    return "type";
}

// Must agree with how the filter stores the field: the fields named here are sets, the others hold
// one optional value, and a draft relies on this when it ticks a second value.
bool multiple(MacFilterField field) {
    return field == MacFilterField::type || field == MacFilterField::ring ||
           field == MacFilterField::company || field == MacFilterField::city || field == MacFilterField::tag;
}

}  // namespace MacFilterFields

MacGridFilter MacGridFilter::made(Made made) {
    MacGridFilter filter;
    filter.types = std::move(made.types);
    filter.rings = std::move(made.rings);
    filter.tags = std::move(made.tags);
    filter.cities = std::move(made.cities);
    filter.companies = std::move(made.companies);
    // The single values join after the sets are moved in, since those assignments would overwrite
    // them. A value given both ways is stored once.
    if (made.type) filter.types.insert(*made.type);
    if (made.ring) filter.rings.insert(*made.ring);
    if (made.tag) filter.tags.insert(*made.tag);
    if (made.city) filter.cities.insert(*made.city);
    if (made.company) filter.companies.insert(*made.company);
    filter.unplacedOnly = made.unplacedOnly;
    filter.search = std::move(made.search);
    filter.quietSince = made.quietSince;
    filter.addedWithin = made.addedWithin;
    filter.linkedIn = made.linkedIn;
    return filter;
}

bool MacGridFilter::isEmpty() const {
    if (*this == all()) return true;
    // The comparison above misses a search of blanks, which differs from the default filter yet
    // sets no condition. A new condition in the filter must be added to this list too, or a filter
    // using it would count as empty.
    return types.empty() && rings.empty() && tags.empty() && cities.empty() && companies.empty() &&
           !unplacedOnly && std::ranges::all_of(search, isSpaceOrTab) && !quietSince && !addedWithin &&
           !linkedIn;
}

// The search text and the unplaced-only switch belong to no field, so a filter can be non-empty
// while every field answers false here.
bool MacGridFilter::inUse(MacFilterField field) const {
    switch (field) {
        case MacFilterField::type:
            return !types.empty();
        case MacFilterField::ring:
            return !rings.empty();
        case MacFilterField::company:
            return !companies.empty();
        case MacFilterField::city:
            return !cities.empty();
        case MacFilterField::quiet:
            return quietSince.has_value();
        case MacFilterField::tag:
            return !tags.empty();
        case MacFilterField::added:
            return addedWithin.has_value();
        case MacFilterField::linkedIn:
            return linkedIn.has_value();
    }
    return false;
}

MacGridFilter MacGridFilter::forMap() const {
    MacGridFilter copy = *this;
    copy.unplacedOnly = false;
    return copy;
}

std::optional<Layer> MacGridFilter::type() const {
    return onlyMember(types);
}
std::optional<Ring> MacGridFilter::ring() const {
    return onlyMember(rings);
}
std::optional<std::string> MacGridFilter::tag() const {
    return onlyMember(tags);
}
std::optional<std::string> MacGridFilter::city() const {
    return onlyMember(cities);
}
std::optional<std::string> MacGridFilter::company() const {
    return onlyMember(companies);
}
void MacGridFilter::setType(std::optional<Layer> value) {
    setOnly(types, value);
}
void MacGridFilter::setRing(std::optional<Ring> value) {
    setOnly(rings, value);
}
void MacGridFilter::setCity(std::optional<std::string> value) {
    setOnly(cities, std::move(value));
}
// The texts written here are the ones that applied() reads back, so both switches must change
// together. A period or presence adds at most one text.
MacFilterDraft::MacFilterDraft(MacFilterField field, const MacGridFilter& from) : field(field) {
    switch (field) {
        case MacFilterField::type:
            for (Layer layer : from.types) ticked.insert(std::string(rawValue(layer)));
            break;
        case MacFilterField::ring:
            for (Ring ring : from.rings) ticked.insert(std::string(rawValue(ring)));
            break;
        case MacFilterField::company:
            ticked = from.companies;
            break;
        case MacFilterField::city:
            ticked = from.cities;
            break;
        case MacFilterField::tag:
            ticked = from.tags;
            break;
        case MacFilterField::quiet:
            if (from.quietSince)
                ticked.insert(std::to_string(MacQuietSinceRules::rawValue(*from.quietSince)));
            break;
        case MacFilterField::added:
            if (from.addedWithin)
                ticked.insert(std::to_string(MacAddedWithinRules::rawValue(*from.addedWithin)));
            break;
        case MacFilterField::linkedIn:
            if (from.linkedIn) ticked.insert(std::string(rawValue(*from.linkedIn)));
            break;
    }
}

// Looks for the exact spelling first, then for an entry with the same folded key, and returns the
// stored spelling so that toggle can erase it. Cities are compared by equal keys here, while the
// filter pass uses MacCityFold::matches. The remaining fields hold raw values and need the exact
// text.
std::optional<std::string> MacFilterDraft::matching(const std::string& value) const {
    if (ticked.contains(value)) return value;
    if (field == MacFilterField::company || field == MacFilterField::tag) {
        std::string key = SyncPersonLabels::foldKey(value);
        for (const auto& entry : ticked) {
            if (SyncPersonLabels::foldKey(entry) == key) return entry;
        }
    } else if (field == MacFilterField::city) {
        std::string key = MacCityFold::key(value);
        for (const auto& entry : ticked) {
            if (MacCityFold::key(entry) == key) return entry;
        }
    }
    return std::nullopt;
}

bool MacFilterDraft::isTicked(const std::string& value) const {
    return matching(value).has_value();
}

void MacFilterDraft::toggle(const std::string& value) {
    if (auto entry = matching(value)) {
        ticked.erase(*entry);
    } else if (MacFilterFields::multiple(field)) {
        ticked.insert(value);
    } else {
        // Replaces whatever was ticked, which keeps a single-value field at one entry. With "30"
        // ticked, toggling "91" leaves only "91", and toggling "91" again leaves nothing, so the
        // condition is gone.
        ticked = {value};
    }
}

MacGridFilter MacFilterDraft::applied(const MacGridFilter& to) const {
    MacGridFilter filter = to;
    // Reads the first text only, which is the whole content when a single-value field was filled
    // through toggle.
    auto wholeTicked = [&]() -> std::optional<std::int64_t> {
        if (ticked.empty()) return std::nullopt;
        return readWhole(*ticked.begin());
    };
    switch (field) {
        case MacFilterField::type:
            filter.types.clear();
            for (const auto& text : ticked) {
                // An unknown text is skipped. If none is recognised, the set stays empty, which
                // sets no condition on Type.
                if (auto layer = layerFromRaw(text)) filter.types.insert(*layer);
            }
            break;
        case MacFilterField::ring:
            filter.rings.clear();
            for (const auto& text : ticked) {
                if (auto ring = ringFromRaw(text)) filter.rings.insert(*ring);
            }
            break;
        case MacFilterField::company:
            filter.companies = ticked;
            break;
        case MacFilterField::city:
            filter.cities = ticked;
            break;
        case MacFilterField::tag:
            filter.tags = ticked;
            break;
        case MacFilterField::quiet: {
            auto days = wholeTicked();
            // "30" becomes 30 and then oneMonth. A text that is no number, or a number that is no
            // span, clears the condition.
            filter.quietSince = days ? MacQuietSinceRules::fromRaw(*days) : std::nullopt;
            break;
        }
        case MacFilterField::added: {
            auto days = wholeTicked();
            filter.addedWithin = days ? MacAddedWithinRules::fromRaw(*days) : std::nullopt;
            break;
        }
        case MacFilterField::linkedIn:
            filter.linkedIn = ticked.empty() ? std::nullopt : linkedInPresenceFromRaw(*ticked.begin());
            break;
    }
    return filter;
}

namespace MacOrbitGrid {

// The search text and the quiet cutoff are used as handed in: nothing here folds the text or
// derives the cutoff from filter.quietSince, so the caller must supply both. The cutoff for the
// time added is worked out here from now. Ticked spellings that fold alike collapse into one key.
Prepared Prepared::make(const MacGridFilter& filter, std::string q, std::optional<std::string> quietCutoff,
                        Date now, const MacLinkedInMarks& marks) {
    Prepared prepared;
    prepared.f = &filter;
    prepared.q = std::move(q);
    prepared.quietCutoff = std::move(quietCutoff);
    if (filter.addedWithin) prepared.addedCutoff = MacAddedWithinRules::cutoff(*filter.addedWithin, now);
    prepared.linkedInMarks = &marks;
    for (const auto& tag : filter.tags) prepared.tagKeys.insert(SyncPersonLabels::foldKey(tag));
    for (const auto& company : filter.companies)
        prepared.companyKeys.insert(SyncPersonLabels::foldKey(company));
    for (const auto& city : filter.cities) prepared.cityKeys.insert(MacCityFold::key(city));
    return prepared;
}

// Rows and keys are read by the same index, so keys from another list or order would give wrong
// answers or read out of bounds. The cheap checks on the dense keys come first and skip a row
// before its record is touched.
std::vector<std::size_t> matching(std::span<const MacPersonRow> rows, const MacGridKeys& keys,
                                  const Prepared& prepared) {
    const MacGridFilter& f = *prepared.f;
    // Whether each distinct tag, city and company of the rows passes, decided once per pass.
    const auto passing = [](const std::vector<std::string>& texts, auto&& passes) {
        std::vector<char> out(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) out[i] = passes(texts[i]) ? 1 : 0;
        return out;
    };
    const bool byTag = !prepared.tagKeys.empty(), byCity = !prepared.cityKeys.empty(),
               byCompany = !prepared.companyKeys.empty();
    // These stay empty when their condition is absent, so they may be indexed only behind the
    // matching flag.
    std::vector<char> tagPasses, cityPasses, companyPasses;
    if (byTag)
        tagPasses =
            passing(keys.tagKeys, [&](const std::string& key) { return prepared.tagKeys.contains(key); });
    if (byCity) {
        cityPasses = passing(keys.cityKeys, [&](const std::string& rowKey) {
            // A city passes by MacCityFold::matches rather than by equal keys, so each distinct
            // city is tried against every ticked one instead of being looked up in the set.
            return std::ranges::any_of(prepared.cityKeys, [&](const std::string& ticked) {
                return MacCityFold::matches(rowKey, ticked);
            });
        });
    }
    if (byCompany) {
        companyPasses = passing(keys.companyKeys,
                                [&](const std::string& key) { return prepared.companyKeys.contains(key); });
    }
    const std::string_view searches = keys.searches;
    // Stands in when the prepared value was built without marks. It is static so that the
    // reference below stays valid and no map is built per pass.
    static const MacLinkedInMarks noMarks;
    const MacLinkedInMarks& marks = prepared.linkedInMarks ? *prepared.linkedInMarks : noMarks;

    std::vector<std::size_t> kept;
    kept.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MacGridKeys::FilterKeys& k = keys.filter[i];
        if (f.unplacedOnly && !k.needsPlacing) continue;
        if (byTag) {
            // The row's tags are places in keys.tagKeys, which is also how tagPasses is indexed. A
            // row without tags has an empty span and fails.
            const auto tags = std::span(keys.tags).subspan(k.tagsAt, k.tagCount);
            if (!std::ranges::any_of(tags, [&](std::uint32_t tag) { return tagPasses[tag] != 0; })) continue;
        }
        if (byCity && !cityPasses[k.city]) continue;
        if (byCompany && !companyPasses[k.company]) continue;
        // The search is confined to the row's own slice, because all search texts share one block
        // and a match could otherwise run over into the next row.
        if (!prepared.q.empty() &&
            searches.substr(k.searchAt, k.searchSize).find(prepared.q) == std::string_view::npos)
            continue;
        // The rarer conditions read the row itself.
        const MacPersonRow& row = rows[i];
        if (!f.types.empty() || !f.rings.empty()) {
            // One line must meet both conditions. A person with type A on ring 1 and type B on
            // ring 2 fails when type A and ring 2 are ticked. A line without a ring fails any ring
            // condition.
            bool oneLine = std::ranges::any_of(row.lines, [&](const MacLine& line) {
                if (!f.types.empty() && !f.types.contains(line.layer)) return false;
                if (!f.rings.empty() && !(line.ring && f.rings.contains(*line.ring))) return false;
                return true;
            });
            if (!oneLine) continue;
        }
        // The cutoff day itself passes, and a row with no last day fails.
        if (prepared.quietCutoff && !(row.lastDay && *row.lastDay <= *prepared.quietCutoff)) continue;
        // The opposite direction: times at or after the cutoff pass, and a row with no time added
        // fails.
        if (prepared.addedCutoff && !(row.addedAt && *row.addedAt >= *prepared.addedCutoff)) continue;
        if (f.linkedIn && !MacMarkFilter::passes(row, *f.linkedIn, marks)) continue;
        kept.push_back(i);
    }
    return kept;
}

// Builds keys for this one row on every call. For a list, make the keys once and call matching, so
// the folding is not repeated per row.
bool matches(const MacPersonRow& row, const Prepared& prepared) {
    const std::span<const MacPersonRow> one(&row, 1);
    return !matching(one, MacGridKeys::of(one), prepared).empty();
}

bool matches(const MacPersonRow& row, const MacGridFilter& filter, std::string q,
             std::optional<std::string> quietCutoff, Date now, const MacLinkedInMarks& marks) {
    // The temporary holds pointers to filter and marks, which is fine here because it lives only
    // until this call returns.
    return matches(row, Prepared::make(filter, std::move(q), std::move(quietCutoff), now, marks));
}

}  // namespace MacOrbitGrid

}  // namespace plimsy
