/*
 * Checks how group chats with much the same people are gathered into crew suggestions. A chat
 * first has to be eligible, then pairs with another by the share of people they have in common,
 * and a chain guard decides whether it may join a growing cluster. CrewClusterCache sits on top,
 * reuses the clusters while its input stays the same and applies dismissals to the result. Chats
 * are written with plain numbers for people, so the same number in two chats is the same person.
 */
#include "people/crews/crew_clusters.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace crew_clusters_test {

CrewMember person(const std::string& id) {
    CrewMember member;
    member.personID = id;
    member.givenName = "N" + id;
    member.displayName = "N" + id + " L" + id;
    return member;
}

// The last argument is in seconds since 1970; left out, the chat has no last message time.
GroupThread chat(const std::string& id, std::vector<int> people,
                 std::optional<std::string> name = std::nullopt, std::int64_t msgs = 0,
                 std::optional<double> lastAt = std::nullopt) {
    GroupThread thread;
    thread.id = id;
    thread.name = std::move(name);
    for (int p : people) thread.members.push_back(person(std::to_string(p)));
    thread.msgs90d = msgs;
    if (lastAt) thread.lastAt = Date::since1970(*lastAt);
    return thread;
}

std::vector<std::string> threadIDs(const CrewSuggestion& suggestion) {
    std::vector<std::string> ids;
    for (const auto& thread : suggestion.threads) ids.push_back(thread.id);
    return ids;
}

// The first number is the people shared, the second the size of the smaller chat: 3 of 4 passes
// and 3 of 5 does not. Two shared people are too few even when they are the whole chat. The two
// sets share 1, 2 and 3, and the smaller has four people, so they pass as 3 of 4.
TEST(CrewClusterRuleTest, PairTestAndChecks) {
    EXPECT_TRUE(CrewClusterRule::pairTest(3, 4));
    EXPECT_FALSE(CrewClusterRule::pairTest(3, 5));
    EXPECT_FALSE(CrewClusterRule::pairTest(2, 2));
    EXPECT_FALSE(CrewClusterRule::pairTest(3, 0));
    EXPECT_TRUE(CrewClusterRule::pairTest(std::set<int>{1, 2, 3, 4, 5, 6}, std::set<int>{1, 2, 3, 9}));
    // Half the chats is enough: 2 of 4 is checked, while 2 of 5 falls short.
    for (auto [count, of, checked] : std::vector<std::tuple<int, int, bool>>{
             {2, 3, true}, {1, 3, false}, {2, 4, true}, {2, 5, false}, {3, 5, true}}) {
        EXPECT_EQ(CrewClusterRule::checkedByChats(count, of), checked) << count << " of " << of;
    }
}

TEST(CrewClustersTest, Eligibility) {
    const std::set<std::string> me{"0"};
    // The size adds up members, also-named people and those not in contacts, without the user. In
    // the first check, 0 is the user in both lists, so the size is 3 + 21 = 24; in the second,
    // person 9 counts and makes it 3 + 1 + 21 = 25, the largest size allowed.
    auto sized = [](std::vector<int> people, std::int64_t notInContacts, std::vector<int> alsoNamed = {}) {
        auto thread = chat("t", std::move(people));
        thread.notInContacts = notInContacts;
        for (int p : alsoNamed) thread.alsoNamed.push_back(person(std::to_string(p)));
        return thread;
    };
    EXPECT_TRUE(CrewClusters::isEligible(sized({0, 1, 2, 3}, 21, {0}), me)) << "3 people, size 24";
    EXPECT_TRUE(CrewClusters::isEligible(sized({1, 2, 3}, 21, {9}), me)) << "size 25";
    EXPECT_FALSE(CrewClusters::isEligible(sized({1, 2, 3}, 22, {9}), me)) << "size 26";
    // Person 2 is listed twice but counts once, and the five people not in contacts do not make up
    // for the missing third member.
    EXPECT_FALSE(CrewClusters::isEligible(sized({0, 1, 2, 2}, 5), me)) << "two people besides me";
}

TEST(CrewClustersTest, TheChainGuardDecidesWhetherAChainGrows) {
    // A, B and C as the rule's example has them; C pairs only with B.
    const std::vector<GroupThread> threads{chat("C", {7, 8, 9, 10}), chat("A", {1, 2, 3, 4, 5, 6, 7, 8}),
                                           chat("B", {3, 4, 5, 6, 7, 8, 9}), chat("lonely", {20, 21, 22})};
    // A and B share 3 to 8, six of B's seven people. C is measured against A, the largest chat,
    // and shares only 7 and 8 of its four people, so it stays out; alone, like the lonely chat, it
    // makes no suggestion.
    auto largest = CrewClusters::build(threads, {}, CrewClusterRule::ChainGuard::largestChat);
    ASSERT_EQ(largest.size(), 1u);
    EXPECT_EQ(threadIDs(largest[0]), (std::vector<std::string>{"A", "B"}));
    // Here C is measured against everyone in the cluster so far, 1 to 9, and 7, 8 and 9 make 3 of
    // 4. C comes last although it is first in the input, because larger chats go first.
    auto superset = CrewClusters::build(threads, {}, CrewClusterRule::ChainGuard::superset);
    ASSERT_EQ(superset.size(), 1u);
    EXPECT_EQ(threadIDs(superset[0]), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(CrewClusters::build({}, {}, CrewClusterRule::chainGuard), std::vector<CrewSuggestion>{});
    EXPECT_EQ(CrewClusters::build(threads, {}, CrewClusterRule::chainGuard), largest)
        << "the same input, the same output";
}

TEST(CrewClustersTest, AChatJoinsTheFirstClusterWhoseGuardPasses) {
    // X pairs with P2 (first cluster) and with R (second); P, the first cluster's guard, holds
    // only one of X's people, so X goes to R's cluster.
    auto range = [](int from, int to, std::vector<int> more = {}) {
        for (int i = from; i <= to; ++i) more.push_back(i);
        return more;
    };
    // P2 shares nine of twelve people with P, and P3 lies wholly inside P. R shares only 4 of its
    // 10 people with P2, so it starts a cluster of its own. X and R2 have the same size and keep
    // their input order.
    const std::vector<GroupThread> threads{
        chat("P", range(1, 12)),     chat("P2", range(1, 9, {30, 31, 32})),
        chat("P3", {10, 11, 12, 1}), chat("R", range(40, 45, {30, 31, 32, 9})),
        chat("X", {30, 31, 32, 9}),  chat("R2", {40, 41, 42, 43})};
    auto built = CrewClusters::build(threads, {}, CrewClusterRule::ChainGuard::largestChat);
    ASSERT_EQ(built.size(), 2u);
    std::vector<std::vector<std::string>> got{threadIDs(built[0]), threadIDs(built[1])};
    EXPECT_EQ(got, (std::vector<std::vector<std::string>>{{"P", "P2", "P3"}, {"R", "X", "R2"}}));
}

TEST(CrewClustersTest, TheCacheBuildsOnlyWhenChatsOrTheUserChange) {
    CrewClusterCache cache;
    auto [none, empty] = cache.suggestions({}, {}, {}, {});
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(empty, (CrewClusterCounts{0, 0, 0, 0}));

    std::vector<GroupThread> threads{chat("A", {1, 2, 3, 4}), chat("B", {1, 2, 3}), chat("small", {1, 2})};
    auto [offered, counts] = cache.suggestions(threads, {}, {}, {});
    // The counts run from chats given, through eligible ones and clusters, to suggestions offered;
    // the chat with two people drops out at the second step.
    EXPECT_EQ(counts, (CrewClusterCounts{3, 2, 1, 1}));
    cache.suggestions(threads, {}, {}, {});
    // The empty call and the first call with chats each built once; the repeat reused the result.
    EXPECT_EQ(cache.builds(), 2);
    auto [held, heldCounts] = cache.suggestions(threads, {}, {offered.at(0).key}, {});
    EXPECT_TRUE(held.empty());
    EXPECT_EQ(heldCounts, (CrewClusterCounts{3, 2, 1, 0}));
    EXPECT_EQ(cache.builds(), 2) << "a dismissal alone does not rebuild";
    // The people are unchanged, but suggestions carry message totals, so a new count has to cause
    // a rebuild.
    threads[0].msgs90d = 5;
    cache.suggestions(threads, {}, {}, {});
    EXPECT_EQ(cache.builds(), 3);
    cache.suggestions(threads, {}, {}, {"1"});
    EXPECT_EQ(cache.builds(), 4);
}

}  // namespace crew_clusters_test
}  // namespace plimsy
