/*
 * Lists crews in name order by pairing each with its lower-cased name, sorting the pairs and then
 * dropping the sort names, so the choices keep the names as written.
 */
#include "signals/synchost/mac_crew_choice.h"

#include <algorithm>

#include <unicode/locid.h>

#include "people/base/unicode.h"

namespace plimsy {

std::vector<MacCrewChoice> MacCrewChoice::list(const std::map<std::string, SyncCrew>& crews,
                                               const std::string& locale) {
    std::string where = locale.empty() ? icu::Locale::getDefault().getName() : locale;
    std::vector<std::pair<std::string, MacCrewChoice>> keyed;
    keyed.reserve(crews.size());
    for (const auto& [id, crew] : crews)
        keyed.push_back({unicode::lowercased(crew.name, where.c_str()),
                         MacCrewChoice{crew.id, crew.name, crew.count(), crew.smart.value_or(false)}});
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // "Gym" and "gym" have the same sort name, so the id decides: the one with id "a" comes
        // before the one with id "b".
        if (int order = unicode::compareNfc(a.first, b.first); order != 0) return order < 0;
        return a.second.id < b.second.id;
    });
    std::vector<MacCrewChoice> result;
    result.reserve(keyed.size());
    for (auto& [_, choice] : keyed) result.push_back(std::move(choice));
    return result;
}

}  // namespace plimsy
