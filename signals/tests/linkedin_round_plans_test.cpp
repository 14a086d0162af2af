// The apply-all and confirm-ticked plans.
#include "signals/linkedin-page/linkedin_round_plans.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace linkedin_round_plans_test {

// A fixed time handed to the plans, so that the askedAt they put on each ask can be compared
// exactly.
const Date kPlanAt = Date::since1970(100);

// The url serves as the row's id, which the ticks and the plan results refer to. twoCards gives
// the record a second set of keys, and lines = false leaves a card with no field to update.
LinkedInMatchUpdateCard planCard(const std::string& url, LinkedInMatchUpdateCard::Kind kind,
                                 bool twoCards = false, bool lines = true) {
    LinkedInRow row;
    row.profileURL = url;
    LinkedInMatchUpdateCard card{
        LinkedInListRow(LinkedInRecord::make(row, {"k-" + url}, {}, false, 0, 0, std::nullopt)), kind, {}};
    if (twoCards) card.row.record.otherKeys = {{"other"}};
    if (lines)
        card.fields = {{LinkedInMacUpdateField::Field::company, "", "Acme", "add"},
                       {LinkedInMacUpdateField::Field::title, std::nullopt, "CTO", "add"}};
    return card;
}

std::vector<std::string> planIds(const std::vector<LinkedInListRow>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.id());
    return out;
}

TEST(LinkedInRoundPlans, ApplyAll) {
    using K = LinkedInMatchUpdateCard::Kind;
    const std::vector<LinkedInMatchUpdateCard> cards{
        planCard("two", K::match, true), planCard("bare", K::match, false, false), planCard("none", K::match),
        planCard("all", K::updateOnly), planCard("empty", K::updateOnly, false, false)};
    // "two" is skipped because its record has other keys. "bare" has no lines, so it is confirmed
    // without an update. "none" has an entry with an empty set, which unticks both its lines,
    // while "all" has no entry and so keeps both. "empty" needs neither step and appears nowhere.
    const LinkedInApplyAll plan = LinkedInApplyAll::plan(cards, {{"none", {}}}, kPlanAt);
    EXPECT_EQ(planIds(plan.skippedTwoCards), (std::vector<std::string>{"two"}));
    EXPECT_EQ(planIds(plan.confirm), (std::vector<std::string>{"bare", "none"}));
    ASSERT_EQ(plan.updates.size(), 1u);
    EXPECT_EQ(plan.updates[0].url, "all");
    EXPECT_EQ(plan.updates[0].ask.choices,
              (std::map<std::string, std::string>{{"company", "add"}, {"title", "add"}}));
    EXPECT_EQ(plan.updates[0].ask.askedAt, kPlanAt);
    // Three cards are acted on: bare, none and all. The skipped one is not counted.
    EXPECT_EQ(plan.cards(), 3u);

    const LinkedInApplyAll both = LinkedInApplyAll::plan({planCard("x", K::match)}, {}, kPlanAt);
    EXPECT_EQ(both.confirm.size(), 1u);
    EXPECT_EQ(both.updates.size(), 1u);
    // A match card with lines is in both lists, but it counts once, so adding the two sizes would
    // give the wrong number.
    EXPECT_EQ(both.cards(), 1u);
}

TEST(LinkedInRoundPlans, ConfirmTicked) {
    using K = LinkedInMatchUpdateCard::Kind;
    const std::vector<LinkedInMatchUpdateCard> cards{planCard("two", K::match, true),
                                                     planCard("one", K::match),
                                                     planCard("empty", K::updateOnly, false, false)};
    // Of the three ticked ids one reaches confirm. "nowhere" matches no card and is tolerated, and
    // nothingToDo is 1, so the other two are not both counted there.
    const LinkedInConfirmTicked ticked = LinkedInConfirmTicked::of(cards, {"two", "one", "nowhere"}, kPlanAt);
    EXPECT_EQ(ticked.nothingToDo, 1);
    EXPECT_EQ(planIds(ticked.plan.confirm), (std::vector<std::string>{"one"}));
    // Counts the cards that would be acted on, not the ticks: "two" has a second card and "empty"
    // has no lines, which leaves "one".
    EXPECT_EQ(LinkedInConfirmTicked::count(cards, {"two", "one", "empty"}), 1);
    // No ticks give an empty plan, not a plan for all the cards.
    EXPECT_EQ(LinkedInConfirmTicked::of(cards, {}, kPlanAt), (LinkedInConfirmTicked{}));
    EXPECT_EQ(LinkedInConfirmTicked::count(cards, {}), 0);
}

}  // namespace linkedin_round_plans_test
}  // namespace plimsy
