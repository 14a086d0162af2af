// Guide steps, progress lines, offers and the shared navigation words built from them.
#include "people/navigation/guide.h"

#include <gtest/gtest.h>

#include "people/navigation/nav_words.h"

namespace plimsy {
namespace navigation_guide_test {

// Progress is checked against the nine-step pq table, so step numbers and level counts in these
// tests follow that table and not the shorter r2 one.
GuideProgress progressOf(GuideFacts facts) {
    return Guide::progress(facts, Guide::Words::pq);
}

// Facts that finish every pq step. Tests start from here and take back one or two fields, so a
// changed result can be traced to those fields alone.
GuideFacts allMet() {
    GuideFacts f;
    f.placed = 300;
    f.reconnectOn = true;
    f.remindersActedOn = 1;
    f.mostPeopleInOneSend = 3;
    f.tagsOn = true;
    f.tagged = 10;
    f.crewSends = 1;
    f.addedWithCardSent = 1;
    f.introsSent = 1;
    f.linkedInImported = true;
    f.plansMade = 1;
    return f;
}

TEST(Guide, TablesAndTexts) {
    const auto& pq = Guide::steps(Guide::Words::pq);
    const auto& r2 = Guide::steps(Guide::Words::r2);
    // These must be ASSERTs: the indexed reads below would run past the end of a table that came
    // out too short.
    ASSERT_EQ(pq.size(), 9u);
    ASSERT_EQ(r2.size(), 8u);
    // Every id has to survive the trip to its raw value and back.
    for (auto id : allGuideStepIDs) EXPECT_EQ(guideStepIDFromRawValue(rawValue(id)), id);
    EXPECT_EQ(guideStepIDFromRawValue("Place"), std::nullopt);
    EXPECT_EQ(pq[0].youllSee, "Your orbit, with who's close. Place 30 now \u00b7 then 100 \u00b7 then 300.");
    EXPECT_EQ(pq[4].how.size(), 2u);
    EXPECT_EQ(r2[0].bestOn, "Aim for 30 \u00b7 Mac or iPhone");

    // The title shows once: as the headline without a question, under the question with one.
    EXPECT_EQ(pq[0].text(GuideTextRole::headline),
              std::vector<std::string>{"Which of my 2,000-5,000 phone contacts are my people?"});
    // The question took the headline, so the title moves down to the verb. The r2 step has no
    // question and leaves its verb empty instead of repeating the title.
    EXPECT_EQ(pq[0].text(GuideTextRole::verb), std::vector<std::string>{"Place your people in orbit"});
    EXPECT_TRUE(pq[0].text(GuideTextRole::why).empty());
    EXPECT_EQ(r2[0].text(GuideTextRole::headline), std::vector<std::string>{"Place your people"});
    EXPECT_TRUE(r2[0].text(GuideTextRole::verb).empty());
    EXPECT_TRUE(r2[0].text(GuideTextRole::youllSee).empty());
    // Index 6 pins the table order as well as the door, so moving a step breaks this line.
    EXPECT_EQ(pq[6].door(), NavDoor(doors::AddPerson{}));

    EXPECT_EQ(tabTitle(GuideLevel::everyday, NavDevice::mac), "Level B \u00b7 Everyday");
    EXPECT_EQ(tabTitle(GuideLevel::everyday, NavDevice::iPhone), "B \u00b7 Everyday");
    // The aims are 30, 100 and 300, and an aim that is exactly met counts as passed: 100 placed
    // already points to 300, and 300 points nowhere.
    EXPECT_EQ(Guide::nextAim(29), 30);
    EXPECT_EQ(Guide::nextAim(100), 300);
    EXPECT_EQ(Guide::nextAim(300), std::nullopt);
}

// A step with several conditions is done only when all of them hold. Twelve tagged people do not
// count while tags are off, and Reconnect being on is not enough until a reminder has been acted
// on.
TEST(Guide, RulesNeedEveryPart) {
    GuideFacts f;
    f.reconnectOn = true;  // no reminder acted on
    f.tagged = 12;         // tags off
    f.mostPeopleInOneSend = 3;
    auto p = progressOf(f);
    EXPECT_FALSE(p.isDone(GuideStepID::reconnect));
    EXPECT_FALSE(p.isDone(GuideStepID::tags));
    EXPECT_TRUE(p.isDone(GuideStepID::composer));
}

TEST(Guide, ProgressAfterThirtyPlaced) {
    GuideFacts f;
    f.placed = 30;
    auto p = progressOf(f);
    EXPECT_EQ(p.done, std::set<GuideStepID>{GuideStepID::place});
    // Placing is finished at exactly 30, so the next step is the second of the two in Basic, which
    // is where "step 2 of 2" in the home line comes from.
    EXPECT_EQ(p.next()->id, GuideStepID::reconnect);
    EXPECT_EQ(p.homeLine(), "Level A \u00b7 Basic \u00b7 step 2 of 2");
    EXPECT_EQ(p.levelLine(GuideLevel::basic), "1 of 2 \u2713");
    // None of the Everyday steps is done here, and the level gets no line instead of a "0 of"
    // count.
    EXPECT_EQ(p.levelLine(GuideLevel::everyday), std::nullopt);
    // A finished step keeps a button, but with a wording that invites more of the same.
    EXPECT_EQ(p.button(p.steps.front()), "Place more");
    EXPECT_EQ(p.button(p.steps[1]), "Turn on Reconnect");
    // Basic is half done, so the level after it is not announced yet.
    EXPECT_EQ(p.levelReadyOffer(), std::nullopt);
}

TEST(Guide, EverythingDone) {
    auto p = progressOf(allMet());
    EXPECT_EQ(p.next(), std::nullopt);
    EXPECT_EQ(p.homeLine(), std::nullopt);
    EXPECT_EQ(p.levelReadyOffer(), std::nullopt);
}

TEST(Guide, Offers) {
    // Later levels done without basic: nothing offered.
    GuideFacts later = allMet();
    // Undoes both Basic steps while the later levels stay complete.
    later.placed = 0;
    later.reconnectOn = false;
    EXPECT_EQ(progressOf(later).levelReadyOffer(), std::nullopt);

    GuideFacts basicDone;
    basicDone.placed = 40;
    basicDone.reconnectOn = true;
    basicDone.remindersActedOn = 2;
    EXPECT_EQ(progressOf(basicDone).levelReadyOffer(), GuideLevel::everyday);
    // The level in this text is the one being offered, not the one just finished.
    EXPECT_EQ(NavWords::levelReady(GuideLevel::everyday), "Level B \u00b7 Everyday is ready \u00b7 See it");

    // Place more is offered only when the level of the next aim is done.
    GuideFacts f;
    // The next aim from 150 is 300, which belongs to the Power level. One crew send leaves that
    // level unfinished; adding a person with a card sent completes it, and the offer becomes 300 -
    // 150 = 150.
    f.placed = 150;
    f.crewSends = 1;
    EXPECT_EQ(progressOf(f).placeMoreOffer(), std::nullopt);
    f.addedWithCardSent = 1;
    EXPECT_EQ(progressOf(f).placeMoreOffer(), "Place 150 more to reach 300");
    // No offer at either end: at 29 the placing step itself is still open, so Basic cannot be
    // done, and at 300 there is no further aim.
    for (int placed : {29, 300}) {
        GuideFacts all = allMet();
        all.placed = placed;
        EXPECT_EQ(progressOf(all).placeMoreOffer(), std::nullopt) << placed;
    }
    GuideFacts everyday = allMet();
    everyday.placed = 38;
    // From 38 the next aim is 100, so 100 - 38 = 62 are left.
    EXPECT_EQ(progressOf(everyday).placeMoreOffer(), "Place 62 more to reach 100");
}

TEST(NavWords, PlaceRungAndCounts) {
    // Counts below zero read as 0 and counts above 300 stay at 300. In between, the text names the
    // highest aim reached and the one after it, so 30 and 99 read the same.
    const std::pair<int, const char*> rungs[] = {
        {-5, "0 of 30"},
        {12, "12 of 30"},
        {30, "Done: 30 \u00b7 next goal 100"},
        {99, "Done: 30 \u00b7 next goal 100"},
        {100, "Done: 100 \u00b7 next goal 300"},
        {299, "Done: 100 \u00b7 next goal 300"},
        {300, "Done \u00b7 300 placed"},
        {12000, "Done \u00b7 300 placed"},
    };
    for (auto [placed, text] : rungs) EXPECT_EQ(NavWords::placeRung(placed), text) << placed;

    // A non-zero second count replaces the first in the label. Without it the first count is
    // shown, and with both at zero the label has no number.
    EXPECT_EQ(NavWords::placePeople(40, 3), "Place 3");
    EXPECT_EQ(NavWords::placePeople(40, 0), "Place people \u00b7 40");
    EXPECT_EQ(NavWords::placePeople(0, 0), "Place people");
    // The shown count is clamped to 0 through 30, and the ending changes once the target is
    // reached: -1 shows 0, 45 shows 30.
    EXPECT_EQ(NavWords::placeFirstProgress(-1), "0 of 30 \u00b7 then Plimsy opens on Home.");
    EXPECT_EQ(NavWords::placeFirstProgress(45), "30 of 30 \u00b7 next time Plimsy opens on Home.");
    EXPECT_EQ(NavWords::placeFirstTitle(), "Start here: place 30 people.");
}

TEST(NavWords, LevelTexts) {
    EXPECT_EQ(NavWords::levelAim(GuideLevel::basic), "goal 30 placed");
    EXPECT_EQ(NavWords::levelAim(GuideLevel::power), "goal 300");
    EXPECT_EQ(NavWords::levelAim(GuideLevel::connector), std::nullopt);
    // Connector has no placing goal, so its subtitle falls back to a description; the other
    // subtitle checked here is just the goal.
    EXPECT_EQ(NavWords::levelSubtitle(GuideLevel::connector), "Power connector using it all");
    EXPECT_EQ(NavWords::levelSubtitle(GuideLevel::everyday), "goal 100");
    // Names the level passed in, not the one that follows it.
    EXPECT_EQ(NavWords::nextLevel(GuideLevel::everyday), "Next: Level B \u00b7 Everyday");
    // The note sends the reader to the Mac, so the Mac itself does not show it.
    EXPECT_EQ(NavWords::importZipNote(NavDevice::mac), std::nullopt);
    EXPECT_EQ(NavWords::importZipNote(NavDevice::iPhone),
              "Drop the .zip on the LinkedIn tab in Plimsy for Mac.");
    EXPECT_EQ(NavWords::syncRow(NavDevice::iPhone), "Mac & sync");
}

}  // namespace navigation_guide_test
}  // namespace plimsy
