// The words of the match-and-update round and of the confirm and apply sheets.
#include "signals/linkedin-page/linkedin_round_words.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace linkedin_round_words_test {

using namespace LinkedInMacCopy;

// Makes a plan whose three lists have the given lengths and default entries. The sentences below
// name nobody and show only counts, so the lengths are all a case has to choose: c confirmations,
// u updates, s people skipped for having two cards.
LinkedInApplyAll wordsPlan(std::size_t c, std::size_t u, std::size_t s) {
    LinkedInApplyAll plan;
    plan.confirm.resize(c);
    plan.updates.resize(u);
    plan.skippedTwoCards.resize(s);
    return plan;
}

TEST(LinkedInRoundWords, ApplyAllBodies) {
    // One match is "match", three are "matches": each count picks its own singular or plural, as
    // "their ticked changes" stays the same for both.
    EXPECT_EQ(applyAllBody(wordsPlan(1, 0, 0), "en_US"),
              "Confirms 1 likely match as the same person. People you said aren't them never come here.");
    EXPECT_EQ(applyAllBody(wordsPlan(0, 2, 0), "en_US"),
              "Sends 2 phone contacts their ticked changes (the old company or title kept in notes). People "
              "you said "
              "aren't them never come here.");
    // With both kinds of work the two clauses are joined by "and" into one sentence. The sentence
    // about skipped people appears only when the third count is above zero.
    EXPECT_EQ(applyAllBody(wordsPlan(3, 1, 2), "en_US"),
              "Confirms 3 likely matches as the same person and sends 1 phone contact their ticked changes "
              "(the old "
              "company or title kept in notes). Skips 2 with 2 cards in your phone: pick one yourself. "
              "People you said "
              "aren't them never come here.");
    // A plan with nothing in it still gives the closing promise, so this body is never empty.
    EXPECT_EQ(applyAllBody(wordsPlan(0, 0, 0), "en_US"), "People you said aren't them never come here.");
}

TEST(LinkedInRoundWords, ConfirmTicked) {
    EXPECT_EQ(confirmTickedBody({wordsPlan(1, 1, 0), 0}, "en_US"),
              "Confirms 1 likely match as the same person and updates 1 phone contact's company, title and "
              "LinkedIn "
              "link. Any existing company or title is kept in Plimsy's notes.");
    // The number after the plan counts ticked people with nothing to do. It is told apart from the
    // plan's own lists and has its own verb: "1 ticked has", "3 ticked have".
    EXPECT_EQ(confirmTickedBody({wordsPlan(0, 0, 0), 1}, "en_US"),
              "1 ticked has nothing to confirm or update.");
    // Nothing ticked gives an empty text, unlike applyAllBody, which keeps its last sentence.
    EXPECT_EQ(confirmTickedBody({wordsPlan(0, 0, 0), 0}, "en_US"), "");
    EXPECT_EQ(
        confirmTickedBody({wordsPlan(2000, 0, 0), 3}, "en_US"),
        "Confirms 2,000 likely matches as the same person. 3 ticked have nothing to confirm or update.");
    // Confirmations are reported as done, updates as still under way, because the phone applies
    // those at its next sync. Each kind also names its own way back.
    EXPECT_EQ(confirmedTickedToast({wordsPlan(2, 0, 0), 0}, "en_US"),
              "Done: 2 confirmed. Unlink undoes a match.");
    EXPECT_EQ(confirmedTickedToast({wordsPlan(0, 3, 0), 0}, "en_US"),
              "Done: 3 updating. Your iPhone applies the updates at its next sync, each with Undo there.");
}

TEST(LinkedInRoundWords, CountersAndChanges) {
    EXPECT_EQ(wasValue(""), "\u00b7 was <blank>");
    EXPECT_EQ(confirmAllTitle(1, "en_US"), "Confirm 1 likely matches?");
    // The locale reaches the digits only: 1200 is grouped as 1.200 for de_DE while the words stay
    // English.
    EXPECT_EQ(roundCount(3, 1200, "de_DE"),
              "3 of 1.200 \u00b7 keys Y same \u00b7 N not them \u00b7 ? not sure");
    EXPECT_EQ(fieldName(LinkedInMacUpdateField::Field::profile), "LinkedIn profile");
    EXPECT_EQ(updateAllN(4, "en_US"), "Update all 4");
}

}  // namespace linkedin_round_words_test
}  // namespace plimsy
