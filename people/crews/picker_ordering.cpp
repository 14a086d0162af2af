/*
 * Orders and filters the rows of the people picker, without keeping state between calls. closest()
 * is the basic comparison, and frequent() falls back on it for equal message counts. suggested()
 * merges three sources into one list without repeats, using the ranks directly. matches() compares
 * query and fields after the same fold(), while crewOrder() and linkKey() stand on their own.
 */
#include "people/crews/picker_ordering.h"

#include <algorithm>
#include <set>

#include "people/base/unicode.h"
#include "people/handles/handle_key.h"

namespace plimsy::PickerOrdering {

namespace {

// The smallest ring number counts as the closest. A row without placements gives nothing, which
// closest() puts last.
std::optional<int> bestRing(const PickerRow& row) {
    std::optional<int> best;
    for (const auto& placement : row.placements) {
        int ring = static_cast<int>(placement.ring());
        if (!best || ring < *best) best = ring;
    }
    return best;
}

// Words split at every character that is neither a letter nor a number.
void appendWords(const std::string& folded, std::vector<std::u32string>& words) {
    std::u32string word;
    for (char32_t c : unicode::toScalars(folded)) {
        if (unicode::isLetter(c) || unicode::hasNumericType(c)) {
            word.push_back(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is collected.
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
}

}  // namespace

std::string fold(std::string_view text) {
    std::string folded = unicode::fold(text, {true, true, false}, "en_US_POSIX");
    auto isSpaceOrTab = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t start = 0, end = folded.size();
    while (start < end && isSpaceOrTab(folded[start])) ++start;
    while (end > start && isSpaceOrTab(folded[end - 1])) --end;
    // Text made only of spaces and tabs leaves start equal to end, and the result is empty.
    return folded.substr(start, end - start);
}

bool closest(const PickerRow& a, const PickerRow& b, const RankMap& rank) {
    auto ringA = bestRing(a), ringB = bestRing(b);
    // Past this test the two differ, so at most one is missing and the checks below cover each
    // case. The later comparisons follow the same pattern.
    if (ringA != ringB) {
        if (!ringA) return false;
        if (!ringB) return true;
        return *ringA < *ringB;
    }
    if (a.lastTouch != b.lastTouch) {
        if (!a.lastTouch) return false;
        if (!b.lastTouch) return true;
        return *a.lastTouch > *b.lastTouch;
    }
    if (!rank.empty()) {
        auto rankA = rank.find(a.id), rankB = rank.find(b.id);
        bool hasA = rankA != rank.end(), hasB = rankB != rank.end();
        // A person missing from the map goes after a ranked one; if both are missing, the name
        // decides.
        if (hasA != hasB) return hasA;
        if (hasA && rankA->second != rankB->second) return rankA->second < rankB->second;
    }
    return unicode::localizedStandardCompare(a.displayName, b.displayName) < 0;
}

std::vector<PickerRow> frequent(const std::vector<PickerRow>& rows, const RankMap& rank) {
    std::vector<PickerRow> kept;
    for (const auto& row : rows)
        if (row.messages90d && *row.messages90d >= 1) kept.push_back(row);
    std::stable_sort(kept.begin(), kept.end(), [&](const PickerRow& a, const PickerRow& b) {
        // Reading the counts without a check relies on the filter above, which keeps only rows
        // that have one.
        if (*a.messages90d != *b.messages90d) return *a.messages90d > *b.messages90d;
        return closest(a, b, rank);
    });
    return kept;
}

std::vector<PickerRow> suggested(const std::vector<PickerRow>& rows, const std::vector<std::string>& link,
                                 const std::vector<std::string>& calendar,
                                 const std::map<std::string, std::int64_t>& month, const RankMap& rank) {
    std::map<std::string, const PickerRow*> byID;
    // Stores pointers into `rows`, which stays unchanged during the call. If an id occurs twice,
    // the first row is kept.
    for (const auto& row : rows) byID.emplace(row.id, &row);
    std::vector<PickerRow> out;
    std::set<std::string> taken;
    auto add = [&](const std::string& id, std::string_view reason) {
        auto found = byID.find(id);
        // The lookup comes first, so ids without a row are ignored and not marked as taken. An id
        // already taken keeps its earlier reason, which makes the order of the add() calls below
        // the priority of the sources.
        if (found == byID.end() || !taken.insert(id).second) return;
        // Copies the row, so the reason is set on the result and not on the caller's row.
        PickerRow row = *found->second;
        row.reason = std::string(reason);
        out.push_back(std::move(row));
    };
    for (const auto& id : link) add(id, reasonLink);
    for (const auto& id : calendar) add(id, reasonCalendar);
    std::vector<std::pair<std::string, std::int64_t>> texted;
    for (const auto& [id, count] : month)
        if (count >= 1) texted.emplace_back(id, count);
    auto rankOf = [&](const std::string& id) {
        auto found = rank.find(id);
        return found == rank.end() ? std::optional<std::int64_t>() : found->second;
    };
    std::stable_sort(texted.begin(), texted.end(), [&](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        if (!rank.empty()) {
            auto rankA = rankOf(a.first), rankB = rankOf(b.first);
            if (rankA != rankB) {
                if (!rankA) return false;
                if (!rankB) return true;
                return *rankA < *rankB;
            }
        }
        // The ids come from a map and are unique, so this last step leaves no ties.
        return a.first < b.first;
    });
    // The limit applies to the candidates, not to the rows added. If 3 of the top ten are already
    // listed through the link or calendar, at most 7 more are added.
    for (std::size_t i = 0; i < texted.size() && i < 10; ++i) add(texted[i].first, reasonMonth);
    return out;
}

bool crewOrder(const Crew& a, const Crew& b) {
    if (a.lastSentAt && b.lastSentAt && *a.lastSentAt != *b.lastSentAt) return *a.lastSentAt > *b.lastSentAt;
    if (a.lastSentAt && !b.lastSentAt) return true;
    if (!a.lastSentAt && b.lastSentAt) return false;
    // Reached when both crews were last sent to at the same time or neither ever was.
    if (a.createdAt != b.createdAt) return a.createdAt > b.createdAt;
    return a.id < b.id;
}

bool matches(std::string_view query, const std::vector<std::string>& fields) {
    std::vector<std::u32string> wanted;
    // The query splits at spaces only.
    std::u32string piece;
    for (char32_t c : unicode::toScalars(fold(query))) {
        if (c == U' ') {
            if (!piece.empty()) wanted.push_back(std::move(piece));
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    if (!piece.empty()) wanted.push_back(std::move(piece));
    if (wanted.empty()) return true;
    std::vector<std::u32string> pool;
    // The words of all fields share one pool, so different query words may match in different
    // fields.
    for (const auto& field : fields) appendWords(fold(field), pool);
    // The order of the query words does not matter: "sm an" matches "Ann Smith", while "nn" does
    // not, since only beginnings count.
    return std::all_of(wanted.begin(), wanted.end(), [&](const std::u32string& word) {
        return std::any_of(pool.begin(), pool.end(), [&](const std::u32string& have) {
            return have.size() >= word.size() && have.compare(0, word.size(), word) == 0;
        });
    });
}

std::optional<std::string> linkKey(const std::optional<Url>& url, std::string_view salt) {
    if (!url) return std::nullopt;
    // Both parts of the key are made from this normalised text, so links ending in "/A//" and "/a"
    // get the same key if the rest agrees. Changing the lower-casing or the trimming changes the
    // keys and breaks matches with those made before.
    std::string text = unicode::lowercased(url->absoluteString());
    while (!text.empty() && text.back() == '/') text.pop_back();
    return HandleKey::fingerprint(text) + HandleKey::key(salt, text).substr(0, 16);
}

}  // namespace plimsy::PickerOrdering
