/*
 * Checks how people are scored from their signals, put in order, and cut into a head and rings.
 * One fixed set of weights and a fixed current day feed the checks, so scores can be compared as
 * exact numbers. Ranking uses the score first, then a tie key, then the id, while the head is
 * sized from a second figure, the undamped linear weight. Head size therefore depends on the order
 * of the list it is given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "people/orbit/ranker.h"
#include "people/tests/orbit_test_support.h"

namespace plimsy {
namespace ranker_test {

using testing::Sig;

// The floor is added to the decay rather than used as a lower limit. One call today scores ln 2 *
// 1.0 * (1 + 0.1) = 0.762462.
RankingWeights testWeights() {
    RankingWeights w;
    w.calls = 1.0;
    w.msgs = 0.5;
    w.calendarEvents = 0.8;
    w.screenshotHits = 0.3;
    w.groupChats = 0.25;
    w.plimsySignals = 0.5;
    w.recencyFloor = 0.1;
    w.halfLifeDays = 30;
    w.headShare = 0.5;
    w.headMin = 1;
    w.headMax = 3;
    return w;
}

// Days are plain numbers, so a lastAt of 19990 means ten days ago.
constexpr DayNumber kAsOf{20000};

// Expected values come from an independent evaluation of the formula (double precision,
// the same order of additions), so a changed order or rounding shows up here.
TEST(RankerTest, ScoresFollowTheFormulaToSixDecimals) {
    struct Case {
        const char* what;
        SignalTotals signals;
        double score;
    };
    // Calls, messages, events and screenshots are damped by log1p and share one recency factor.
    // Group chats are damped but not decayed, and own signals count in full. For the third case:
    // 2.369309 * 0.1 + 0.25 * ln 3 + 3 * 0.5 = 2.011584.
    const Case cases[] = {
        {"calls and messages ten days ago", Sig().calls(3).msgs(40).lastAt(19990), 2.898343},
        {"exactly one half-life ago: recency 0.5 + floor", Sig().calls(3).msgs(40).lastAt(19970), 1.945848},
        {"every counted kind, a thousand days ago",
         Sig().msgs(12).events(2).screenshots(1).groupChats(2).plans(3).lastAt(19000), 2.011584},
        {"group chats are not decayed", Sig().groupChats(3).lastAt(15000), 0.346574},
        {"group chats without a day", Sig().groupChats(3), 0.346574},
        {"own signals: a plain count", Sig().plans(4).lastAt(1), 2.0},
        {"no last day counts as today", Sig().calls(1), 0.762462},
        {"a last day after today counts as today", Sig().calls(1).lastAt(20005), 0.762462},
        {"only calls out, messages from me and calendar sub-counts",
         Sig().callsOut(5).msgsFromMe(3).weekdayDay(2).dyadic(1).lastAt(19999), 0.0},
        {"recent day but nothing counted", Sig().msgs90d(4).lastAt(kAsOf.value).lastMessageAt(kAsOf.value),
         0.0},
    };
    Ranker ranker(testWeights());
    // Exact comparison of doubles works because score rounds to six decimals; the next check
    // repeats that rounding by hand.
    for (const auto& c : cases) EXPECT_EQ(ranker.score(c.signals, kAsOf), c.score) << c.what;
    EXPECT_EQ(ranker.score(Sig().groupChats(3), kAsOf), std::round(0.25 * std::log(4.0) * 1e6) / 1e6);
}

TEST(RankerTest, LinearWeightIgnoresDampingRecencyGroupChatsAndOwnSignals) {
    Ranker ranker(testWeights());
    SignalTotals s = Sig().calls(2).msgs(10).events(5).screenshots(10).groupChats(9).plans(9).lastAt(1);
    // The undamped sum is 2 + 5 + 4 + 3 = 14. The 9 group chats, the 9 plans and the very old last
    // day leave it unchanged.
    EXPECT_DOUBLE_EQ(ranker.linearWeight(s), 2 * 1.0 + 10 * 0.5 + 5 * 0.8 + 10 * 0.3);
}

TEST(RankerTest, ZeroHalfLifeStillGivesNumbers) {
    RankingWeights weights = testWeights();
    // For a last contact today, plain division would be 0 / 0 and give NaN, which would also upset
    // the ordering, so this case needs its own handling.
    weights.halfLifeDays = 0;
    Ranker ranker(weights);
    // Today: no decay at all; any earlier day: only the floor is left.
    EXPECT_EQ(ranker.score(Sig().calls(1).lastAt(kAsOf.value), kAsOf), 0.762462);
    EXPECT_EQ(ranker.score(Sig().calls(1).lastAt(19999), kAsOf),
              std::round(std::log1p(1.0) * 0.1 * 1e6) / 1e6);
}

std::vector<std::string> ids(const std::vector<RankedPerson>& ranked) {
    std::vector<std::string> out;
    for (const auto& person : ranked) out.push_back(person.id);
    return out;
}

TEST(RankerTest, RanksByScoreThenTieKeyThenId) {
    Ranker ranker(testWeights());
    const SignalTotals strong = Sig().calls(5).lastAt(kAsOf.value);
    const SignalTotals weak = Sig().calls(1).lastAt(kAsOf.value);
    std::vector<RankInput> inputs{
        {"z-weak", weak, "0|0|a"},  {"b-tie", strong, "1|0|x"}, {"a-tie", strong, "1|0|x"},
        {"c-key", strong, "0|9|z"}, {"nothing", {}, ""},        {"y-weak", weak, "0|0|a"},
    };
    // The three strong entries tie on score: key "0|9|z" sorts before "1|0|x", and the two with
    // the same key fall back to the id. A person without signals is still ranked, last.
    const std::vector<std::string> expected{"c-key", "a-tie", "b-tie", "y-weak", "z-weak", "nothing"};
    EXPECT_EQ(ids(ranker.rank(inputs, kAsOf)), expected);
    std::reverse(inputs.begin(), inputs.end());
    EXPECT_EQ(ids(ranker.rank(inputs, kAsOf)), expected) << "input order must not matter";

    auto ranked = ranker.rank(inputs, kAsOf);
    EXPECT_EQ(ranked.front().score, ranker.score(strong, kAsOf));
    EXPECT_EQ(ranked.front().linearWeight, 5.0);
    EXPECT_TRUE(ranker.rank({}, kAsOf).empty());
}

TEST(RankerTest, CanonicallyEquivalentTieKeysAreEqual) {
    Ranker ranker(testWeights());
    const SignalTotals s = Sig().msgs(3);
    // Precomposed and decomposed "é" are one key, so the id decides between them; and
    // "caff" sorts before both ("f" before "é"), though its bytes sort after "cafe\u0301".
    std::vector<RankInput> inputs{{"c", s, "cafe\u0301"}, {"b", s, "caf\u00E9"}, {"a", s, "caff"}};
    EXPECT_EQ(ids(ranker.rank(inputs, kAsOf)), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(RankerTest, HeadSize) {
    struct Case {
        const char* what;
        double share;
        std::int64_t min, max;
        std::vector<double> weights;
        std::int64_t head;
    };
    // The head grows until its running weight reaches share times the total. For 4, 3, 3 the goal
    // is 5: 4 falls short and 7 passes, giving 2. The cap is applied before the minimum, so 7
    // beats a maximum of 4, and the minimum may exceed the number of people.
    const Case cases[] = {
        {"6, 3, 1: the first reaches half", 0.5, 0, 10, {6, 3, 1}, 1},
        {"4, 3, 3: the second reaches half", 0.5, 0, 10, {4, 3, 3}, 2},
        {"raised to the minimum", 0.5, 2, 10, {6, 3, 1}, 2},
        {"capped by the maximum", 0.99, 0, 2, {4, 3, 3}, 2},
        {"share above 1: everybody", 1.5, 0, 10, {4, 3, 3}, 3},
        {"share 0: the first", 0, 0, 10, {4, 3, 3}, 1},
        {"all weights 0: everybody, capped", 0.5, 0, 2, {0, 0, 0}, 2},
        {"all weights 0, raised", 0.5, 5, 10, {0, 0, 0}, 5},
        {"empty: the minimum", 0.5, 3, 10, {}, 3},
        {"minimum above maximum wins", 0.5, 7, 4, {6, 3, 1}, 7},
        {"the share is taken in list order", 0.5, 0, 10, {1, 3, 6}, 3},
    };
    for (const auto& c : cases) {
        RankingWeights weights = testWeights();
        weights.headShare = c.share;
        weights.headMin = c.min;
        weights.headMax = c.max;
        // Everyone gets the score 1.0, so differences in the head can come only from the weights,
        // kept in the order listed.
        std::vector<RankedPerson> ranked;
        for (double w : c.weights)
            ranked.push_back(RankedPerson{"p" + std::to_string(ranked.size()), 1.0, w});
        EXPECT_EQ(Ranker(weights).headSize(ranked), c.head) << c.what;
    }
}

TEST(RankerTest, PositionalRing) {
    // The limits 5, 20, 70 and 220 still belong to the nearer ring. Zero and negative positions
    // land in the inner ring instead of failing.
    const std::pair<std::int64_t, Ring> cases[] = {
        {-3, Ring::inner}, {0, Ring::inner},  {5, Ring::inner},   {6, Ring::second},   {20, Ring::second},
        {21, Ring::third}, {70, Ring::third}, {71, Ring::fourth}, {220, Ring::fourth}, {221, Ring::outer},
    };
    for (auto [position, ring] : cases) EXPECT_EQ(Ranker::positionalRing(position), ring) << position;
}

}  // namespace ranker_test
}  // namespace plimsy
