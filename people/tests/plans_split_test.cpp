#include "people/plans/plan_split.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace plans_split_test {

using Ids = std::vector<std::string>;

PlanGroupSource planCrew(const std::string& id, const std::string& name, Ids members,
                         std::optional<std::int64_t> total = std::nullopt) {
    return {PlanGroupSource::Kind::crew, id, name, std::move(members), total};
}

PlanGroupSource planChat(const std::string& id, const std::string& name, Ids members) {
    return {PlanGroupSource::Kind::chat, id, name, std::move(members)};
}

Ids planGroupIDs(const std::vector<PlanGroup>& groups) {
    Ids out;
    for (const PlanGroup& group : groups) out.push_back(group.id());
    return out;
}

Ids planRowIDs(const std::vector<PlanSendRow>& rows) {
    Ids out;
    for (const PlanSendRow& row : rows) out.push_back(row.id);
    return out;
}

TEST(PlanSplitTest, CrewsComeBeforeChats) {
    Ids people{"a", "b", "c"};
    auto groups = PlanSplit::groups(people, {planCrew("k", "Zed", {"c", "b", "a"})},
                                    {planChat("t", "Aa", {"a", "b", "c"})});
    ASSERT_EQ(planGroupIDs(groups), (Ids{"crew:k"}));
    EXPECT_EQ(groups[0].people, (Ids{"a", "b", "c"}));  // plan order, not member order
}

TEST(PlanSplitTest, PicksAreScoredAgainstWhoIsLeft) {
    Ids people{"a", "b", "c", "d", "e", "f"};
    // Big scores 4 and goes first; Alpha is then left with nobody, Late still has e and f, and
    // the chat holds only d, who is taken.
    auto groups = PlanSplit::groups(
        people,
        {planCrew("2", "Big", {"a", "b", "c", "d"}), planCrew("1", "Alpha", {"a", "b", "c", "x"}),
         planCrew("3", "Late", {"e", "f", "f"})},
        {planChat("9", "Single", {"d", "zz"})});
    EXPECT_EQ(planGroupIDs(groups), (Ids{"crew:2", "crew:3"}));

    auto tie =
        PlanSplit::groups({"a", "b", "c", "d", "e", "f"},
                          {planCrew("y", "Same", {"a", "b", "c"}), planCrew("x", "Same", {"d", "e", "f"}),
                           planCrew("w", "Bee", {"c", "d", "e"})},
                          {});
    // All score 3: Bee wins by name and takes c, d, e; scored again, y keeps a and b, x only f.
    ASSERT_EQ(planGroupIDs(tie), (Ids{"crew:w", "crew:y"}));
    EXPECT_EQ(tie[1].people, (Ids{"a", "b"}));

    auto byKey = PlanSplit::groups(
        {"a", "b", "c", "d"}, {planCrew("y", "Same", {"a", "b"}), planCrew("x", "Same", {"c", "d"})}, {});
    EXPECT_EQ(planGroupIDs(byKey), (Ids{"crew:x", "crew:y"}));
}

TEST(PlanSplitTest, SeveralModeRowsAndMoves) {
    Ids people{"a", "b", "c", "a", "d"};
    auto groups =
        PlanSplit::groups(people, {planCrew("k", "Crew", {"a", "b"}), planCrew("m", "More", {"c", "d"})}, {});
    ASSERT_EQ(planGroupIDs(groups), (Ids{"crew:k", "crew:m"}));
    EXPECT_EQ(PlanSplit::defaultMode(groups), PlanSendMode::several);
    EXPECT_EQ(PlanSplit::defaultMode({}), PlanSendMode::individual);

    auto rows = PlanSplit::sends(PlanSendMode::several, people, groups, {});
    EXPECT_EQ(planRowIDs(rows), (Ids{"crew:k", "crew:m"}));
    EXPECT_EQ(rows[0].kind, PlanSendRow::Kind(groups[0].source));

    // Moving b on its own leaves a alone in the crew: no row for it, both sent singly, in order.
    rows = PlanSplit::sends(PlanSendMode::several, people, groups, {{"b", "own"}, {"d", "chat:none"}});
    EXPECT_EQ(planRowIDs(rows), (Ids{"crew:m", "own:a", "own:b"}));
    EXPECT_TRUE(rows[1].isOwn());

    // Moving c into crew k makes k three strong and leaves m with d alone.
    auto assigned = PlanSplit::assignment(people, groups, {{"c", "crew:k"}});
    EXPECT_EQ(assigned.at("c"), "crew:k");
    EXPECT_EQ(assigned.at("d"), "crew:m");
    rows = PlanSplit::sends(PlanSendMode::several, people, groups, {{"c", "crew:k"}});
    EXPECT_EQ(planRowIDs(rows), (Ids{"crew:k", "own:d"}));
    EXPECT_EQ(rows[0].people, (Ids{"a", "b", "c"}));
}

TEST(PlanSplitTest, TogetherAndIndividualModes) {
    EXPECT_TRUE(PlanSplit::sends(PlanSendMode::oneGroup, {}, {}, {}).empty());
    auto together = PlanSplit::sends(PlanSendMode::oneGroup, {"a", "b", "a"}, {}, {});
    ASSERT_EQ(planRowIDs(together), (Ids{"together"}));
    EXPECT_EQ(together[0].people, (Ids{"a", "b"}));
    EXPECT_EQ(planRowIDs(PlanSplit::sends(PlanSendMode::oneGroup, {"a"}, {}, {})), (Ids{"together"}));
    EXPECT_EQ(planRowIDs(PlanSplit::sends(PlanSendMode::individual, {"b", "a", "b"}, {}, {{"a", "crew:x"}})),
              (Ids{"own:b", "own:a"}));
}

TEST(PlanSplitTest, FitAgainstTheSource) {
    PlanGroupSource crew = planCrew("k", "Crew", {"a", "b", "c", "a"});
    EXPECT_EQ(crew.total, 3);
    EXPECT_EQ(PlanSplit::fit(crew, {"c", "a", "b"}), PlanGroupFit::whole(3));
    EXPECT_TRUE(PlanSplit::fit(crew, {"a", "b", "c"}).isWhole());
    EXPECT_EQ(PlanSplit::fit(crew, {"a", "b", "b"}), PlanGroupFit::part(2, 3));
    EXPECT_EQ(PlanSplit::fit(crew, {"a", "z"}), PlanGroupFit::changed(2));
    EXPECT_EQ(PlanSplit::fit(planCrew("k", "Crew", {"a", "b"}, 40), {"a", "b"}), PlanGroupFit::part(2, 40));
}

}  // namespace plans_split_test
}  // namespace plimsy
