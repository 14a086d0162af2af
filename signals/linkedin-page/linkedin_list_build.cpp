/*
 * Turns stored connection records into list rows, chip choices, the queue of matches to confirm
 * and the ordered display list, and marks phone keys with a LinkedIn company. The rows made by
 * rows() are the input of the rest. list() filters and sorts pointers into that shared vector,
 * then hands back positions in it, so no row is copied. The row sorts written here are stable and
 * end in the folded search key, so full ties keep their input order.
 */
#include "signals/linkedin-page/linkedin_list_build.h"

#include <algorithm>

namespace plimsy {

namespace LinkedInListBuild {

namespace {

// Only counts are compared, so the tally {Acme: 2, Beta: 5, Core: 2} gives Beta, Acme, Core. The
// limit cuts after ranking, so it drops the rarest texts.
std::vector<std::string> rankedTexts(const std::map<std::string, std::int64_t>& tally) {
    std::vector<std::pair<std::string, std::int64_t>> ranked(tally.begin(), tally.end());
    // The map is in text order already: a stable sort by count keeps texts ascending within a count.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> out;
    for (std::size_t i = 0; i < ranked.size() && i < optionLimit; ++i) out.push_back(ranked[i].first);
    return out;
}

// A row without a score counts as -1, so in a highest-first order it still comes after a row that
// scored 0.
double scoreOrNone(const LinkedInListRow& row) {
    return row.row().reachBackOutScore.value_or(-1.0);
}

// Sorts rows held elsewhere: moving pointers costs nothing, moving the rows a copy each.
void sortByList(std::vector<const LinkedInListRow*>& rows, LinkedInListSort sort) {
    using Row = const LinkedInListRow*;
    // The last tie-break of each sort. The key starts with the folded name, so rows equal in the
    // main value read by name.
    const auto byKey = [](Row a, Row b) { return a->searchKey < b->searchKey; };
    switch (sort) {
        case LinkedInListSort::reachBackOut:
            std::stable_sort(rows.begin(), rows.end(), [&](Row a, Row b) {
                if (scoreOrNone(*a) != scoreOrNone(*b)) return scoreOrNone(*a) > scoreOrNone(*b);
                return byKey(a, b);
            });
            break;
        case LinkedInListSort::mostHistory:
            std::stable_sort(rows.begin(), rows.end(), [&](Row a, Row b) {
                if (a->row().messageCount != b->row().messageCount)
                    return a->row().messageCount > b->row().messageCount;
                return byKey(a, b);
            });
            break;
        case LinkedInListSort::recentlyConnected:
            std::stable_sort(rows.begin(), rows.end(), [&](Row a, Row b) {
                const auto& x = a->row().connectedOn;
                const auto& y = b->row().connectedOn;
                // When just one row has a date, that row goes first. Past this line both have one
                // or both lack one, which is why testing x alone is enough before reading *y.
                if (x.has_value() != y.has_value()) return x.has_value();
                if (x && *x != *y) return *x > *y;
                return byKey(a, b);
            });
            break;
        case LinkedInListSort::aToZ:
            std::stable_sort(rows.begin(), rows.end(), byKey);
            break;
    }
}

}  // namespace

std::vector<LinkedInListRow> rows(const std::vector<LinkedInRecord>& records) {
    std::vector<LinkedInListRow> out;
    out.reserve(records.size());
    for (const LinkedInRecord& record : records) out.emplace_back(record);
    return out;
}

// Moves each record into its row, then clears the vector so the caller is left with an empty one
// and not with moved-from records.
std::vector<LinkedInListRow> rows(std::vector<LinkedInRecord>&& records) {
    std::vector<LinkedInListRow> out;
    out.reserve(records.size());
    for (LinkedInRecord& record : records) out.emplace_back(std::move(record));
    records.clear();
    return out;
}

LinkedInListOptions options(const std::vector<LinkedInListRow>& rows) {
    std::map<std::string, std::int64_t> companies, titles, eras;
    for (const LinkedInListRow& row : rows) {
        const LinkedInRow& r = row.row();
        // An empty company or title is no choice, so it is left out of the tally.
        if (!r.company.empty()) ++companies[r.company];
        if (!r.title.empty()) ++titles[r.title];
        if (r.sharedEra) ++eras[r.sharedEra->employer];
    }
    return {rankedTexts(companies), rankedTexts(titles), rankedTexts(eras)};
}

std::vector<LinkedInListRow> toConfirm(const std::vector<LinkedInListRow>& rows) {
    std::vector<LinkedInListRow> out;
    for (const LinkedInListRow& row : rows)
        if (row.row().match.kind == LinkedInMatch::Kind::likely && !row.record.phoneHoldsNoOne &&
            !row.row().archived)
            out.push_back(row);
    // Ranks 1, none and 2 come out as 1, 2, none, since a missing rank counts as 9; score and then
    // search key decide only within equal ranks.
    std::stable_sort(out.begin(), out.end(), [](const LinkedInListRow& a, const LinkedInListRow& b) {
        const std::int64_t rankA = a.row().matchRank.value_or(9), rankB = b.row().matchRank.value_or(9);
        if (rankA != rankB) return rankA < rankB;
        if (scoreOrNone(a) != scoreOrNone(b)) return scoreOrNone(a) > scoreOrNone(b);
        return a.searchKey < b.searchKey;
    });
    return out;
}

LinkedInList list(const LinkedInListRows::Source& rows, const LinkedInCounts& counts,
                  const LinkedInListFilter& filter, LinkedInListSort sort, const LinkedInListOptions& options,
                  const std::vector<std::string>& previous, const std::optional<LinkedInHeaderSort>& header,
                  const std::map<std::string, std::vector<LinkedInPlace>>& phonePlaces) {
    LinkedInList out;
    out.counts = counts;
    out.options = options;
    // Folded once here because passes() needs the same text for each row.
    const std::string folded = filter.foldedSearch();
    const bool emptyFilter = filter.isEmpty();
    // A lasting empty vector lets the choice below yield a reference on both sides; a temporary
    // there would make it copy the places of each row.
    static const std::vector<LinkedInPlace> noPlaces;
    std::vector<const LinkedInListRow*> listed;
    for (const LinkedInListRow& row : *rows) {
        if (row.row().archived) continue;
        // Held rows skip the field tests and the history rule, but the archived test comes first,
        // so an archived row stays out even when held.
        if (filter.held.count(row.id())) {
            listed.push_back(&row);
            continue;
        }
        const auto places = phonePlaces.find(row.id());
        if (!filter.passes(row, folded, places == phonePlaces.end() ? noPlaces : places->second)) continue;
        // A row that fails a field test never gets here, so the hidden count holds just those rows
        // that showEveryone would bring in.
        if (row.row().hasHistory || !emptyFilter || filter.showEveryone) {
            listed.push_back(&row);
        } else {
            ++out.hiddenWithoutHistory;
        }
    }
    if (header) {
        header->sort(listed);
    } else {
        sortByList(listed, sort);
    }
    // Puts held rows back after sorting, one at a time in address order. With previous [a, b, c],
    // held {b} and a new order [c, a, b], b is taken out, leaving [c, a], and goes in at 1, giving
    // [c, b, a]. A held row missing from either list is left where the sort put it.
    if (!filter.held.empty() && !previous.empty()) {
        for (const std::string& url : filter.held) {
            const auto was = std::find(previous.begin(), previous.end(), url);
            if (was == previous.end()) continue;
            const auto now = std::find_if(listed.begin(), listed.end(),
                                          [&url](const LinkedInListRow* row) { return row->id() == url; });
            if (now == listed.end()) continue;
            // The pointer is saved first because erase invalidates `now`.
            const LinkedInListRow* moving = *now;
            listed.erase(now);
            // The old position is capped at the current length: a row once at 7 goes to the end of
            // a list that now has 4 others.
            const auto at = static_cast<std::size_t>(was - previous.begin());
            listed.insert(listed.begin() + static_cast<std::ptrdiff_t>(std::min(at, listed.size())), moving);
        }
    }
    std::vector<std::uint32_t> order;
    order.reserve(listed.size());
    // Subtracting from data() gives the position, which holds only because the listed pointers
    // point into *rows itself and not into copies.
    for (const LinkedInListRow* row : listed) order.push_back(static_cast<std::uint32_t>(row - rows->data()));
    out.rows = LinkedInListRows(rows, std::move(order));
    return out;
}

}  // namespace LinkedInListBuild

namespace LinkedInMarks {

// emplace keeps a mark already there and insert_or_assign replaces it, so confirmed beats pending
// in either row order. A key on a likely row of Acme and a confirmed row of Beta ends as confirmed
// Beta whichever comes first.
std::map<std::string, LinkedInGridMark> index(const std::vector<LinkedInListRow>& rows) {
    std::map<std::string, LinkedInGridMark> marks;
    for (const LinkedInListRow& row : rows) {
        const auto kind = row.row().match.kind;
        if (row.row().archived || row.record.phoneHoldsNoOne) continue;
        if (kind == LinkedInMatch::Kind::likely) {
            for (const std::string& key : row.record.matchKeys)
                marks.emplace(key, LinkedInGridMark::pending(row.row().company));
        } else if (kind == LinkedInMatch::Kind::confirmed) {
            for (const std::string& key : row.record.matchKeys)
                marks.insert_or_assign(key, LinkedInGridMark::confirmed(row.row().company));
        }
    }
    return marks;
}

// The order of `keys` decides, not the kind of mark: a pending mark on the first key is returned
// even if a later key is confirmed.
std::optional<LinkedInGridMark> mark(const std::vector<std::string>& keys,
                                     const std::map<std::string, LinkedInGridMark>& index) {
    for (const std::string& key : keys) {
        const auto found = index.find(key);
        if (found != index.end()) return found->second;
    }
    return std::nullopt;
}

}  // namespace LinkedInMarks

}  // namespace plimsy
