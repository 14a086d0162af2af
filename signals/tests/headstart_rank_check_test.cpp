// The rank check: scores against hand figures, event ownership, the tie-break and the 150 cut.
#include <gtest/gtest.h>

#include <cmath>

#include "signals/headstart/rank_check.h"

using namespace plimsy;

namespace headstart_rank_check_test {

constexpr std::int64_t kDay = 86'400'000'000LL;
const AppleTime kNow(800'000'000LL * 1'000'000);

AppleTime daysAgo(std::int64_t days) {
    return AppleTime(kNow.micros - days * kDay);
}

MacRead oneBook(std::vector<BenchBook::Record> records, std::string tag = "b") {
    MacRead read;
    read.books.push_back(BenchBook{std::move(tag), std::move(records)});
    read.newestCall = kNow;
    return read;
}

double scoreOf(const std::vector<BenchRank::Scored>& ranked, const std::string& pid) {
    for (const auto& entry : ranked)
        if (entry.pid == pid) return entry.score;
    ADD_FAILURE() << "no " << pid;
    return -1;
}

std::string tagged(const std::string& handle) {
    return "k(" + handle + ")";
}

TEST(HeadStartRankCheck, ScoresAgainstHandFigures) {
    MacRead read = oneBook({{1, {"5550000001"}}, {2, {"5550000002"}}, {3, {"5550000003"}}, {4, {"a@x.org"}}});
    read.benchCalls.push_back({"5550000001", kNow});
    for (int i = 0; i < 10; ++i) read.benchCalls.push_back({"5550000002", daysAgo(365 + i)});
    for (int i = 0; i < 100; ++i) read.benchMessages.push_back({"5550000002", daysAgo(365 + i)});
    read.benchGroups = {"5550000002", "5550000002", "5550000003", "5550000003", "5550000003"};
    read.benchCalls.push_back({"5559999999", kNow});  // on no card: changes nothing
    // An older "newest message" does not move now back.
    read.newestMessage = daysAgo(3);

    auto ranked = BenchRank::rank(read);
    ASSERT_EQ(ranked.size(), 4u);
    EXPECT_NEAR(scoreOf(ranked, "b:1"), 1.4 * 3 * std::log(2.0), 1e-9);
    EXPECT_NEAR(scoreOf(ranked, "b:1"), 2.911, 1e-3);
    EXPECT_NEAR(scoreOf(ranked, "b:2"), 10.958, 1e-3);
    EXPECT_NEAR(scoreOf(ranked, "b:3"), 0.3 * std::log(4.0), 1e-9);  // groups only, whatever the dates
    EXPECT_EQ(scoreOf(ranked, "b:4"), 0.0);
    EXPECT_EQ(ranked.front().pid, "b:2");

    // Only the latest time counts: a day-old contact of 364 days weighs 2^(-364/365) + 0.4.
    MacRead partial = oneBook({{1, {"5550000001"}}});
    partial.benchMessages = {{"5550000001", daysAgo(500)},
                             {"5550000001", AppleTime(daysAgo(364).micros - 1)}};
    EXPECT_NEAR(BenchRank::rank(partial)[0].score, (std::pow(2.0, -364.0 / 365) + 0.4) * std::log(3.0), 1e-9);
}

TEST(HeadStartRankCheck, OwnershipTiesAndClockFallback) {
    // The first card that lists a handle owns its events; the second keeps its key.
    MacRead shared;
    shared.books = {BenchBook{"a", {{1, {"5550000001", "5550000001"}}}},
                    BenchBook{"b", {{1, {"5550000001", "x@y.org"}}}}};
    shared.benchCalls = {{"5550000001", AppleTime(0)}};
    shared.newestCall = AppleTime(0);
    auto ranked = BenchRank::rank(shared);
    EXPECT_EQ(ranked[0].pid, "a:1");
    EXPECT_EQ(ranked[0].handles, std::vector<std::string>{"5550000001"});  // duplicates removed
    EXPECT_EQ(ranked[1].score, 0.0);
    auto top = BenchRank::top150(shared, tagged);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0], std::vector<std::string>{"k(5550000001)"});
    EXPECT_EQ(top[1], (std::vector<std::string>{"k(5550000001)", "k(x@y.org)"}));

    // No events at all: the clock stands in for now and pids order descending as text.
    MacRead quiet = oneBook({{1, {"1"}}, {9, {"9"}}, {10, {"10"}}});
    quiet.newestCall.reset();
    ranked = BenchRank::rank(quiet);
    std::vector<std::string> pids;
    for (const auto& entry : ranked) pids.push_back(entry.pid);
    EXPECT_EQ(pids, (std::vector<std::string>{"b:9", "b:10", "b:1"}));

    EXPECT_TRUE(BenchRank::rank(MacRead{}).empty());
    EXPECT_TRUE(BenchRank::top150(MacRead{}, tagged).empty());
}

TEST(HeadStartRankCheck, TopHundredFiftyOfAThousandCards) {
    std::vector<BenchBook::Record> records;
    for (std::int64_t pk = 1; pk <= 1000; ++pk) {
        std::vector<std::string> handles;
        // Cards 990-999 have no handles: they use places without giving a list.
        if (pk < 990 || pk > 999) handles.push_back("h" + std::to_string(pk));
        records.push_back({pk, handles});
    }
    MacRead read = oneBook(records, "t");
    for (std::int64_t pk = 1; pk <= 20; ++pk) {
        for (std::int64_t i = 0; i < pk; ++i)
            read.benchMessages.push_back({"h" + std::to_string(pk), daysAgo(1)});
    }
    auto top = BenchRank::top150(read, tagged);
    // 20 with contact (most first), then 130 zero-score places in descending pid text order:
    // t:999 ... t:990 (no handles, skipped), t:99, t:989 ...
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top[0], std::vector<std::string>{"k(h20)"});
    EXPECT_EQ(top[19], std::vector<std::string>{"k(h1)"});
    EXPECT_EQ(top[20], std::vector<std::string>{"k(h99)"});
    EXPECT_EQ(top.size(), 140u);
}

}  // namespace headstart_rank_check_test
