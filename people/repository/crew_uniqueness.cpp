/*
 * Looks for a crew that a new one would repeat, first by its people and then by its name. People
 * are compared as sets and names by their folded key, so order, repeats and letter case make no
 * difference. The searches return a copy of the first match in the given order.
 */
#include "people/repository/crew_uniqueness.h"

#include <set>

#include "people/model/member_tag.h"

namespace plimsy::CrewUniqueness {

// An empty key is turned into nothing because it would otherwise equal the key of any crew whose
// name also folds to nothing.
std::optional<std::string> key(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    auto cleaned = MemberTag::clean(*name);
    if (!cleaned) return std::nullopt;
    auto folded = MemberTag::key(*cleaned);
    if (folded.empty()) return std::nullopt;
    return folded;
}

std::optional<Crew> sameMembers(const std::vector<std::string>& memberIDs, const std::vector<Crew>& crews) {
    const std::set<std::string> wanted(memberIDs.begin(), memberIDs.end());
    // An empty set would match any complete hand-picked crew that has no members.
    if (wanted.empty()) return std::nullopt;
    for (const auto& crew : crews) {
        if (crew.kind != CrewKind::handPicked || crew.missingCount != 0) continue;
        const auto ids = crew.memberIDs();
        // Ids a, b, a match a crew listing b, a, since both become the set a, b.
        if (std::set<std::string>(ids.begin(), ids.end()) == wanted) return crew;
    }
    return std::nullopt;
}

std::optional<Crew> sameName(const std::optional<std::string>& name, const std::vector<Crew>& crews,
                             const std::optional<std::string>& except) {
    const auto wanted = key(name);
    if (!wanted) return std::nullopt;
    for (const auto& crew : crews) {
        // `except` lets a kept crew be checked against the others without finding itself.
        if (crew.kind == CrewKind::automatic || (except && crew.id == *except)) continue;
        // The stored name whole: a long name is not cut to a label's length here.
        if (MemberTag::key(crew.name) == *wanted) return crew;
    }
    return std::nullopt;
}

std::optional<Clash> clash(const std::optional<std::string>& name, const std::vector<std::string>& memberIDs,
                           const std::vector<Crew>& crews) {
    // A crew that repeats both the people and the name is reported as sameMembers.
    if (auto same = sameMembers(memberIDs, crews)) return Clash{Clash::Kind::sameMembers, std::move(*same)};
    if (auto same = sameName(name, crews)) return Clash{Clash::Kind::sameName, std::move(*same)};
    return std::nullopt;
}

}  // namespace plimsy::CrewUniqueness
