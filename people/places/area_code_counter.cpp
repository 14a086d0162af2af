/*
 * Indexes people by area code once, then counts how many different people hold at least one of the
 * codes asked for.
 */
#include "people/places/area_code_counter.h"

#include <unordered_set>

namespace plimsy {

AreaCodeCounter::AreaCodeCounter(const std::vector<std::vector<std::string>>& people) {
    for (std::size_t i = 0; i < people.size(); ++i) {
        // Repeated codes of one person are dropped, so the size of a code's list is a count of
        // people.
        std::unordered_set<std::string> codes(people[i].begin(), people[i].end());
        for (const std::string& code : codes) byCode_[code].push_back(i);
    }
}

std::int64_t AreaCodeCounter::count(const std::vector<std::string>& codes) const {
    if (codes.size() == 1) {
        auto it = byCode_.find(codes.front());
        return it == byCode_.end() ? 0 : static_cast<std::int64_t>(it->second.size());
    }
    // With several codes, a person who holds two of them must count once, so positions are merged
    // in a set.
    std::unordered_set<std::size_t> people;
    for (const std::string& code : codes) {
        auto it = byCode_.find(code);
        if (it != byCode_.end()) people.insert(it->second.begin(), it->second.end());
    }
    return static_cast<std::int64_t>(people.size());
}

}  // namespace plimsy
