#include "people/crews/crew_clusters.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace plimsy {

namespace CrewClusterRule {

bool pairTest(std::int64_t inCommon, std::int64_t smaller) {
    return smaller > 0 && inCommon >= minInCommon &&
           static_cast<double>(inCommon) / static_cast<double>(smaller) >= containment;
}

bool checkedByChats(std::int64_t count, std::int64_t of) {
    return static_cast<double>(count) >= std::ceil(static_cast<double>(of) * checkedShare);
}

}  // namespace CrewClusterRule

namespace CrewClusters {

namespace {

std::set<std::string> peopleOf(const GroupThread& thread, const std::set<std::string>& me) {
    std::set<std::string> ids;
    for (const auto& member : thread.members)
        if (!me.count(member.personID)) ids.insert(member.personID);
    return ids;
}

struct ClusterChat {
    const GroupThread* thread;
    std::set<std::string> ids;
    std::vector<int> people;  // the ids as numbers of this build
};

// Counts, for one chat, the people it shares with each chat already in the index, with one
// counter array cleared after every chat.
class SharedCounter {
public:
    SharedCounter(std::size_t chats, std::size_t people) : count_(chats, 0), index_(people) {}

    // The chats sharing someone with `people`, each counted; valid until the next call.
    const std::vector<int>& count(const std::vector<int>& people, int except) {
        for (int chat : touched_) count_[static_cast<std::size_t>(chat)] = 0;
        touched_.clear();
        for (int person : people) {
            for (int chat : index_[static_cast<std::size_t>(person)]) {
                if (chat == except) continue;
                if (count_[static_cast<std::size_t>(chat)]++ == 0) touched_.push_back(chat);
            }
        }
        return touched_;
    }
    std::int64_t shared(int chat) const { return count_[static_cast<std::size_t>(chat)]; }
    void add(int chat, const std::vector<int>& people) {
        for (int person : people) index_[static_cast<std::size_t>(person)].push_back(chat);
    }

private:
    std::vector<std::int64_t> count_;
    std::vector<int> touched_;
    std::vector<std::vector<int>> index_;  // person: chats holding them
};

struct Cluster {
    std::vector<int> chats;          // positions in the ordered list, the opening chat first
    std::unordered_set<int> superset;  // only kept under the superset guard
};

}  // namespace

bool isEligible(const GroupThread& thread, const std::set<std::string>& me) {
    const auto people = static_cast<std::int64_t>(peopleOf(thread, me).size());
    std::int64_t otherNamed = 0;
    for (const auto& member : thread.alsoNamed)
        if (!me.count(member.personID)) ++otherNamed;
    const std::int64_t size = people + thread.notInContacts + thread.hidden + otherNamed;
    return people >= CrewClusterRule::minChatPeople && size <= CrewClusterRule::maxChatPeople;
}

std::vector<CrewSuggestion> build(const std::vector<GroupThread>& threads, const std::set<std::string>& me,
                                  CrewClusterRule::ChainGuard chainGuard) {
    std::vector<ClusterChat> chats;
    std::unordered_map<std::string, int> numbers;
    for (const auto& thread : threads) {
        if (!isEligible(thread, me)) continue;
        ClusterChat chat{&thread, peopleOf(thread, me), {}};
        for (const auto& id : chat.ids) {
            auto [found, added] = numbers.try_emplace(id, static_cast<int>(numbers.size()));
            chat.people.push_back(found->second);
        }
        chats.push_back(std::move(chat));
    }

    // How many other chats each chat pairs with.
    std::vector<std::int64_t> degree(chats.size(), 0);
    {
        SharedCounter counter(chats.size(), numbers.size());
        for (std::size_t i = 0; i < chats.size(); ++i) counter.add(static_cast<int>(i), chats[i].people);
        for (std::size_t i = 0; i < chats.size(); ++i) {
            for (int other : counter.count(chats[i].people, static_cast<int>(i))) {
                auto smaller = static_cast<std::int64_t>(
                    std::min(chats[i].people.size(), chats[static_cast<std::size_t>(other)].people.size()));
                if (CrewClusterRule::pairTest(counter.shared(other), smaller)) ++degree[i];
            }
        }
    }
    std::vector<int> order(chats.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const auto& chatA = chats[static_cast<std::size_t>(a)];
        const auto& chatB = chats[static_cast<std::size_t>(b)];
        if (chatA.people.size() != chatB.people.size()) return chatA.people.size() > chatB.people.size();
        if (degree[static_cast<std::size_t>(a)] != degree[static_cast<std::size_t>(b)])
            return degree[static_cast<std::size_t>(a)] > degree[static_cast<std::size_t>(b)];
        if (chatA.thread->id != chatB.thread->id) return chatA.thread->id < chatB.thread->id;
        return a < b;
    });

    // One pass in that order: each chat joins the first cluster holding a partner whose guard
    // it passes, or opens its own.
    using Guard = CrewClusterRule::ChainGuard;
    std::vector<Cluster> clusters;
    std::vector<int> clusterOf(order.size(), -1);
    SharedCounter counter(order.size(), numbers.size());
    for (std::size_t position = 0; position < order.size(); ++position) {
        const auto& people = chats[static_cast<std::size_t>(order[position])].people;
        const auto size = static_cast<double>(people.size());
        int chosen = -1;
        for (int earlier : counter.count(people, -1)) {
            const std::int64_t shared = counter.shared(earlier);
            if (!CrewClusterRule::pairTest(shared, static_cast<std::int64_t>(people.size()))) continue;
            const int cluster = clusterOf[static_cast<std::size_t>(earlier)];
            if (chosen != -1 && cluster >= chosen) continue;
            const Cluster& candidate = clusters[static_cast<std::size_t>(cluster)];
            std::int64_t inGuard = 0;
            if (chainGuard == Guard::largestChat) {
                inGuard = counter.shared(candidate.chats.front());
            } else {
                for (int person : people) inGuard += static_cast<std::int64_t>(candidate.superset.count(person));
            }
            if (static_cast<double>(inGuard) >= CrewClusterRule::chainGuardShare * size) chosen = cluster;
        }
        if (chosen == -1) {
            chosen = static_cast<int>(clusters.size());
            clusters.emplace_back();
        }
        Cluster& cluster = clusters[static_cast<std::size_t>(chosen)];
        cluster.chats.push_back(static_cast<int>(position));
        if (chainGuard == Guard::superset) cluster.superset.insert(people.begin(), people.end());
        clusterOf[position] = chosen;
        counter.add(static_cast<int>(position), people);
    }

    std::vector<CrewSuggestion> suggestions;
    for (const auto& cluster : clusters) {
        if (cluster.chats.size() < CrewClusterRule::minChats) continue;
        std::vector<CrewSuggestions::ClusterChat> members;
        for (int position : cluster.chats) {
            const auto& chat = chats[static_cast<std::size_t>(order[static_cast<std::size_t>(position)])];
            members.push_back({chat.thread, &chat.ids});
        }
        suggestions.push_back(CrewSuggestions::make(members));
    }
    std::stable_sort(suggestions.begin(), suggestions.end(), &CrewSuggestions::before);
    return suggestions;
}

}  // namespace CrewClusters

std::pair<std::vector<CrewSuggestion>, CrewClusterCounts> CrewClusterCache::suggestions(
    const std::vector<GroupThread>& threads, const std::vector<Crew>& crews, const std::set<std::string>& dismissed,
    const std::set<std::string>& me) {
    std::lock_guard lock(mutex_);
    if (!threads_ || *threads_ != threads || me_ != me) {
        all_ = CrewClusters::build(threads, me, CrewClusterRule::ChainGuard::largestChat);
        threads_ = threads;
        me_ = me;
        ++builds_;
    }
    auto offered = CrewSuggestions::offered(all_, crews, dismissed);
    CrewClusterCounts counts;
    counts.chats = static_cast<std::int64_t>(threads.size());
    for (const auto& thread : threads)
        if (CrewClusters::isEligible(thread, me)) ++counts.eligible;
    counts.clusters = static_cast<std::int64_t>(all_.size());
    counts.offered = static_cast<std::int64_t>(offered.size());
    return {std::move(offered), counts};
}

std::int64_t CrewClusterCache::builds() {
    std::lock_guard lock(mutex_);
    return builds_;
}

}  // namespace plimsy
