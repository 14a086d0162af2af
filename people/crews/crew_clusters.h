// Crew clustering: group chats that overlap strongly are gathered into clusters, and every
// cluster of two or more chats becomes a crew suggestion. The thresholds of the whole
// crew-suggestion feature live here too.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "people/crews/crew_suggestions.h"
#include "people/headstart/group_thread.h"
#include "people/repository/crew.h"

namespace plimsy {

namespace CrewClusterRule {

inline constexpr std::int64_t minChatPeople = 3;
inline constexpr std::int64_t maxChatPeople = 25;
inline constexpr std::int64_t minInCommon = 3;
inline constexpr double containment = 0.75;
inline constexpr double chainGuardShare = 0.75;
inline constexpr std::size_t minChats = 2;
inline constexpr double checkedShare = 0.5;
inline constexpr std::int64_t dealSize = 20;
inline constexpr std::size_t skipDrift = 1;
inline constexpr double notACrewOverlap = 0.7;

// Whose people a chat must mostly share to join a cluster.
enum class ChainGuard {
    superset,     // everyone in any chat of the cluster so far
    largestChat,  // the cluster's first chat, which is its largest
};
inline constexpr ChainGuard chainGuard = ChainGuard::largestChat;

// At least minInCommon in common, and at least `containment` of the smaller chat.
bool pairTest(std::int64_t inCommon, std::int64_t smaller);
template <class T>
bool pairTest(const std::set<T>& a, const std::set<T>& b) {
    std::int64_t inCommon = 0;
    const auto& small = a.size() <= b.size() ? a : b;
    const auto& large = a.size() <= b.size() ? b : a;
    for (const auto& element : small) inCommon += static_cast<std::int64_t>(large.count(element));
    return pairTest(inCommon, static_cast<std::int64_t>(small.size()));
}
// In at least half of the chats, rounded up.
bool checkedByChats(std::int64_t count, std::int64_t of);

}  // namespace CrewClusterRule

struct CrewClusterCounts {
    std::int64_t chats = 0;     // chats given
    std::int64_t eligible = 0;  // of them, eligible
    std::int64_t clusters = 0;  // suggestions built
    std::int64_t offered = 0;   // of them, not held back

    bool operator==(const CrewClusterCounts&) const = default;
};

namespace CrewClusters {

// At least minChatPeople people besides the user, and at most maxChatPeople in all (people,
// those not in the contacts, the hidden and the others named).
bool isEligible(const GroupThread& thread, const std::set<std::string>& me);

// The suggestions of every cluster of at least minChats chats, in CrewSuggestions::before
// order. The same input always gives the same output; the work grows with the shared
// memberships of the chats, not with the pairs of chats.
std::vector<CrewSuggestion> build(const std::vector<GroupThread>& threads, const std::set<std::string>& me,
                                  CrewClusterRule::ChainGuard chainGuard);

}  // namespace CrewClusters

// Keeps the last build and builds again only when the chats or the user's ids change; the
// hold-back runs on every call. Safe to use from any thread: one call at a time.
class CrewClusterCache {
public:
    std::pair<std::vector<CrewSuggestion>, CrewClusterCounts> suggestions(
        const std::vector<GroupThread>& threads, const std::vector<Crew>& crews,
        const std::set<std::string>& dismissed, const std::set<std::string>& me);
    // How many builds ran.
    std::int64_t builds();

private:
    std::mutex mutex_;
    std::optional<std::vector<GroupThread>> threads_;  // guarded by mutex_
    std::set<std::string> me_;                         // guarded by mutex_
    std::vector<CrewSuggestion> all_;                  // guarded by mutex_
    std::int64_t builds_ = 0;                          // guarded by mutex_
};

}  // namespace plimsy
