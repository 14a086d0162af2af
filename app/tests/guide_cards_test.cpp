// The Guide page's cards and tabs and the Home card.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/navigation/guide_cards.h"
#include "signals/shell/mac_nav_words.h"

using namespace plimsy;

namespace guide_cards_test {

// Each test gets its progress through here, so all of them run on the same word set and differ
// only in the facts passed in.
GuideProgress progressOf(const GuideFacts& facts) {
    return Guide::progress(facts, Guide::Words::pq);
}

TEST(GuideCards, CardsOfALevel) {
    // The facts are the number placed and whether LinkedIn was imported. 12 is short of the goal
    // of 30, so the first card is the one marked primary and its line reads "12 of 30".
    auto progress = progressOf(MacNav::guideFacts(12, false));
    auto basic = MacNav::guideCards(progress, GuideLevel::basic, false);
    ASSERT_EQ(basic.size(), 2u);
    EXPECT_TRUE(basic[0].primary);
    EXPECT_FALSE(basic[1].primary);
    EXPECT_EQ(basic[0].bestOn, "12 of 30 \u00b7 iPhone tap to place, Mac with mouse.");
    EXPECT_EQ(basic[0].button, "Place people");
    EXPECT_EQ(basic[0].verb, "Place your people in orbit");
    // Turning Reconnect on is the phone's alone.
    EXPECT_EQ(basic[1].onIPhone, "Reconnect runs on your iPhone.");
    EXPECT_EQ(basic[1].button, std::nullopt);

    auto power = MacNav::guideCards(progress, GuideLevel::power, false);
    ASSERT_EQ(power.size(), 2u);
    // Numbers do not restart with each level: the first of the power level's two cards is already
    // 6.
    EXPECT_EQ(power[0].number, 6);
    EXPECT_EQ(power[0].button, "Make a crew");  // a new crew opens the Crews page on the Mac
    EXPECT_EQ(power[1].onIPhone, "+ Person is on your iPhone.");
    EXPECT_EQ(power[1].button, std::nullopt);
    EXPECT_TRUE(power[0].primary);

    // Here only the LinkedIn step is done. Its card keeps its button, and primary goes to the
    // undone card before it. Primary is chosen within the level asked for, so connector has one
    // although nobody is placed yet for basic.
    auto connector =
        MacNav::guideCards(progressOf(MacNav::guideFacts(0, true)), GuideLevel::connector, false);
    EXPECT_EQ(connector[1].button, "Open LinkedIn");
    EXPECT_TRUE(connector[1].done);
    EXPECT_TRUE(connector[0].primary);
    EXPECT_EQ(connector[0].onIPhone, "Introduce is on your iPhone: open someone, then Introduce.");
}

TEST(GuideCards, FactsTabsAndOpening) {
    // A negative count is raised to 0, and the facts that the function takes no argument for, such
    // as crewSends, start at 0.
    auto facts = MacNav::guideFacts(-3, true);
    EXPECT_EQ(facts.placed, 0);
    EXPECT_TRUE(facts.linkedInImported);
    EXPECT_EQ(facts.crewSends, 0);

    // 30 is exactly the goal and already counts as reached, which gives basic its "1 of 2".
    auto progress = progressOf(MacNav::guideFacts(30, false));
    auto tabs = MacNav::guideTabs(progress);
    ASSERT_EQ(tabs.size(), 4u);
    EXPECT_EQ(tabs[0], (MacNav::GuideTab{GuideLevel::basic, "Level A \u00b7 Basic", "goal 30 placed",
                                         "1 of 2 \u2713"}));
    EXPECT_EQ(tabs[3].aim, "Power connector using it all");
    EXPECT_EQ(tabs[3].progress, std::nullopt);
    EXPECT_EQ(MacNav::guideOpensOn(progress), GuideLevel::basic);
    // A finished step in a later level does not move the opening there while basic still has steps
    // left.
    EXPECT_EQ(MacNav::guideOpensOn(progressOf(MacNav::guideFacts(0, true))), GuideLevel::basic);

    const std::pair<GuideTextRole, MacTextStyle> styles[] = {
        {GuideTextRole::headline, MacTextStyle::title},   {GuideTextRole::verb, MacTextStyle::title3},
        {GuideTextRole::why, MacTextStyle::callout},      {GuideTextRole::how, MacTextStyle::callout},
        {GuideTextRole::youllSee, MacTextStyle::callout}, {GuideTextRole::bestOn, MacTextStyle::caption}};
    for (const auto& [role, style] : styles) EXPECT_EQ(MacNav::guideTextStyle(role), style);

    // The round needs both the first flag and a count above zero: true with 0 and false with 3 are
    // each refused.
    EXPECT_FALSE(MacNav::matchUpdateOpensRound(true, true, 0));
    EXPECT_FALSE(MacNav::matchUpdateOpensRound(false, true, 3));
    EXPECT_TRUE(MacNav::matchUpdateOpensRound(true, true, 3));
}

TEST(GuideCards, HomeCard) {
    // The locale decides the grouping of the count: under de_DE, 1500 is written "1.500".
    auto home =
        MacNav::home(progressOf(MacNav::guideFacts(30, false)), true, true, true, 1500, false, "de_DE");
    EXPECT_EQ(home.whatMoved,
              "Plans has its own tab \u00b7 Orbit's grid is now People \u00b7 LinkedIn is on \u00b7 Sync is "
              "in Setup.");
    // This stops the test if there is no next step, because the following line dereferences it.
    ASSERT_TRUE(home.next);
    EXPECT_EQ(home.next->id, GuideStepID::reconnect);
    EXPECT_EQ(home.nextLine, "Level A \u00b7 Basic \u00b7 step 2 of 2");
    EXPECT_EQ(home.placeMore, std::nullopt);
    EXPECT_EQ(home.reconnect, "Reconnect runs on your iPhone.");
    EXPECT_EQ(home.matchUpdateLine, "1.500 to confirm");

    // guideFacts fills in only the placed count and the LinkedIn flag, so the other facts are set
    // by hand until no step of any level is left.
    GuideFacts all = MacNav::guideFacts(300, true);
    all.reconnectOn = all.tagsOn = true;
    all.remindersActedOn = all.crewSends = all.addedWithCardSent = all.introsSent = all.plansMade = 1;
    all.mostPeopleInOneSend = 3;
    all.tagged = 10;
    auto progress = progressOf(all);
    auto done = MacNav::home(progress, false, false, false, 0, false);
    EXPECT_EQ(done.next, std::nullopt);
    EXPECT_EQ(done.nextLine, std::nullopt);
    EXPECT_EQ(done.whatMoved, std::nullopt);
    // With nothing left to do, the Guide falls back to the basic level, and no card in any level
    // is primary.
    EXPECT_EQ(MacNav::guideOpensOn(progress), GuideLevel::basic);
    for (auto level : allGuideLevels)
        for (const auto& card : MacNav::guideCards(progress, level, false)) EXPECT_FALSE(card.primary);
}

// A kept LinkedIn database that does not open leaves it unknown whether an archive was brought in:
// the Guide's LinkedIn step and Home's Match & update say so, and say nothing of it once it opens.
TEST(GuideCards, AKeptLinkedInDatabaseThatDoesNotOpenIsSaidOnItsStep) {
    const auto progress = progressOf(MacNav::guideFacts(30, false));
    // Both passes use the same progress, so any difference in the note or the Home line comes from
    // this flag alone.
    for (bool unopened : {true, false}) {
        SCOPED_TRACE(unopened);
        const auto cards = MacNav::guideCards(progress, GuideLevel::connector, unopened);
        // The card is found by its id, so the check does not depend on its place in the level.
        const auto linkedIn = std::find_if(cards.begin(), cards.end(),
                                           [](const auto& card) { return card.id == GuideStepID::linkedIn; });
        ASSERT_NE(linkedIn, cards.end());
        EXPECT_EQ(linkedIn->note,
                  unopened ? std::optional<std::string>(MacNavWords::matchUpdateUnopened) : std::nullopt);
        for (const auto& card : cards)
            if (card.id != GuideStepID::linkedIn) EXPECT_EQ(card.note, std::nullopt);
        // The same flag overrides Home's usual line: the arguments are otherwise equal in both
        // passes, and only the opened one gives the ordinary match and update text.
        const auto home = MacNav::home(progress, false, true, false, 0, unopened);
        EXPECT_EQ(home.matchUpdateLine,
                  unopened ? MacNavWords::matchUpdateUnopened : MacNavWords::matchUpdateLine(true, false, 0));
    }
}

}  // namespace guide_cards_test
