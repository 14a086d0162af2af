#include "signals/grid/mac_orbit_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "people/base/unicode.h"
#include "signals/cards/city_fold.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/cards/mac_person_row.h"
#include "signals/linkedin-page/linkedin_list_build.h"

namespace plimsy::MacOrbitGrid {

namespace orbit_grid_detail {

int ringPosition(Ring ring) { return static_cast<int>(ring); }

int pullRank(const MacLine& line) {
    if (line.layer == Layer::providers) return 3;
    if (!line.pull) return 1;
    switch (*line.pull) {
        case Pull::leanIn: return 0;
        case Pull::hold: return 1;
        case Pull::letDrift: return 2;
    }
    return 1;
}

RankedNumbers numbersOf(std::initializer_list<std::int64_t> values) {
    RankedNumbers out;
    for (std::int64_t value : values) out.values[out.size++] = value;
    return out;
}

RankedNumbers lineTuple(const MacLine& line, MacGridSort::Key key) {
    std::int64_t ring = ringPosition(*line.ring);
    std::int64_t type = typePosition(line.layer);
    switch (key) {
        case MacGridSort::Key::ringType: return numbersOf({ring, type});
        case MacGridSort::Key::typeRing: return numbersOf({type, ring});
        default: return numbersOf({pullRank(line), type, ring});
    }
}

// The first eight bytes of a text as one number, so that numbers that differ order as the
// texts do; equal numbers say nothing.
std::uint64_t prefixOf(const std::string& text) {
    std::uint64_t out = 0;
    for (std::size_t i = 0; i < 8; ++i)
        out = (out << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    return out;
}

// A text's length for `restOrder`: longer than eight bytes counts as nine.
std::uint8_t shortLength(const std::string& text) {
    return static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 9));
}

// The order of two texts whose first eight bytes are equal, as -1, 0 or 1: texts of at most
// eight bytes are told apart by their lengths alone, longer ones are read.
int restOrder(std::uint8_t aLength, std::uint8_t bLength, const std::string& a, const std::string& b) {
    if (aLength <= 8 && bLength <= 8) return (aLength > bLength) - (aLength < bLength);
    const int order = a.compare(b);
    return (order > 0) - (order < 0);
}

// City keys of one pass, each distinct city parsed and folded once.
using CityKeyMemo = std::unordered_map<std::string, std::string>;

// `cityKey` receives the row's city key, which stays in the memo for the pass.
// `names` receives a copy of the row's folded name.
Ranked rank(const MacPersonRow& row, MacGridSort::Key key, const std::string& zoneId, CityKeyMemo& cityKeys,
            const std::string*& cityKey, std::string& names) {
    Ranked ranked;
    ranked.namePrefix = prefixOf(row.sortName);
    ranked.nameAt = static_cast<std::uint32_t>(names.size());
    ranked.nameSize = static_cast<std::uint32_t>(row.sortName.size());
    names += row.sortName;
    ranked.idPrefix = prefixOf(row.id);
    ranked.idLength = shortLength(row.id);
    ranked.placed = std::ranges::any_of(row.lines, [](const MacLine& line) { return line.ring.has_value(); });
    const auto setWhen = [&ranked](double when) {
        ranked.when = when;
        ranked.hasWhen = true;
    };
    switch (key) {
        case MacGridSort::Key::ringType:
        case MacGridSort::Key::typeRing:
        case MacGridSort::Key::pullTypeRing:
            for (const MacLine& line : row.lines) {
                if (!line.ring) continue;
                RankedNumbers tuple = lineTuple(line, key);
                if (ranked.numbers.size == 0 || tuple < ranked.numbers) ranked.numbers = tuple;
            }
            break;
        case MacGridSort::Key::last:
            if (row.lastAt) {
                setWhen(row.lastAt->secondsSince1970);
            } else if (row.lastDay) {
                if (auto day = dayNumber(*row.lastDay)) setWhen(static_cast<double>(*day) * 86400.0 + 43200.0);
            }
            break;
        case MacGridSort::Key::lastCounts:
            if (row.lastAt) {
                setWhen(static_cast<double>(daysFromCivil(civilInZone(*row.lastAt, zoneId).date)));
            } else if (row.lastDay) {
                if (auto day = dayNumber(*row.lastDay)) setWhen(static_cast<double>(*day));
            }
            ranked.numbers = numbersOf({-row.msgs90d, -row.msgsTotal});
            break;
        case MacGridSort::Key::city: {
            auto found = cityKeys.find(row.city());
            if (found == cityKeys.end()) found = cityKeys.emplace(row.city(), MacCityFold::key(row.city())).first;
            cityKey = &found->second;
            break;
        }
        case MacGridSort::Key::added:
            if (row.addedAt) setWhen(row.addedAt->secondsSince1970);
            break;
        case MacGridSort::Key::name: break;
    }
    return ranked;
}

// How many rows ahead a pass asks for the texts it will read. A pass reads a few texts of each
// row, each in a block of its own: once the rows outgrow the processor's caches, every one of
// them is a wait for memory unless asked for while earlier rows are read.
constexpr std::size_t rankAhead = 8;

void prefetchRank(const MacPersonRow& row) {
    __builtin_prefetch(row.sortName.data());
    __builtin_prefetch(row.id.data());
    __builtin_prefetch(row.lines.data());
    __builtin_prefetch(row.city().data());
}

void prefetchFilter(const MacPersonRow& row) {
    __builtin_prefetch(row.tags.data());
    __builtin_prefetch(row.lines.data());
    __builtin_prefetch(row.city().data());
    __builtin_prefetch(row.searchKey.data());
}

// Whether a comes before b; `rows` are the rows the records were made from, `names` their names.
bool before(const Ranked& a, const Ranked& b, const MacGridSort& sort, const std::vector<MacPersonRow>& rows,
            const std::string& names) {
    if (a.placed != b.placed) return a.placed;
    if (a.hasWhen && b.hasWhen) {
        if (a.when != b.when) return sort.reversed ? a.when < b.when : a.when > b.when;
    } else if (a.hasWhen || b.hasWhen) {
        return a.hasWhen;
    }
    if (a.hasText && b.hasText) {
        if (a.text != b.text) return sort.reversed ? a.text > b.text : a.text < b.text;
    } else if (a.hasText || b.hasText) {
        return a.hasText;
    }
    if (!(a.numbers == b.numbers)) return sort.reversed ? b.numbers < a.numbers : a.numbers < b.numbers;
    const bool nameReversed = sort.key == MacGridSort::Key::name && sort.reversed;
    if (a.namePrefix != b.namePrefix) return nameReversed ? a.namePrefix > b.namePrefix : a.namePrefix < b.namePrefix;
    if (a.nameSize > 8 || b.nameSize > 8) {
        const std::string_view aName(names.data() + a.nameAt, a.nameSize);
        const std::string_view bName(names.data() + b.nameAt, b.nameSize);
        if (aName != bName) return nameReversed ? aName > bName : aName < bName;
    } else if (a.nameSize != b.nameSize) {  // the shorter name is the other's beginning
        return nameReversed ? a.nameSize > b.nameSize : a.nameSize < b.nameSize;
    }
    if (a.idPrefix != b.idPrefix) return a.idPrefix < b.idPrefix;
    if (const int order = restOrder(a.idLength, b.idLength, rows[a.index].id, rows[b.index].id)) return order < 0;
    // Rows alike in every key keep their order in the list.
    return a.index < b.index;
}

// A record's leading number: records whose numbers differ are in the order of their numbers,
// records whose numbers are equal are compared whole. It holds the keys `before` compares
// first, in its order, each exactly, but for the last, of which it holds the first bits only.
struct Leading {
    std::uint64_t key = 0;
    std::uint32_t at = 0;  // the record's place among the pass's records
};

// A number in the order of the doubles, for all but NaN; both zeros are one number.
std::uint64_t orderedBits(double value) {
    if (value == 0) value = 0;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
}

// `lastText` is the largest `text` of the pass.
std::uint64_t leadingKey(const Ranked& ranked, const MacGridSort& sort, std::uint32_t lastText) {
    const std::uint64_t unplaced = ranked.placed ? 0 : std::uint64_t{1} << 63;
    switch (sort.key) {
        case MacGridSort::Key::last:
        case MacGridSort::Key::lastCounts:
        case MacGridSort::Key::added: {
            if (!ranked.hasWhen) return unplaced | std::uint64_t{1} << 62;
            const std::uint64_t when = orderedBits(ranked.when);
            return unplaced | (sort.reversed ? when : ~when) >> 2;
        }
        case MacGridSort::Key::city: {
            // The text's place takes the bits the pass's largest place needs; the name the rest.
            if (!ranked.hasText) return unplaced | std::uint64_t{1} << 62;
            const std::uint64_t text = sort.reversed ? lastText - ranked.text : ranked.text;
            const int textBits = std::bit_width(std::uint64_t{lastText});
            return unplaced | text << (62 - textBits) | ranked.namePrefix >> (textBits + 2);
        }
        case MacGridSort::Key::ringType:
        case MacGridSort::Key::typeRing:
        case MacGridSort::Key::pullTypeRing: {
            // Each number as a byte, 0 for none, so a shorter list comes before one it begins.
            std::uint64_t numbers = 0;
            for (std::size_t i = 0; i < ranked.numbers.values.size(); ++i) {
                const std::int64_t value = i < ranked.numbers.size ? ranked.numbers.values[i] : -1;
                if (value < -1 || value > 254) return unplaced;  // not as a byte: the records decide
                numbers = numbers << 8 | static_cast<std::uint64_t>(value + 1);
            }
            if (sort.reversed) numbers = 0xFF'FFFFu - numbers;
            return unplaced | numbers << 39 | ranked.namePrefix >> 25;
        }
        case MacGridSort::Key::name:
            return unplaced | (sort.reversed ? ~ranked.namePrefix : ranked.namePrefix) >> 1;
    }
    return unplaced;
}

std::vector<std::size_t> sortedIndexes(const std::vector<MacPersonRow>& rows, std::vector<std::size_t> kept,
                                       const MacGridSort& sort, const std::string& zoneId) {
    std::string zone = zoneId.empty() ? currentTimeZoneId() : zoneId;
    std::vector<Ranked> ranked;
    ranked.reserve(kept.size());
    CityKeyMemo cityKeys;
    std::string names;
    names.reserve(kept.size() * 24);
    std::vector<const std::string*> texts;  // each row's, or null
    if (sort.key == MacGridSort::Key::city) texts.reserve(kept.size());
    for (std::size_t at = 0; at < kept.size(); ++at) {
        if (at + rankAhead < kept.size()) prefetchRank(rows[kept[at + rankAhead]]);
        const std::size_t index = kept[at];
        const std::string* cityKey = nullptr;
        ranked.push_back(rank(rows[index], sort.key, zone, cityKeys, cityKey, names));
        ranked.back().index = static_cast<std::uint32_t>(index);
        if (sort.key == MacGridSort::Key::city) texts.push_back(cityKey);
    }
    std::vector<const std::string*> distinct;
    std::uint32_t lastText = 0;
    for (const auto& [city, key] : cityKeys) distinct.push_back(&key);
    if (!distinct.empty()) {
        // Each row's text becomes its place among the distinct texts, so rows compare by number.
        std::ranges::sort(distinct, [](const std::string* a, const std::string* b) { return *a < *b; });
        std::unordered_map<const std::string*, std::uint32_t> place;
        std::uint32_t position = 0;
        for (std::size_t i = 0; i < distinct.size(); ++i) {
            if (i > 0 && *distinct[i] != *distinct[i - 1]) ++position;
            place[distinct[i]] = position;
        }
        lastText = position;
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            if (!texts[i]) continue;
            ranked[i].text = place[texts[i]];
            ranked[i].hasText = true;
        }
    }
    // What is sorted is a number and a place per row, small enough to stay in the processor's
    // nearest caches; the records are read only where the numbers tie. The last tie-break is the
    // position in the list, so an unstable sort gives the stable order.
    std::vector<Leading> leading;
    leading.reserve(ranked.size());
    for (std::size_t i = 0; i < ranked.size(); ++i)
        leading.push_back({leadingKey(ranked[i], sort, lastText), static_cast<std::uint32_t>(i)});
    std::ranges::sort(leading, [&](const Leading& a, const Leading& b) {
        if (a.key != b.key) return a.key < b.key;
        return before(ranked[a.at], ranked[b.at], sort, rows, names);
    });
    std::vector<std::size_t> result;
    result.reserve(ranked.size());
    for (const Leading& each : leading) result.push_back(ranked[each.at].index);
    return result;
}

std::vector<MacPersonRow> rowsAt(const std::vector<MacPersonRow>& rows, const std::vector<std::size_t>& indexes) {
    std::vector<MacPersonRow> out;
    out.reserve(indexes.size());
    for (std::size_t index : indexes) out.push_back(rows[index]);
    return out;
}

}  // namespace orbit_grid_detail

using namespace orbit_grid_detail;

bool RankedNumbers::operator==(const RankedNumbers& other) const {
    return std::equal(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(size), other.values.begin(),
                      other.values.begin() + static_cast<std::ptrdiff_t>(other.size));
}

bool RankedNumbers::operator<(const RankedNumbers& other) const {
    return std::lexicographical_compare(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(size),
                                        other.values.begin(),
                                        other.values.begin() + static_cast<std::ptrdiff_t>(other.size));
}

int typePosition(Layer layer) {
    for (std::size_t i = 0; i < typeOrder.size(); ++i) {
        if (typeOrder[i] == layer) return static_cast<int>(i);
    }
    return static_cast<int>(typeOrder.size());
}

std::optional<std::int64_t> dayNumber(std::string_view day) {
    std::vector<std::int64_t> parts;
    std::size_t start = 0;
    while (start <= day.size()) {
        std::size_t hyphen = day.find('-', start);
        std::string_view piece = day.substr(start, hyphen == std::string_view::npos ? std::string_view::npos : hyphen - start);
        if (!piece.empty()) {
            if (piece.size() > 9 || !std::ranges::all_of(piece, [](char c) { return c >= '0' && c <= '9'; })) {
                return std::nullopt;
            }
            std::int64_t value = 0;
            for (char c : piece) value = value * 10 + (c - '0');
            parts.push_back(value);
        }
        if (hyphen == std::string_view::npos) break;
        start = hyphen + 1;
    }
    if (parts.size() != 3 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31) return std::nullopt;
    // Days from the first of the month on, so a day past the month's end runs on.
    return daysFromCivil(CivilDate{parts[0], static_cast<int>(parts[1]), 1}) + parts[2] - 1;
}

std::vector<std::size_t> shownIndexes(const std::vector<MacPersonRow>& rows, const MacGridFilter& filter,
                                      const MacGridSort& sort, Date now, const std::string& zoneId,
                                      const MacLinkedInMarks& marks) {
    std::vector<std::size_t> kept;
    kept.reserve(rows.size());
    if (filter.isEmpty()) {
        for (std::size_t i = 0; i < rows.size(); ++i) kept.push_back(i);
    } else {
        std::string q = MacPersonRow::fold(unicode::trimWhitespace(filter.search));
        std::optional<std::string> quietCutoff;
        if (filter.quietSince) quietCutoff = MacQuietSinceRules::cutoffDay(*filter.quietSince, now);
        Prepared prepared = Prepared::make(filter, std::move(q), std::move(quietCutoff), now, marks);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i + rankAhead < rows.size()) prefetchFilter(rows[i + rankAhead]);
            if (matches(rows[i], prepared)) kept.push_back(i);
        }
    }
    return sortedIndexes(rows, std::move(kept), sort, zoneId);
}

std::vector<MacPersonRow> rows(const std::vector<MacPersonRow>& rows, const MacGridFilter& filter,
                               const MacGridSort& sort, Date now, const std::string& zoneId,
                               const MacLinkedInMarks& marks) {
    return rowsAt(rows, shownIndexes(rows, filter, sort, now, zoneId, marks));
}

std::vector<MacPersonRow> sorted(const std::vector<MacPersonRow>& rows, const MacGridSort& sort,
                                 const std::string& zoneId) {
    std::vector<std::size_t> all(rows.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    return rowsAt(rows, sortedIndexes(rows, std::move(all), sort, zoneId));
}

std::string countLine(std::int64_t total, std::int64_t shown, const std::string& locale) {
    return MacPeopleCopy::count(total, shown, locale);
}

}  // namespace plimsy::MacOrbitGrid
