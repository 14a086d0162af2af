/*
 * Filters the rows by a folded search, sorts light keys that point back into them, and turns the
 * sorted keys into items, adding letter bands for the person column alone. One comparison gives a
 * column's first direction; the other direction is that result reversed. The cache repeats this
 * work when one of its three remembered inputs differs. It never compares the rows themselves, so
 * changed rows need a new token to be seen.
 */
#include "signals/firstrun/mac_alone_list.h"

#include <algorithm>
#include <limits>

#include "people/base/unicode.h"
#include "signals/cards/mac_people_copy.h"

namespace plimsy {

namespace mac_alone_list_detail {

// Holds pointers to the row's name and id instead of copies, so the rows must stay alive and
// unmoved while keys are in use.
struct SortKey {
    std::size_t index = 0;
    std::string letter;
    int rank = 0;
    const std::string* name = nullptr;
    const std::string* id = nullptr;
    double number = 0;
};

double numberOf(const MacPersonRow& row, MacAloneSort::Key key) {
    switch (key) {
        case MacAloneSort::Key::person:
            return 0;
        case MacAloneSort::Key::last:
            // An exact time wins over a day; the day is parsed only when there is no time.
            if (row.lastAt) return row.lastAt->sinceReference();
            if (row.lastDay)
                if (const auto day = MacPeopleCopy::parseDay(*row.lastDay)) return day->sinceReference();
            // Without a usable date the row sorts below every dated one, so it comes last in the
            // latest-first order.
            return std::numeric_limits<double>::lowest();
        case MacAloneSort::Key::messages:
            return static_cast<double>(row.msgsTotal);
        case MacAloneSort::Key::calls:
            return static_cast<double>(row.callsTotal);
    }
    return 0;
}

// Folded names are in NFC, so byte order is the order of their scalars.
bool before(const SortKey& a, const SortKey& b, MacAloneSort::Key key) {
    if (key == MacAloneSort::Key::person) {
        // The rank is compared before the letter because "#" is below "A" in byte order and would
        // otherwise lead the list.
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.letter != b.letter) return a.letter < b.letter;
    } else if (a.number != b.number) {
        return a.number > b.number;
    }
    // Equal numbers fall back to the name, then the id, so people with the same name keep a fixed
    // order although the sort is not stable.
    if (*a.name != *b.name) return *a.name < *b.name;
    return *a.id < *b.id;
}

}  // namespace mac_alone_list_detail

std::string_view rawValue(MacAloneSort::Key key) {
    switch (key) {
        case MacAloneSort::Key::person:
            return "person";
        case MacAloneSort::Key::last:
            return "last";
        case MacAloneSort::Key::messages:
            return "messages";
        case MacAloneSort::Key::calls:
            return "calls";
    }
    return "";
}

std::optional<MacAloneSort::Key> macAloneSortKeyFromRaw(std::string_view raw) {
    for (auto key : MacAloneSort::allKeys)
        if (rawValue(key) == raw) return key;
    return std::nullopt;
}

std::string MacAloneList::letter(const MacPersonRow& row) {
    // Tested on the shown name, so that the placeholder does not land under N.
    if (row.name == "No name") return other;
    for (char32_t c : unicode::toScalars(row.sortName)) {
        // Leading blanks are skipped; the first other character alone decides, so " bo" gives "B"
        // and "3 bo" gives "#".
        if (unicode::isWhiteSpace(c) || unicode::isNewline(c)) continue;
        if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 'A'));
        if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c));
        return other;
    }
    return other;
}

MacAloneList MacAloneList::build(const std::vector<MacPersonRow>& rows, const std::string& search,
                                 MacAloneSort sort) {
    using namespace mac_alone_list_detail;
    const std::string wanted = MacPersonRow::fold(unicode::trimWhitespace(search));
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MacPersonRow& row = rows[i];
        if (!wanted.empty() && row.searchKey.find(wanted) == std::string::npos) continue;
        SortKey key;
        key.index = i;
        key.letter = letter(row);
        key.rank = key.letter == other ? 1 : 0;
        key.name = &row.sortName;
        key.id = &row.id;
        key.number = numberOf(row, sort.key);
        keys.push_back(std::move(key));
    }
    std::ranges::sort(keys, [&sort](const SortKey& a, const SortKey& b) { return before(a, b, sort.key); });
    // Flips everything, ties included: "#" then comes before Z, and people without a date come
    // first.
    if (sort.reversed) std::ranges::reverse(keys);

    MacAloneList list;
    list.shown = static_cast<std::int64_t>(keys.size());
    // Room for the most bands possible, 26 letters and "#"; sorting keeps equal letters together,
    // so no band appears twice.
    list.items.reserve(keys.size() + 27);
    const std::string* previous = nullptr;
    for (const SortKey& key : keys) {
        if (sort.key == MacAloneSort::Key::person && (!previous || *previous != key.letter))
            list.items.push_back(MacAloneItem::bandOf(key.letter));
        previous = &key.letter;
        list.items.push_back(MacAloneItem::person(key.index, rows[key.index].id));
    }
    return list;
}

const MacAloneList& MacAloneListCache::list(const std::vector<MacPersonRow>& rows,
                                            const std::string& rowsToken, const std::string& searchText,
                                            MacAloneSort sortNow) {
    // The returned reference is to the cache's own list, whose content the next rebuild replaces.
    if (token && *token == rowsToken && search == searchText && sort == sortNow) return cached;
    cached = MacAloneList::build(rows, searchText, sortNow);
    token = rowsToken;
    search = searchText;
    sort = sortNow;
    ++builds;
    return cached;
}

}  // namespace plimsy
