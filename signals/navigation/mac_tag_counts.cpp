/*
 * Counts people per tag in a hash map, then sorts the totals. A set for each row removes repeats
 * first, so a row tagged "chess" twice adds one.
 */
#include "signals/navigation/mac_tag_counts.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>

#include "people/places/place_text.h"

namespace plimsy {

std::vector<MacTagCount> MacNav::tagCounts(const std::vector<MacPersonRow>& rows) {
    std::unordered_map<std::string, std::int64_t> countByTag;
    for (const MacPersonRow& row : rows) {
        std::set<std::string_view> distinct(row.tags.begin(), row.tags.end());
        for (std::string_view tag : distinct)
            if (!tag.empty()) ++countByTag[std::string(tag)];
    }
    std::vector<MacTagCount> counts;
    counts.reserve(countByTag.size());
    for (auto& [tag, people] : countByTag) counts.push_back({tag, people});
    // The map's order is unspecified, so the comparator must settle each pair. Where the collator
    // puts neither "Chess" nor "chess" first, the exact text decides, and "Chess" leads.
    std::sort(counts.begin(), counts.end(), [](const MacTagCount& a, const MacTagCount& b) {
        if (a.people != b.people) return a.people > b.people;
        if (placetext::localizedCaseInsensitiveBefore(a.tag, b.tag)) return true;
        if (placetext::localizedCaseInsensitiveBefore(b.tag, a.tag)) return false;
        return a.tag < b.tag;  // equal to the collator: a steady order all the same
    });
    return counts;
}

}  // namespace plimsy
