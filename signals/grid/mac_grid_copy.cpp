/*
 * Produces the words around the grid: sort names and headers, titles and results of bulk edits,
 * skip notices and filter pills. The functions are text builders with no shared state, and the
 * smaller ones feed the larger: people supplies the counted noun for the bulk messages, while
 * sheetTitle and pillWords supply the pill. pillWords is also what the filter line reads, so a
 * change there shows in both places. Singular forms are chosen by count == 1, so 0 takes the
 * plural.
 */
#include "signals/grid/mac_grid_copy.h"

#include <algorithm>

#include "people/base/number_format.h"
#include "people/base/unicode.h"
#include "people/model/placement.h"
#include "signals/grid/mac_orbit_grid.h"
#include "signals/grid/mac_tags_copy.h"

namespace plimsy::MacGridCopy {

namespace grid_copy_detail {
constexpr std::string_view dot = " \u00b7 ";

// The first name is the one a pill spells out, so the order is visible. Names the comparison
// treats as equal keep the set's order, which makes the result repeatable.
std::vector<std::string> inNameOrder(const std::set<std::string>& names, const std::string& locale) {
    std::vector<std::string> list(names.begin(), names.end());
    std::ranges::stable_sort(list, [&](const std::string& a, const std::string& b) {
        return unicode::localizedStandardCompare(a, b, locale) < 0;
    });
    return list;
}
}  // namespace grid_copy_detail

using grid_copy_detail::dot;

std::string_view checkSymbol(bool on) {
    return on ? "checkmark.square.fill" : "square";
}

std::string_view sortName(MacGridSort::Key key) {
    switch (key) {
        case MacGridSort::Key::ringType:
            return "Ring, then Type";
        case MacGridSort::Key::typeRing:
            return "Type, then Ring";
        case MacGridSort::Key::last:
            return "Last messaged";
        case MacGridSort::Key::lastCounts:
            return "Last messaged, then counts";
        case MacGridSort::Key::pullTypeRing:
            return "Pull, then Type, then Ring";
        case MacGridSort::Key::city:
            return "City";
        case MacGridSort::Key::name:
            return "Name";
        case MacGridSort::Key::added:
            return "Added, newest";
    }
    // The switch has no default, so a compiler can warn when a new key lacks a name; the empty
    // string is for values outside the enum.
    return "";
}

std::string sortButton(const MacGridSort& sort) {
    std::string text = "Sort" + std::string(dot) + std::string(sortName(sort.key));
    if (sort.reversed) text += std::string(dot) + "reversed";
    // This arrow is fixed and does not tell the direction: a reversed sort by name reads "Sort ·
    // Name · reversed ▾".
    return text + " \u25be";
}

std::string header(std::string_view title, std::optional<bool> direction) {
    if (!direction) return std::string(title);
    // Three states: an absent direction gives the bare title above, true points up and false
    // points down.
    return std::string(title) + (*direction ? " \u25b4" : " \u25be");
}

// The flag here is reversed, not the arrow's direction as in header, so the two arguments are not
// interchangeable.
std::string spokenHeader(std::string_view title, std::optional<bool> reversed) {
    if (!reversed) return std::string(title);
    return std::string(title) + (*reversed ? ", sorted, reversed" : ", sorted");
}

std::string people(std::int64_t count, const std::string& locale) {
    if (count == 1) return "1 person";
    return formatWholeNumber(count, locale) + " people";
}

std::string bulkTagTitle(std::int64_t count, const std::string& locale) {
    return "Tags" + std::string(dot) + people(count, locale);
}

std::string bulkCityTitle(std::int64_t count, const std::string& locale) {
    return "City" + std::string(dot) + people(count, locale);
}

std::string taggedMany(std::int64_t count, std::string_view tag, const std::string& locale) {
    // Three people and the tag climbing give "3 people · tagged climbing".
    return people(count, locale) + std::string(dot) + "tagged " + std::string(tag);
}

std::string untaggedMany(std::int64_t count, std::string_view tag, const std::string& locale) {
    return people(count, locale) + std::string(dot) + "untagged " + std::string(tag);
}

// Takes the first non-empty piece between commas: "Oslo, Norway" gives "Oslo", and ",Oslo" skips
// the empty piece before the comma and also gives "Oslo". Text of nothing but commas, or empty
// text, comes back whole.
std::string shortCity(std::string_view city) {
    std::size_t start = 0;
    // start may equal the size after a trailing comma; substr accepts that and yields an empty
    // piece, and the loop then breaks.
    while (start <= city.size()) {
        std::size_t comma = city.find(',', start);
        std::string_view piece =
            city.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (!piece.empty()) return std::string(piece);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return std::string(city);
}

std::string cityMany(std::int64_t count, std::string_view city, const std::string& locale) {
    return people(count, locale) + std::string(dot) + "city \u2192 " + shortCity(city);
}

std::string cityClearedMany(std::int64_t count, const std::string& locale) {
    return people(count, locale) + std::string(dot) + "city cleared";
}

std::string skippedNotOnIPhone(std::int64_t count, const std::string& locale) {
    // Noun and verb change together, so each form is written out whole.
    std::string head =
        count == 1 ? "1 checked person isn't" : formatWholeNumber(count, locale) + " checked people aren't";
    return head + " in your iPhone's contacts" + std::string(dot) + "they are skipped";
}

std::string skipped(std::int64_t count, const std::string& locale) {
    std::string head = count == 1 ? "1 checked person isn't placed"
                                  : formatWholeNumber(count, locale) + " checked people aren't placed";
    return head + std::string(dot) + "they are skipped";
}

std::string_view sheetTitle(MacFilterField field) {
    switch (field) {
        case MacFilterField::type:
            return "Type";
        case MacFilterField::ring:
            return "Ring";
        case MacFilterField::company:
            return "Company";
        case MacFilterField::city:
            return "City";
        case MacFilterField::quiet:
            return "Quiet since";
        case MacFilterField::tag:
            return "Tag";
        case MacFilterField::added:
            return "Added";
        case MacFilterField::linkedIn:
            return LinkedInFilterWords::title;
    }
    return "";
}

std::vector<std::string> pillWords(MacFilterField field, const MacGridFilter& filter,
                                   const std::string& locale) {
    std::vector<std::string> words;
    switch (field) {
        case MacFilterField::type:
            // Walks the fixed order rather than the set, so the word shown first follows
            // typeOrder.
            for (Layer layer : MacOrbitGrid::typeOrder) {
                if (filter.types.contains(layer)) words.emplace_back(plimsy::name(layer));
            }
            break;
        case MacFilterField::ring:
            for (Ring ring : allRings) {
                if (filter.rings.contains(ring)) words.emplace_back(filterName(ring));
            }
            break;
        case MacFilterField::company:
            words = grid_copy_detail::inNameOrder(filter.companies, locale);
            break;
        case MacFilterField::city:
            words = grid_copy_detail::inNameOrder(filter.cities, locale);
            break;
        case MacFilterField::tag:
            words = grid_copy_detail::inNameOrder(filter.tags, locale);
            break;
        case MacFilterField::quiet:
            if (filter.quietSince) words.emplace_back(MacTagsCopy::quiet(*filter.quietSince));
            break;
        case MacFilterField::added:
            if (filter.addedWithin) words.push_back(MacAddedCopy::pillWord(*filter.addedWithin));
            break;
        case MacFilterField::linkedIn:
            // Qualified because the local vector words hides the function of that name.
            if (filter.linkedIn) words.emplace_back(::plimsy::words(*filter.linkedIn));
            break;
    }
    return words;
}

std::string pill(MacFilterField field, const std::vector<std::string>& words) {
    std::string text = std::string(sheetTitle(field)) + std::string(dot);
    // Returns before front is called on an empty vector; City without a choice reads "City · any".
    if (words.empty()) return text + "any";
    text += words.front();
    // Three cities sorted as Oslo, Rome, Turin read "City · Oslo +2".
    if (words.size() > 1) text += " +" + formatWholeNumber(static_cast<std::int64_t>(words.size() - 1));
    return text;
}

std::string pill(MacFilterField field, const MacGridFilter& filter, const std::string& locale) {
    return pill(field, pillWords(field, filter, locale));
}

}  // namespace plimsy::MacGridCopy
