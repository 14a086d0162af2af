// Refresh reports: which readings make a move up or down, and the order of the moves.
#include <gtest/gtest.h>

#include "people/base/json_coding.h"
#include "people/headstart/refresh_reports.h"

using namespace plimsy;
using RefreshDiff::Snapshot;

namespace refresh_reports_test {

// The prefix makes the contact identifier differ from the person's key, so a move that carried the
// unmapped key would fail the check.
std::optional<std::string> sameID(const std::string& id) {
    return "c-" + id;
}

// A Snapshot takes msgs90d, calls and rank, in that order, and a lower rank is better. Unchanged
// counts give no move, even when the rank goes from 7 to 12. Otherwise rank decides first:
// activity falling from 9+1 to 2+0 is still up when the rank goes from 12 to 7. Entering the
// ranking is up and leaving it is down. With equal or missing ranks the sum of the counts decides,
// so 10+2 against 11+1 is no move and 10+2 against 11+2 is up.
TEST(RefreshReports, DirectionOfOnePerson) {
    using D = RefreshMove::Direction;
    struct Case {
        const char* what;
        std::optional<Snapshot> before, after;
        std::optional<D> direction;  // nothing: no move
    };
    const std::vector<Case> cases = {
        {"better rank, more activity", Snapshot(5, 0, 12), Snapshot(6, 0, 7), D::up},
        {"better rank, less activity", Snapshot(9, 1, 12), Snapshot(2, 0, 7), D::up},
        {"worse rank", Snapshot(5, 0, 7), Snapshot(6, 0, 12), D::down},
        {"rank changed, counts not", Snapshot(5, 2, 7), Snapshot(5, 2, 12), std::nullopt},
        {"same rank, equal activity", Snapshot(10, 2, 3), Snapshot(11, 1, 3), std::nullopt},
        {"same rank, more activity", Snapshot(10, 2, 3), Snapshot(11, 2, 3), D::up},
        {"unranked, less activity", Snapshot(10, 2, {}), Snapshot(1, 2, {}), D::down},
        {"entered the ranking", Snapshot(10, 2, {}), Snapshot(1, 0, 40), D::up},
        {"left the ranking", Snapshot(1, 0, 4), Snapshot(10, 2, {}), D::down},
        {"after only, ranked", std::nullopt, Snapshot(1, 0, 40), D::up},
        {"before only, ranked", Snapshot(0, 1, 40), std::nullopt, D::down},
        {"after only, unranked", std::nullopt, Snapshot(3, 0, {}), D::up},
        {"before only, unranked", Snapshot(3, 0, {}), std::nullopt, D::down},
        {"after only, no activity", std::nullopt, Snapshot(0, 0, 1), std::nullopt},
        {"before only, no activity", Snapshot(0, 0, 1), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        std::map<std::string, Snapshot> before, after;
        // An absent side leaves the person out of that map altogether, which is a different input
        // from a zero Snapshot, though the move reports it as one.
        if (c.before) before["p"] = *c.before;
        if (c.after) after["p"] = *c.after;
        auto moves = RefreshDiff::moves(before, after, sameID);
        if (!c.direction) {
            EXPECT_TRUE(moves.up.empty() && moves.down.empty()) << c.what;
            continue;
        }
        const auto& list = *c.direction == D::up ? moves.up : moves.down;
        const auto& other = *c.direction == D::up ? moves.down : moves.up;
        ASSERT_EQ(list.size(), 1u) << c.what;
        EXPECT_TRUE(other.empty()) << c.what;
        EXPECT_EQ(list[0].contactIdentifier, "c-p") << c.what;
        EXPECT_EQ(list[0].direction, *c.direction) << c.what;
        EXPECT_EQ(list[0].before, c.before.value_or(Snapshot())) << c.what;
        EXPECT_EQ(list[0].after, c.after.value_or(Snapshot())) << c.what;
    }
}

TEST(RefreshReports, OrderAndLeftOutPeople) {
    std::map<std::string, Snapshot> before = {
        {"entered", Snapshot(0, 0, {})}, {"jump", Snapshot(1, 0, 50)}, {"bigger", Snapshot(1, 0, 20)},
        {"smaller", Snapshot(1, 0, 20)}, {"b", Snapshot(0, 0, {})},    {"a", Snapshot(0, 0, {})},
        {"nobody", Snapshot(0, 0, 9)},
    };
    std::map<std::string, Snapshot> after = {
        {"entered", Snapshot(1, 0, 140)}, {"jump", Snapshot(2, 0, 1)}, {"bigger", Snapshot(9, 0, 10)},
        {"smaller", Snapshot(2, 0, 10)},  {"b", Snapshot(3, 0, {})},   {"a", Snapshot(3, 0, {})},
        {"nobody", Snapshot(5, 0, 1)},
    };
    // The lookup finds no contact for "nobody", whose climb from 9 to 1 would otherwise be a move
    // up.
    auto moves = RefreshDiff::moves(before, after, [](const std::string& id) -> std::optional<std::string> {
        if (id == "nobody") return std::nullopt;
        return id;
    });
    std::vector<std::string> ids;
    for (const auto& move : moves.up) ids.push_back(move.contactIdentifier);
    // Entering the ranking comes first, even at 140. Then the larger climb leads: "jump" gains 49
    // places, "bigger" and "smaller" 10 each, and activity gains of 8 and 1 part those two.
    // Unranked people come last, although "a" and "b" gain 3 each, and "a" goes before "b" on the
    // tie.
    EXPECT_EQ(ids, (std::vector<std::string>{"entered", "jump", "bigger", "smaller", "a", "b"}));
    EXPECT_TRUE(moves.down.empty());

    // Extreme ranks and counts order without overflow.
    constexpr auto big = std::numeric_limits<std::int64_t>::max();
    // Plain 64-bit arithmetic would overflow on these values: max minus -max is twice max, and so
    // is the sum of x's counts. By rank, x goes up and y goes down.
    auto extreme = RefreshDiff::moves({{"x", Snapshot(big, big, big)}, {"y", Snapshot(0, 0, -big)}},
                                      {{"x", Snapshot(0, 0, -big)}, {"y", Snapshot(1, 0, big)}}, sameID);
    ASSERT_EQ(extreme.up.size(), 1u);
    ASSERT_EQ(extreme.down.size(), 1u);
}

TEST(RefreshReports, ShownMovesAndRecords) {
    RefreshDiff::Move move{"c1", RefreshMove::Direction::down, Snapshot(4, 2, 3), Snapshot(1, 0, {})};
    RefreshMove shown = move.named("Ann");
    // The numbers stand in before and after pairs: msgs90d 4 and 1, calls 2 and 0, rank 3 and
    // none.
    EXPECT_EQ(shown, (RefreshMove{"c1", "Ann", RefreshMove::Direction::down, 4, 1, 2, 0, 3, std::nullopt}));
    EXPECT_TRUE(shown.rankChanged());
    shown.rankBefore.reset();
    // Two missing ranks count as unchanged, just as two equal ones do below.
    EXPECT_FALSE(shown.rankChanged());
    shown.rankAfter = 2;
    shown.rankBefore = 2;
    EXPECT_FALSE(shown.rankChanged());

    SignalTotals totals;
    totals.calls = 3;
    totals.msgs = 40;
    // The 40 in msgs does not show up: the first count comes from msgs90d, which is still zero
    // here.
    EXPECT_EQ(Snapshot(totals, 5), Snapshot(0, 3, 5));
    totals.msgs90d = 7;
    EXPECT_EQ(Snapshot(totals, std::nullopt), Snapshot(7, 3, std::nullopt));
    EXPECT_EQ(Snapshot(std::optional<SignalTotals>(), 2), Snapshot(0, 0, 2));

    RefreshReport report;
    EXPECT_TRUE(report.nothingMoved());
    report.downCount = 1;
    EXPECT_FALSE(report.nothingMoved());

    nlohmann::json direction = RefreshMove::Direction::up;
    EXPECT_EQ(direction, "up");
    EXPECT_EQ(nlohmann::json("down").get<RefreshMove::Direction>(), RefreshMove::Direction::down);
    EXPECT_THROW(nlohmann::json("sideways").get<RefreshMove::Direction>(), json::JsonError);
    // The raw form is matched with its case, so "Up" is not "up".
    EXPECT_FALSE(refreshMoveDirectionFromRaw("Up"));
}

}  // namespace refresh_reports_test
