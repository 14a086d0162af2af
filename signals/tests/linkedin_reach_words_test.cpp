// The words of reach out, saved lines, reasons, tags and the placer.
#include "signals/linkedin-page/linkedin_reach_words.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace linkedin_reach_words_test {

using namespace LinkedInMacCopy;

TEST(LinkedInReachWords, TagsAndReasons) {
    LinkedInTagTargets targets;
    targets.people = {"p1", "p2"};
    targets.linkedIn = {"u1"};
    // The total adds both sets, two in the phone and one by LinkedIn url, and the bracket tells
    // how many are on LinkedIn alone. Without any of those, the title says "in your phone"
    // instead.
    EXPECT_EQ(barTagTitle(targets, "en_US"), "Tag 3 people (1 only on LinkedIn)");
    EXPECT_EQ(barTagTitle(LinkedInTagTargets{{"p"}, 0, 0, 0, 0, {}}, "en_US"), "Tag 1 person in your phone");
    targets.notConfirmed = 1;
    targets.notPlaced = 2;
    // The skipped total is the sum of the reasons, 1 + 2 = 3, and reasons with a count of zero are
    // not named. When all are zero the whole sentence is dropped.
    EXPECT_EQ(taggedFromLinkedIn(4, "climbing", targets, "en_US"),
              "Tagged 4 \u00b7 climbing. Skipped 3: 1 to confirm first, 2 not placed yet.");
    EXPECT_EQ(taggedFromLinkedIn(4, "climbing", LinkedInTagTargets{}, "en_US"), "Tagged 4 \u00b7 climbing.");
    EXPECT_EQ(barTagSkips(LinkedInTagTargets{{}, 0, 0, 0, 5, {}}, "en_US"),
              "Skips 5: 5 not in your iPhone's contacts.");
    EXPECT_EQ(reasonChip(std::nullopt), "Reconnect \u00b7 any");
    EXPECT_EQ(reasonChip(std::string("Denver")), "Reconnect \u00b7 about Denver");
    EXPECT_EQ(reasonsAdded(1, "Denver", "en_US"), "1 person \u00b7 about Denver");
    // Tags are compared trimmed and without regard to case, and the first spelling stays, so "
    // climbing " adds nothing after "Climbing".
    EXPECT_EQ(tagsLine({"Climbing", " climbing ", "Board"}), "# Climbing \u00b7 Board");
    EXPECT_EQ(tagsLine({}), "# ");
}

TEST(LinkedInReachWords, LinesAndPlacer) {
    EXPECT_EQ(saveAsLine(2), "Save as line 2");
    EXPECT_EQ(lineOf(3), "3 of 3");
    LinkedInSavedLineProblem holds;
    holds.kind = LinkedInSavedLineProblem::Kind::holdsName;
    holds.word = "Ann";
    EXPECT_EQ(lineProblem(holds), "Ann reads as a name. Your lines are for anyone, so leave names out.");
    holds.kind = LinkedInSavedLineProblem::Kind::tooLong;
    // The word is still "Ann" here, but the kind decides: a line that is too long gets its fixed
    // text and the word is not used.
    EXPECT_EQ(lineProblem(holds), lineTooLong);
    EXPECT_EQ(
        requestNumberSub("Hi"),
        "Copies \"Hi\" and opens their LinkedIn profile for you to compose a message and paste the text.");
    // The underscore is needed because friend is a keyword in C++; the shown text is "Friend".
    EXPECT_EQ(unplacedToast("Ann", Layer::friend_),
              "Ann \u00b7 out of Friend. It reaches your iPhone at the next sync.");
}

}  // namespace linkedin_reach_words_test
}  // namespace plimsy
