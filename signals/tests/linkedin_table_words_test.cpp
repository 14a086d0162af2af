// The LinkedIn table page's words.
#include "signals/linkedin-page/linkedin_table_words.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace linkedin_table_words_test {

using namespace LinkedInMacCopy;

TEST(LinkedInTableWords, HeaderChipsAndCounts) {
    // The form with three numbers shows the confirmed part even at 0; the form with two leaves it
    // out. Grouping follows the locale, so 1200 reads "1.200" in German.
    EXPECT_EQ(headerCount(0, 0, 0, "en_US"), "0 on LinkedIn \u00b7 0 in your phone \u00b7 0 confirmed");
    EXPECT_EQ(headerCount(1200, 30, "de_DE"), "1.200 on LinkedIn \u00b7 30 in your phone");
    EXPECT_EQ(matchUpdateButton(1234, "en_US"), "Match & update \u00b7 1,234 \u203a");
    EXPECT_EQ(showEveryone(5, "en_US"), "Show everyone \u00b7 5 more, no history");
    EXPECT_EQ(sortLabel(LinkedInListSort::reachBackOut), "Sort \u00b7 Gone quiet");
    EXPECT_EQ(chip(LinkedInListField::company, std::nullopt), "Company \u00b7 any");
    // The chosen value is shown exactly as stored, with its spaces, hence the double space after
    // the dot.
    EXPECT_EQ(chip(LinkedInListField::company, std::string(" Acme ")), "Company \u00b7  Acme ");
    // A lone dash is a value of its own and reads "Not set". "Boss" is shown as written, while
    // "investor" is turned into a longer label.
    EXPECT_EQ(placeKindChip(std::string("-")), "Business type \u00b7 Not set");
    EXPECT_EQ(placeKindChip(std::string("Boss")), "Business type \u00b7 Boss");
    EXPECT_EQ(placeKindChip(std::string("investor")), "Business type \u00b7 Investor / Board");
    EXPECT_EQ(placeRingChip(Ring::second), "Ring \u00b7 Second");
    // A ring is shortened to "2nd" here but spelled out in the chip above. Without a ring, the
    // separator goes too.
    EXPECT_EQ(line(MacLine{Layer::friend_, Ring::second, std::nullopt, std::nullopt}), "Friend \u00b7 2nd");
    EXPECT_EQ(line(MacLine{Layer::business, std::nullopt, std::nullopt, std::nullopt}), "Business");
    EXPECT_EQ(placeTypeChip(std::nullopt), "Place \u00b7 any type");
    EXPECT_EQ(twoCards(1200), "1,200 cards in your phone \u2304");
    EXPECT_EQ(pillMessages(1200, "en_US"), "\u2194 1,200");
    EXPECT_EQ(pillMessagesSpoken(1200, "en_US"), "1,200 messages");
    EXPECT_EQ(pillMessagesSpoken(1, "en_US"), "1 message");
    // Equal first and last years collapse into one.
    EXPECT_EQ(era(2015, 2015), "2015");
    EXPECT_EQ(era(2015, 2019), "2015\u20132019");
    EXPECT_EQ(eraSince(2020), "2020\u2013now");
    // An empty label leaves the number alone, with no separator before it.
    EXPECT_EQ(phoneLine("", "+1 415"), "+1 415");
}

TEST(LinkedInTableWords, Cells) {
    LinkedInRow row;
    row.company = "Acme";
    row.title = " ";
    // A title of one space is not treated as missing. The characters around each part are Unicode
    // isolates, which keep a right-to-left name from reordering the text beside it.
    EXPECT_EQ(companyTitle(row), "\u2068Acme\u2069 \u00b7 \u2068 \u2069");
    row.sharedEmployer = "Acme Inc";
    // A shared employer without a shared era is not enough and gives the dash.
    EXPECT_EQ(known(row), "\u2014");
    // "The ACME Co" counts as the row's Acme in spite of the case and the extra words, so the
    // wording is "Colleague at". The era's own spelling is shown.
    row.sharedEra = LinkedInSharedEra{"The ACME Co", "2015"};
    EXPECT_EQ(known(row), "Colleague at \u2068The ACME Co\u2069");
    // "Inc" alone names no particular employer, so even two identical values get the weaker
    // wording.
    row.sharedEmployer = "Inc";
    row.sharedEra = LinkedInSharedEra{"Inc", std::nullopt};
    EXPECT_EQ(known(row), "Connected when you were at \u2068Inc\u2069");

    const Date now = Date::since1970(2'000'000'000);
    EXPECT_EQ(lastLine(row, std::nullopt, now), "\u2014");
    row.lastMessageAt = now.adding(-40 * 86400.0);
    // The time passed in, 3 days back, is shown rather than the row's own message of 40 days ago.
    EXPECT_EQ(lastLine(row, now.adding(-3 * 86400.0), now), "3 days ago");
    // A time slightly ahead of now reads as today, not as a negative number of days.
    EXPECT_EQ(lastLine(row, now.adding(100), now), "today");

    EXPECT_EQ(placeCell(row), "\u2014");
    row.places = {LinkedInPlace(Layer::friend_, Ring::third, std::nullopt, std::nullopt)};
    EXPECT_EQ(phonePlaceCell(row.places), placeCell(row) + " \u00b7 on your iPhone");
}

}  // namespace linkedin_table_words_test
}  // namespace plimsy
