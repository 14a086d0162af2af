#include "signals/grid/mac_orbit_grid.h"

#include <algorithm>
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

std::vector<std::int64_t> lineTuple(const MacLine& line, MacGridSort::Key key) {
    std::int64_t ring = ringPosition(*line.ring);
    std::int64_t type = typePosition(line.layer);
    switch (key) {
        case MacGridSort::Key::ringType: return {ring, type};
        case MacGridSort::Key::typeRing: return {type, ring};
        default: return {pullRank(line), type, ring};
    }
}

// City keys of one pass, each distinct city parsed and folded once.
using CityKeyMemo = std::unordered_map<std::string, std::string>;

Ranked rank(const MacPersonRow& row, MacGridSort::Key key, const std::string& zoneId, CityKeyMemo& cityKeys) {
    Ranked ranked;
    ranked.row = &row;
    ranked.placed = std::ranges::any_of(row.lines, [](const MacLine& line) { return line.ring.has_value(); });
    switch (key) {
        case MacGridSort::Key::ringType:
        case MacGridSort::Key::typeRing:
        case MacGridSort::Key::pullTypeRing:
            for (const MacLine& line : row.lines) {
                if (!line.ring) continue;
                auto tuple = lineTuple(line, key);
                if (ranked.numbers.empty() || tuple < ranked.numbers) ranked.numbers = std::move(tuple);
            }
            break;
        case MacGridSort::Key::last:
            if (row.lastAt) {
                ranked.when = row.lastAt->secondsSince1970;
            } else if (row.lastDay) {
                if (auto day = dayNumber(*row.lastDay)) ranked.when = static_cast<double>(*day) * 86400.0 + 43200.0;
            }
            break;
        case MacGridSort::Key::lastCounts:
            if (row.lastAt) {
                ranked.when = static_cast<double>(daysFromCivil(civilInZone(*row.lastAt, zoneId).date));
            } else if (row.lastDay) {
                if (auto day = dayNumber(*row.lastDay)) ranked.when = static_cast<double>(*day);
            }
            ranked.numbers = {-row.msgs90d, -row.msgsTotal};
            break;
        case MacGridSort::Key::city: {
            auto found = cityKeys.find(row.city());
            if (found == cityKeys.end()) found = cityKeys.emplace(row.city(), MacCityFold::key(row.city())).first;
            ranked.text = found->second;
            break;
        }
        case MacGridSort::Key::added:
            if (row.addedAt) ranked.when = row.addedAt->secondsSince1970;
            break;
        case MacGridSort::Key::name: break;
    }
    return ranked;
}

// Whether a comes before b.
bool before(const Ranked& a, const Ranked& b, const MacGridSort& sort) {
    if (a.placed != b.placed) return a.placed;
    if (a.when && b.when) {
        if (*a.when != *b.when) return sort.reversed ? *a.when < *b.when : *a.when > *b.when;
    } else if (a.when || b.when) {
        return a.when.has_value();
    }
    if (a.text && b.text) {
        if (*a.text != *b.text) return sort.reversed ? *a.text > *b.text : *a.text < *b.text;
    } else if (a.text || b.text) {
        return a.text.has_value();
    }
    if (a.numbers != b.numbers) return sort.reversed ? a.numbers > b.numbers : a.numbers < b.numbers;
    const std::string& nameA = a.row->sortName;
    const std::string& nameB = b.row->sortName;
    if (nameA != nameB) {
        bool nameReversed = sort.key == MacGridSort::Key::name && sort.reversed;
        return nameReversed ? nameA > nameB : nameA < nameB;
    }
    return a.row->id < b.row->id;
}

std::vector<std::size_t> sortedIndexes(const std::vector<MacPersonRow>& rows, std::vector<std::size_t> kept,
                                       const MacGridSort& sort, const std::string& zoneId) {
    std::string zone = zoneId.empty() ? currentTimeZoneId() : zoneId;
    std::vector<Ranked> ranked;
    ranked.reserve(kept.size());
    CityKeyMemo cityKeys;
    for (std::size_t index : kept) ranked.push_back(rank(rows[index], sort.key, zone, cityKeys));
    std::vector<std::size_t> order(kept.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return before(ranked[a], ranked[b], sort); });
    std::vector<std::size_t> result;
    result.reserve(order.size());
    for (std::size_t i : order) result.push_back(kept[i]);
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
