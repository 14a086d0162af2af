#include "signals/grid/mac_orbit_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

#include "people/base/unicode.h"
#include "people/sync/records/sync_phone_records.h"
#include "signals/cards/city_fold.h"
#include "signals/cards/mac_people_copy.h"
#include "signals/cards/mac_person_row.h"
#include "signals/linkedin-page/linkedin_list_build.h"

namespace plimsy::MacOrbitGrid {

namespace orbit_grid_detail {

int ringPosition(Ring ring) {
    return static_cast<int>(ring);
}

int pullRank(const MacLine& line) {
    if (line.layer == Layer::providers) return 3;
    if (!line.pull) return 1;
    switch (*line.pull) {
        case Pull::leanIn:
            return 0;
        case Pull::hold:
            return 1;
        case Pull::letDrift:
            return 2;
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
        case MacGridSort::Key::ringType:
            return numbersOf({ring, type});
        case MacGridSort::Key::typeRing:
            return numbersOf({type, ring});
        default:
            return numbersOf({pullRank(line), type, ring});
    }
}

// A number in the order of the doubles, for all but NaN; both zeros are one number.
std::uint64_t orderedBits(double value) {
    if (value == 0) value = 0;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
}

// Each distinct time's place among the times, ascending, equal times sharing one:
// `places[i]` for `times[i]`. Returns the largest place.
std::uint32_t timePlacesOf(const std::vector<double>& times, std::vector<std::uint32_t>& places) {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> entries(times.size());
    for (std::size_t i = 0; i < times.size(); ++i)
        entries[i] = {orderedBits(times[i]), static_cast<std::uint32_t>(i)};
    std::ranges::sort(entries);
    places.assign(times.size(), 0);
    std::uint32_t place = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && entries[i - 1].first != entries[i].first) ++place;
        places[entries[i].second] = place;
    }
    return place;
}

// The same for texts, in byte order: compared by their first eight bytes as one number, and
// whole only where those are equal. `order` receives the texts' positions in that order.
std::uint32_t textPlacesOf(const std::vector<std::string_view>& texts, std::vector<std::uint32_t>& places,
                           std::vector<std::uint32_t>* order = nullptr) {
    struct Entry {
        std::uint64_t prefix = 0;  // the first eight bytes, big-endian
        std::uint32_t index = 0;
    };
    std::vector<Entry> entries(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::uint64_t prefix = 0;
        for (std::size_t at = 0; at < 8; ++at)
            prefix = prefix << 8 | (at < texts[i].size() ? static_cast<unsigned char>(texts[i][at]) : 0u);
        entries[i] = {prefix, static_cast<std::uint32_t>(i)};
    }
    const auto less = [&](const Entry& a, const Entry& b) {
        return a.prefix != b.prefix ? a.prefix < b.prefix : texts[a.index] < texts[b.index];
    };
    std::ranges::sort(entries, less);
    places.assign(texts.size(), 0);
    std::uint32_t place = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && less(entries[i - 1], entries[i])) ++place;
        places[entries[i].index] = place;
    }
    if (order) {
        order->resize(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) (*order)[i] = entries[i].index;
    }
    return place;
}

// The least numbers among the row's placed lines in the order of `key`, as MacGridKeys keeps them.
std::array<std::uint8_t, 4> placementOf(const MacPersonRow& row, MacGridSort::Key key) {
    RankedNumbers least;
    for (const MacLine& line : row.lines) {
        if (!line.ring) continue;
        RankedNumbers tuple = lineTuple(line, key);
        if (least.size == 0 || tuple < least) least = tuple;
    }
    // Every number is a ring's, Type's or pull's position: a handful.
    std::array<std::uint8_t, 4> out{least.size};
    for (std::size_t i = 0; i < least.size; ++i) out[i + 1] = static_cast<std::uint8_t>(least.values[i]);
    return out;
}

RankedNumbers placementNumbers(const std::array<std::uint8_t, 4>& placement) {
    RankedNumbers out;
    out.size = placement[0];
    for (std::size_t i = 0; i < out.size; ++i) out.values[i] = placement[i + 1];
    return out;
}

constexpr std::array<MacGridSort::Key, 3> placementKeys{
    MacGridSort::Key::ringType, MacGridSort::Key::typeRing, MacGridSort::Key::pullTypeRing};

std::size_t placementSlot(MacGridSort::Key key) {
    return static_cast<std::size_t>(std::ranges::find(placementKeys, key) - placementKeys.begin());
}

// What a pass compares of a row where the leading numbers tie. Only the sort by last contact
// day and counts reads the row, for its day in the pass's time zone and its counts.
Ranked rank(const MacPersonRow& row, const MacGridKeys::SortKeys& keys, MacGridSort::Key key,
            const std::string& zoneId) {
    Ranked ranked;
    ranked.name = keys.name;
    ranked.id = keys.id;
    ranked.placed = keys.placed;
    const auto setWhen = [&ranked](double when) {
        ranked.when = when;
        ranked.hasWhen = true;
    };
    switch (key) {
        case MacGridSort::Key::ringType:
        case MacGridSort::Key::typeRing:
        case MacGridSort::Key::pullTypeRing:
            ranked.numbers = placementNumbers(keys.placements[placementSlot(key)]);
            break;
        case MacGridSort::Key::last:
            if (keys.hasLast) setWhen(keys.lastWhen);
            break;
        case MacGridSort::Key::lastCounts:
            if (row.lastAt) {
                setWhen(static_cast<double>(daysFromCivil(civilInZone(*row.lastAt, zoneId).date)));
            } else if (row.lastDay) {
                if (auto day = dayNumber(*row.lastDay)) setWhen(static_cast<double>(*day));
            }
            ranked.numbers = numbersOf({-row.msgs90d, -row.msgsTotal});
            break;
        case MacGridSort::Key::city:
            ranked.text = keys.city;
            ranked.hasText = true;
            break;
        case MacGridSort::Key::added:
            if (keys.hasAdded) setWhen(keys.addedWhen);
            break;
        case MacGridSort::Key::name:
            break;
    }
    return ranked;
}

// Whether a comes before b.
bool before(const Ranked& a, const Ranked& b, const MacGridSort& sort) {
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
    if (a.name != b.name) return nameReversed ? a.name > b.name : a.name < b.name;
    if (a.id != b.id) return a.id < b.id;
    // Rows alike in every key keep their order in the list.
    return a.index < b.index;
}

// How a pass's leading numbers are laid out. From the top: a bit for unplaced rows, a bit for
// rows without the sort's time, then from bit 61 down the sort's own key (`primaryBits`), the
// name's place, the id's place and the row's place among the pass's rows, each in as many bits
// as its largest value needs. Where all of them fit (`whole`), one number per row is the whole
// order and the sort orders bare numbers. Where all but the row's place fit (`exact`), the
// numbers go on by the row's place where they tie. Else (very many rows, or the sort by last
// contact day and counts, whose day depends on the pass's time zone) the numbers hold as much
// of the name's place as fits and the rows are compared whole where they tie.
struct LeadingLayout {
    int primaryBits = 0;
    int nameBits = 0;
    int idBits = 0;
    int atBits = 0;
    int nameShift = 0;  // the name's place loses this many low bits
    bool exact = false;
    bool whole = false;
};

// Each number of the sorts by placement in four bits, plus one, 0 for none, so that a shorter
// list comes before one it begins: the numbers are positions of a ring, Type or pull.
constexpr int placementBits = 12;

LeadingLayout layoutOf(const MacGridKeys& keys, const MacGridSort& sort, std::size_t count) {
    const auto widthOf = [](std::uint64_t largest) { return std::bit_width(largest); };
    LeadingLayout layout;
    switch (sort.key) {
        case MacGridSort::Key::ringType:
        case MacGridSort::Key::typeRing:
        case MacGridSort::Key::pullTypeRing:
            layout.primaryBits = placementBits;
            break;
        case MacGridSort::Key::last:
            layout.primaryBits = widthOf(keys.lastLast);
            break;
        case MacGridSort::Key::added:
            layout.primaryBits = widthOf(keys.lastAdded);
            break;
        case MacGridSort::Key::city:
            layout.primaryBits = widthOf(keys.lastCity);
            break;
        case MacGridSort::Key::name:
            layout.primaryBits = 0;
            break;
        case MacGridSort::Key::lastCounts:
            layout.primaryBits = 62;
            break;
    }
    layout.nameBits = widthOf(keys.lastName);
    layout.idBits = widthOf(keys.lastId);
    layout.atBits = count > 1 ? widthOf(count - 1) : 0;
    const int keyBits = layout.primaryBits + layout.nameBits + layout.idBits;
    layout.exact = keyBits <= 62 && sort.key != MacGridSort::Key::lastCounts;
    layout.whole = layout.exact && keyBits + layout.atBits <= 62;
    if (!layout.exact) {
        layout.nameShift = std::max(0, layout.nameBits - (62 - layout.primaryBits));
        layout.nameBits -= layout.nameShift;
        layout.idBits = 0;
    }
    return layout;
}

// `when` is the day of the sort by last contact day and counts; the other keys are read from
// `keys`. Without the row's place.
std::uint64_t leadingKey(const MacGridKeys& keys, const MacGridKeys::SortKeys& row, const MacGridSort& sort,
                         const LeadingLayout& layout, std::optional<double> when) {
    std::uint64_t flags = row.placed ? 0 : std::uint64_t{1} << 63;
    constexpr std::uint64_t absent = std::uint64_t{1} << 62;  // rows without the time go after those with it
    std::uint64_t primary = 0;
    switch (sort.key) {
        case MacGridSort::Key::ringType:
        case MacGridSort::Key::typeRing:
        case MacGridSort::Key::pullTypeRing: {
            const auto& placement = row.placements[placementSlot(sort.key)];
            for (std::size_t i = 0; i < 3; ++i)
                primary = primary << 4 | (i < placement[0] ? (std::uint64_t{placement[i + 1]} + 1) & 0xF : 0);
            if (sort.reversed) primary = 0xFFFu - primary;
            break;
        }
        case MacGridSort::Key::last:
            if (!row.hasLast)
                flags |= absent;
            else
                primary = sort.reversed ? row.last : keys.lastLast - row.last;
            break;
        case MacGridSort::Key::added:
            if (!row.hasAdded)
                flags |= absent;
            else
                primary = sort.reversed ? row.added : keys.lastAdded - row.added;
            break;
        case MacGridSort::Key::lastCounts: {
            if (!when) return flags | absent;
            const std::uint64_t bits = orderedBits(*when);
            return flags | (sort.reversed ? bits : ~bits) >> 2;
        }
        case MacGridSort::Key::city:
            primary = sort.reversed ? keys.lastCity - row.city : row.city;
            break;
        case MacGridSort::Key::name:
            break;
    }
    const bool nameReversed = sort.key == MacGridSort::Key::name && sort.reversed;
    const std::uint64_t name =
        std::uint64_t{nameReversed ? keys.lastName - row.name : row.name} >> layout.nameShift;
    int below = 62 - layout.primaryBits;
    std::uint64_t key = flags | primary << below;
    below -= layout.nameBits;
    key |= name << below;
    below -= layout.idBits;
    if (layout.idBits > 0) key |= std::uint64_t{row.id} << below;
    return key;
}

// A row's leading number and its place among the pass's rows.
struct Leading {
    std::uint64_t key = 0;
    std::uint32_t at = 0;
};

// Sorts numbers below 2 to the `bits`: many of them a byte at a time from the lowest
// (a radix sort, whose time per number stays the same however many there are), skipping the
// bytes they all share; a few by comparing.
void sortNumbers(std::vector<std::uint64_t>& numbers, int bits) {
    constexpr std::size_t fewNumbers = 256;
    if (numbers.size() < fewNumbers) {
        std::ranges::sort(numbers);
        return;
    }
    const int bytes = (bits + 7) / 8;
    std::vector<std::array<std::uint32_t, 256>> counts(static_cast<std::size_t>(bytes));
    for (std::uint64_t number : numbers) {
        for (int byte = 0; byte < bytes; ++byte)
            ++counts[static_cast<std::size_t>(byte)][(number >> (8 * byte)) & 0xFF];
    }
    std::vector<std::uint64_t> other(numbers.size());
    for (int byte = 0; byte < bytes; ++byte) {
        auto& count = counts[static_cast<std::size_t>(byte)];
        if (std::ranges::find(count, numbers.size()) != count.end()) continue;  // one value for all
        std::uint32_t start = 0;
        for (std::uint32_t& each : count) start += std::exchange(each, start);
        for (std::uint64_t number : numbers) other[count[(number >> (8 * byte)) & 0xFF]++] = number;
        numbers.swap(other);
    }
}

std::vector<std::size_t> sortedIndexes(std::span<const MacPersonRow> rows, const MacGridKeys& keys,
                                       const std::vector<std::size_t>& kept, const MacGridSort& sort,
                                       const std::string& zoneId) {
    const LeadingLayout layout = layoutOf(keys, sort, kept.size());
    std::vector<std::size_t> result;
    result.reserve(kept.size());
    // What is sorted is a number per row, small enough to stay in the processor's nearest
    // caches. The last tie-break is the position in the list, so an unstable sort gives the
    // stable order.
    if (layout.whole) {
        // The flags and fields moved down to the lowest bits, the row's place below them.
        const int keyBits = layout.primaryBits + layout.nameBits + layout.idBits;
        const std::uint64_t atMask = (std::uint64_t{1} << layout.atBits) - 1;
        std::vector<std::uint64_t> leading(kept.size());
        for (std::size_t at = 0; at < kept.size(); ++at) {
            const std::uint64_t key = leadingKey(keys, keys.sort[kept[at]], sort, layout, std::nullopt);
            leading[at] = (key >> (62 - keyBits)) << layout.atBits | at;
        }
        sortNumbers(leading, 2 + keyBits + layout.atBits);
        for (std::uint64_t each : leading) result.push_back(kept[each & atMask]);
        return result;
    }
    // Only where the leading numbers may tie on different keys are the rows compared whole.
    std::vector<Ranked> ranked;
    const std::string zone = layout.exact ? std::string() : zoneId.empty() ? currentTimeZoneId() : zoneId;
    if (!layout.exact) ranked.reserve(kept.size());
    std::vector<Leading> leading;
    leading.reserve(kept.size());
    for (std::size_t at = 0; at < kept.size(); ++at) {
        const std::size_t index = kept[at];
        const MacGridKeys::SortKeys& row = keys.sort[index];
        std::optional<double> when;
        if (!layout.exact) {
            ranked.push_back(rank(rows[index], row, sort.key, zone));
            ranked.back().index = static_cast<std::uint32_t>(index);
            if (ranked.back().hasWhen) when = ranked.back().when;
        }
        leading.push_back({leadingKey(keys, row, sort, layout, when), static_cast<std::uint32_t>(at)});
    }
    if (layout.exact) {
        std::ranges::sort(leading, [](const Leading& a, const Leading& b) {
            return a.key != b.key ? a.key < b.key : a.at < b.at;
        });
    } else {
        std::ranges::sort(leading, [&](const Leading& a, const Leading& b) {
            if (a.key != b.key) return a.key < b.key;
            return before(ranked[a.at], ranked[b.at], sort);
        });
    }
    for (const Leading& each : leading) result.push_back(kept[each.at]);
    return result;
}

std::vector<MacPersonRow> rowsAt(const std::vector<MacPersonRow>& rows,
                                 const std::vector<std::size_t>& indexes) {
    std::vector<MacPersonRow> out;
    out.reserve(indexes.size());
    for (std::size_t index : indexes) out.push_back(rows[index]);
    return out;
}

}  // namespace orbit_grid_detail

using namespace orbit_grid_detail;

bool RankedNumbers::operator==(const RankedNumbers& other) const {
    return std::equal(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(size),
                      other.values.begin(), other.values.begin() + static_cast<std::ptrdiff_t>(other.size));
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
        std::string_view piece =
            day.substr(start, hyphen == std::string_view::npos ? std::string_view::npos : hyphen - start);
        if (!piece.empty()) {
            if (piece.size() > 9 ||
                !std::ranges::all_of(piece, [](char c) { return c >= '0' && c <= '9'; })) {
                return std::nullopt;
            }
            std::int64_t value = 0;
            for (char c : piece) value = value * 10 + (c - '0');
            parts.push_back(value);
        }
        if (hyphen == std::string_view::npos) break;
        start = hyphen + 1;
    }
    if (parts.size() != 3 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31)
        return std::nullopt;
    // Days from the first of the month on, so a day past the month's end runs on.
    return daysFromCivil(CivilDate{parts[0], static_cast<int>(parts[1]), 1}) + parts[2] - 1;
}

namespace {

thread_local std::uint64_t rowsPassed = 0;

}  // namespace

std::uint64_t rowsPassedHere() {
    return rowsPassed;
}

std::vector<std::size_t> shownIndexes(const std::vector<MacPersonRow>& rows, const MacGridKeys& keys,
                                      const MacGridFilter& filter, const MacGridSort& sort, Date now,
                                      const std::string& zoneId, const MacLinkedInMarks& marks) {
    if (keys.size() != rows.size()) return shownIndexes(rows, filter, sort, now, zoneId, marks);
    rowsPassed += rows.size();
    std::vector<std::size_t> kept;
    if (filter.isEmpty()) {
        kept.resize(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) kept[i] = i;
    } else {
        std::string q = MacPersonRow::fold(unicode::trimWhitespace(filter.search));
        std::optional<std::string> quietCutoff;
        if (filter.quietSince) quietCutoff = MacQuietSinceRules::cutoffDay(*filter.quietSince, now);
        const Prepared prepared = Prepared::make(filter, std::move(q), std::move(quietCutoff), now, marks);
        kept = matching(rows, keys, prepared);
    }
    return sortedIndexes(rows, keys, kept, sort, zoneId);
}

std::vector<std::size_t> shownIndexes(const std::vector<MacPersonRow>& rows, const MacGridFilter& filter,
                                      const MacGridSort& sort, Date now, const std::string& zoneId,
                                      const MacLinkedInMarks& marks) {
    return shownIndexes(rows, MacGridKeys::of(rows), filter, sort, now, zoneId, marks);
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
    return rowsAt(rows, sortedIndexes(rows, MacGridKeys::of(rows), all, sort, zoneId));
}

std::string countLine(std::int64_t total, std::int64_t shown, const std::string& locale) {
    return MacPeopleCopy::count(total, shown, locale);
}

}  // namespace plimsy::MacOrbitGrid

namespace plimsy {

namespace {

// What the keys take from a row's lines.
void readLineKeys(const MacPersonRow& row, MacGridKeys::FilterKeys& filter, MacGridKeys::SortKeys& sort) {
    using namespace MacOrbitGrid::orbit_grid_detail;
    filter.needsPlacing = row.needsPlacing();
    sort.placed = std::ranges::any_of(row.lines, [](const MacLine& line) { return line.ring.has_value(); });
    for (std::size_t slot = 0; slot < placementKeys.size(); ++slot)
        sort.placements[slot] = placementOf(row, placementKeys[slot]);
}

}  // namespace

void MacGridKeys::relined(std::span<const MacPersonRow> rows) {
    const std::size_t count = std::min(rows.size(), size());
    for (std::size_t i = 0; i < count; ++i) readLineKeys(rows[i], filter[i], sort[i]);
}

void MacGridKeys::relined(std::span<const MacPersonRow> rows, const std::set<std::size_t>& positions) {
    const std::size_t count = std::min(rows.size(), size());
    for (std::size_t i : positions)
        if (i < count) readLineKeys(rows[i], filter[i], sort[i]);
}

MacGridKeys MacGridKeys::of(std::span<const MacPersonRow> rows) {
    using namespace MacOrbitGrid::orbit_grid_detail;
    MacGridKeys keys;
    const std::size_t count = rows.size();
    keys.filter.resize(count);
    keys.sort.resize(count);

    // Each distinct text folded once: many rows share a tag, city or company.
    std::unordered_map<std::string, std::uint32_t> tagOfText, tagOfKey, companyOfText, companyOfKey;
    const auto placeOf = [](const std::string& text, std::unordered_map<std::string, std::uint32_t>& ofText,
                            std::unordered_map<std::string, std::uint32_t>& ofKey,
                            std::vector<std::string>& keyTexts) {
        if (auto found = ofText.find(text); found != ofText.end()) return found->second;
        std::string key = SyncPersonLabels::foldKey(text);
        auto [at, added] = ofKey.try_emplace(key, static_cast<std::uint32_t>(keyTexts.size()));
        if (added) keyTexts.push_back(std::move(key));
        ofText.emplace(text, at->second);
        return at->second;
    };
    std::unordered_map<std::string_view, std::uint32_t> cityOfText;  // a place in `cityTexts`
    std::vector<std::string> cityTexts;  // the city key of each distinct city text
    std::vector<std::uint32_t> cityOfRow(count);
    std::vector<std::string_view> names(count), ids(count);
    std::vector<double> lasts, addeds;
    std::vector<std::uint32_t> lastRows, addedRows;
    std::size_t searchBytes = 0;
    for (const MacPersonRow& row : rows) searchBytes += row.searchKey.size();
    keys.searches.reserve(searchBytes);
    for (std::size_t i = 0; i < count; ++i) {
        const MacPersonRow& row = rows[i];
        FilterKeys& filter = keys.filter[i];
        SortKeys& sort = keys.sort[i];
        filter.searchAt = static_cast<std::uint32_t>(keys.searches.size());
        filter.searchSize = static_cast<std::uint32_t>(row.searchKey.size());
        keys.searches += row.searchKey;
        filter.tagsAt = static_cast<std::uint32_t>(keys.tags.size());
        filter.tagCount = static_cast<std::uint32_t>(row.tags.size());
        for (const std::string& tag : row.tags)
            keys.tags.push_back(placeOf(tag, tagOfText, tagOfKey, keys.tagKeys));
        filter.company = placeOf(row.company, companyOfText, companyOfKey, keys.companyKeys);
        auto [city, added] = cityOfText.try_emplace(row.city(), static_cast<std::uint32_t>(cityTexts.size()));
        if (added) cityTexts.push_back(MacCityFold::key(row.city()));
        cityOfRow[i] = city->second;
        names[i] = row.sortName;
        ids[i] = row.id;

        readLineKeys(row, filter, sort);
        if (row.lastAt) {
            sort.lastWhen = row.lastAt->secondsSince1970;
            sort.hasLast = true;
        } else if (row.lastDay) {
            // Noon of the day, so that a day alone sorts among the times of that day.
            if (auto day = MacOrbitGrid::dayNumber(*row.lastDay)) {
                sort.lastWhen = static_cast<double>(*day) * 86400.0 + 43200.0;
                sort.hasLast = true;
            }
        }
        if (sort.hasLast) {
            lasts.push_back(sort.lastWhen);
            lastRows.push_back(static_cast<std::uint32_t>(i));
        }
        if (row.addedAt) {
            sort.addedWhen = row.addedAt->secondsSince1970;
            sort.hasAdded = true;
            addeds.push_back(sort.addedWhen);
            addedRows.push_back(static_cast<std::uint32_t>(i));
        }
    }

    std::vector<std::uint32_t> places, order;
    keys.lastName = textPlacesOf(names, places, &order);
    for (std::size_t i = 0; i < count; ++i) keys.sort[i].name = places[i];
    // Ids decide only between rows of one name: each row's id among those rows' ids.
    for (std::size_t start = 0, end = 0; start < order.size(); start = end) {
        end = start + 1;
        while (end < order.size() && places[order[end]] == places[order[start]]) ++end;
        if (end - start == 1) continue;
        const auto group = std::span(order).subspan(start, end - start);
        std::ranges::sort(group, [&](std::uint32_t a, std::uint32_t b) { return ids[a] < ids[b]; });
        std::uint32_t place = 0;
        for (std::size_t at = 0; at < group.size(); ++at) {
            if (at > 0 && ids[group[at - 1]] != ids[group[at]]) ++place;
            keys.sort[group[at]].id = place;
        }
        keys.lastId = std::max(keys.lastId, place);
    }
    // Distinct texts may fold to one key: each key's place among the distinct keys.
    keys.lastCity = textPlacesOf(std::vector<std::string_view>(cityTexts.begin(), cityTexts.end()), places);
    keys.cityKeys.resize(cityTexts.empty() ? 0 : keys.lastCity + 1);
    for (std::size_t i = 0; i < cityTexts.size(); ++i) keys.cityKeys[places[i]] = cityTexts[i];
    for (std::size_t i = 0; i < count; ++i) keys.filter[i].city = keys.sort[i].city = places[cityOfRow[i]];
    keys.lastLast = timePlacesOf(lasts, places);
    for (std::size_t i = 0; i < lastRows.size(); ++i) keys.sort[lastRows[i]].last = places[i];
    keys.lastAdded = timePlacesOf(addeds, places);
    for (std::size_t i = 0; i < addedRows.size(); ++i) keys.sort[addedRows[i]].added = places[i];
    return keys;
}

}  // namespace plimsy
