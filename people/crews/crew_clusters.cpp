#include "people/crews/crew_clusters.h"

#include <algorithm>
#include <string_view>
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

// The member ids less the user's, sorted, each once.
std::vector<std::string> peopleOf(const GroupThread& thread, const std::set<std::string>& me) {
    std::vector<std::string> ids;
    ids.reserve(thread.members.size());
    for (const auto& member : thread.members)
        if (!me.count(member.personID)) ids.push_back(member.personID);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

bool eligibleWith(const GroupThread& thread, const std::set<std::string>& me, std::size_t people) {
    std::int64_t otherNamed = 0;
    for (const auto& member : thread.alsoNamed)
        if (!me.count(member.personID)) ++otherNamed;
    const auto count = static_cast<std::int64_t>(people);
    const std::int64_t size = count + thread.notInContacts + thread.hidden + otherNamed;
    return count >= CrewClusterRule::minChatPeople && size <= CrewClusterRule::maxChatPeople;
}

struct ClusterChat {
    const GroupThread* thread;
    std::vector<int> people;  // its people as numbers of this build, ascending, each once
};

// Counts, for one chat, the people it shares with each other chat, through an index from each
// person to the chats holding them (one flat array, chats ascending) and one counter array
// cleared after every chat.
class SharedCounter {
public:
    // `chats[c]` holds the people of chat c.
    SharedCounter(const std::vector<const std::vector<int>*>& chats, std::size_t people)
        : count_(chats.size(), 0), offsets_(people + 1, 0) {
        for (const auto* members : chats)
            for (int person : *members) ++offsets_[static_cast<std::size_t>(person) + 1];
        for (std::size_t i = 1; i < offsets_.size(); ++i) offsets_[i] += offsets_[i - 1];
        entries_.resize(offsets_.back());
        std::vector<std::size_t> next(offsets_.begin(), offsets_.end() - 1);
        for (std::size_t chat = 0; chat < chats.size(); ++chat)
            for (int person : *chats[chat])
                entries_[next[static_cast<std::size_t>(person)]++] = static_cast<int>(chat);
    }

    // The chats numbered below `below`, other than `except`, that share someone with `people`,
    // each counted; valid until the next call.
    const std::vector<int>& count(const std::vector<int>& people, int except, int below) {
        for (int chat : touched_) count_[static_cast<std::size_t>(chat)] = 0;
        touched_.clear();
        for (int person : people) {
            const auto first = offsets_[static_cast<std::size_t>(person)];
            const auto last = offsets_[static_cast<std::size_t>(person) + 1];
            for (auto at = first; at < last; ++at) {
                const int chat = entries_[at];
                if (chat >= below) break;
                if (chat == except) continue;
                if (count_[static_cast<std::size_t>(chat)]++ == 0) touched_.push_back(chat);
            }
        }
        return touched_;
    }
    std::int64_t shared(int chat) const { return count_[static_cast<std::size_t>(chat)]; }

private:
    std::vector<std::int64_t> count_;
    std::vector<int> touched_;
    std::vector<std::size_t> offsets_;  // person: where their chats begin in entries_
    std::vector<int> entries_;          // chats, ascending per person
};

// Person ids to their numbers in one flat open-addressed table: no node per person, so the
// lookups stay close together in memory however many people there are.
class PersonNumbers {
public:
    explicit PersonNumbers(std::size_t expected) {
        std::size_t capacity = 16;
        while (capacity < expected * 2) capacity *= 2;
        slots_.assign(capacity, Slot{});
    }
    // The id's number, a new one when it is met for the first time.
    int number(std::string_view id) {
        if ((ids_.size() + 1) * 2 > slots_.size()) grow();
        std::size_t at = std::hash<std::string_view>{}(id) & (slots_.size() - 1);
        while (slots_[at].number >= 0) {
            if (ids_[static_cast<std::size_t>(slots_[at].number)] == id) return slots_[at].number;
            at = (at + 1) & (slots_.size() - 1);
        }
        slots_[at].number = static_cast<int>(ids_.size());
        ids_.push_back(id);
        return slots_[at].number;
    }
    std::size_t size() const { return ids_.size(); }
    std::string_view id(int number) const { return ids_[static_cast<std::size_t>(number)]; }

private:
    struct Slot {
        int number = -1;
    };
    void grow() {
        std::vector<Slot> bigger(slots_.size() * 2);
        for (std::size_t n = 0; n < ids_.size(); ++n) {
            std::size_t at = std::hash<std::string_view>{}(ids_[n]) & (bigger.size() - 1);
            while (bigger[at].number >= 0) at = (at + 1) & (bigger.size() - 1);
            bigger[at].number = static_cast<int>(n);
        }
        slots_ = std::move(bigger);
    }
    std::vector<Slot> slots_;
    std::vector<std::string_view> ids_;
};

struct Cluster {
    std::vector<int> chats;            // positions in the ordered list, the opening chat first
    std::unordered_set<int> superset;  // only kept under the superset guard
};

}  // namespace

bool isEligible(const GroupThread& thread, const std::set<std::string>& me) {
    return eligibleWith(thread, me, peopleOf(thread, me).size());
}

std::vector<CrewSuggestion> build(const std::vector<GroupThread>& threads, const std::set<std::string>& me,
                                  CrewClusterRule::ChainGuard chainGuard) {
    // People are numbered by views into the threads, so no id is copied; a chat's people are
    // only spelled out again for the clusters that become suggestions.
    std::vector<ClusterChat> chats;
    chats.reserve(threads.size());
    PersonNumbers numbers(threads.size() * 4 + me.size());
    // The user's ids take the first numbers, so a member is the user when their number is low.
    for (const auto& id : me) numbers.number(id);
    const auto firstOther = static_cast<int>(numbers.size());
    for (const auto& thread : threads) {
        ClusterChat chat{&thread, {}};
        chat.people.reserve(thread.members.size());
        for (const auto& member : thread.members) {
            const int person = numbers.number(member.personID);
            if (person >= firstOther) chat.people.push_back(person);
        }
        std::sort(chat.people.begin(), chat.people.end());
        chat.people.erase(std::unique(chat.people.begin(), chat.people.end()), chat.people.end());
        if (!eligibleWith(thread, me, chat.people.size())) continue;
        chats.push_back(std::move(chat));
    }

    // How many other chats each chat pairs with.
    std::vector<std::int64_t> degree(chats.size(), 0);
    {
        std::vector<const std::vector<int>*> inInputOrder;
        for (const auto& chat : chats) inInputOrder.push_back(&chat.people);
        SharedCounter counter(inInputOrder, numbers.size());
        for (std::size_t i = 0; i < chats.size(); ++i) {
            for (int other :
                 counter.count(chats[i].people, static_cast<int>(i), static_cast<int>(chats.size()))) {
                auto smaller = static_cast<std::int64_t>(
                    std::min(chats[i].people.size(), chats[static_cast<std::size_t>(other)].people.size()));
                if (CrewClusterRule::pairTest(counter.shared(other), smaller)) ++degree[i];
            }
        }
    }
    // The order's keys side by side, so the sort reads no chat.
    struct OrderKey {
        std::size_t size;
        std::int64_t degree;
        std::string_view id;
        int chat;
    };
    std::vector<OrderKey> keys;
    keys.reserve(chats.size());
    for (std::size_t i = 0; i < chats.size(); ++i)
        keys.push_back({chats[i].people.size(), degree[i], chats[i].thread->id, static_cast<int>(i)});
    std::sort(keys.begin(), keys.end(), [](const OrderKey& a, const OrderKey& b) {
        if (a.size != b.size) return a.size > b.size;
        if (a.degree != b.degree) return a.degree > b.degree;
        if (a.id != b.id) return a.id < b.id;
        return a.chat < b.chat;
    });
    std::vector<int> order;
    order.reserve(keys.size());
    for (const auto& key : keys) order.push_back(key.chat);

    // One pass in that order: each chat joins the first cluster holding a partner whose guard
    // it passes, or opens its own.
    using Guard = CrewClusterRule::ChainGuard;
    std::vector<Cluster> clusters;
    std::vector<int> clusterOf(order.size(), -1);
    std::vector<const std::vector<int>*> inOrder;
    for (int chat : order) inOrder.push_back(&chats[static_cast<std::size_t>(chat)].people);
    SharedCounter counter(inOrder, numbers.size());
    for (std::size_t position = 0; position < order.size(); ++position) {
        const auto& people = *inOrder[position];
        const auto size = static_cast<double>(people.size());
        int chosen = -1;
        for (int earlier : counter.count(people, -1, static_cast<int>(position))) {
            const std::int64_t shared = counter.shared(earlier);
            if (!CrewClusterRule::pairTest(shared, static_cast<std::int64_t>(people.size()))) continue;
            const int cluster = clusterOf[static_cast<std::size_t>(earlier)];
            if (chosen != -1 && cluster >= chosen) continue;
            const Cluster& candidate = clusters[static_cast<std::size_t>(cluster)];
            std::int64_t inGuard = 0;
            if (chainGuard == Guard::largestChat) {
                inGuard = counter.shared(candidate.chats.front());
            } else {
                for (int person : people)
                    inGuard += static_cast<std::int64_t>(candidate.superset.count(person));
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
    }

    std::vector<CrewSuggestion> suggestions;
    for (const auto& cluster : clusters) {
        if (cluster.chats.size() < CrewClusterRule::minChats) continue;
        std::vector<std::vector<std::string>> ids;
        ids.reserve(cluster.chats.size());
        for (int position : cluster.chats) {
            const auto& chat = chats[static_cast<std::size_t>(order[static_cast<std::size_t>(position)])];
            auto& spelled = ids.emplace_back();
            for (int person : chat.people) spelled.emplace_back(numbers.id(person));
            std::sort(spelled.begin(), spelled.end());
        }
        std::vector<CrewSuggestions::ClusterChat> members;
        for (std::size_t i = 0; i < cluster.chats.size(); ++i) {
            const auto& chat =
                chats[static_cast<std::size_t>(order[static_cast<std::size_t>(cluster.chats[i])])];
            members.push_back({chat.thread, &ids[i]});
        }
        suggestions.push_back(CrewSuggestions::make(members));
    }
    std::stable_sort(suggestions.begin(), suggestions.end(), &CrewSuggestions::before);
    return suggestions;
}

}  // namespace CrewClusters

std::pair<std::vector<CrewSuggestion>, CrewClusterCounts> CrewClusterCache::suggestions(
    const std::vector<GroupThread>& threads, const std::vector<Crew>& crews,
    const std::set<std::string>& dismissed, const std::set<std::string>& me) {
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
